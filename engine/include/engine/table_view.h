#pragma once
// A scroll view of cells laid out in a row (horizontal) or a column
// (vertical), asked for from a data source only while they are in view.
// Cells that scroll out are kept for reuse: a data source asks dequeueCell()
// for one before making a new cell. A tap (a touch that did not drag) on a
// cell tells the delegate; the cell is highlighted while the finger is on it.

#include <vector>

#include "engine/ref_ptr.h"
#include "engine/scroll_view.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
 public:
  static TableViewCell* create();
  // The index the cell shows; -1 while it waits for reuse.
  int getIdx() const { return idx_; }
  void setIdx(int idx) { idx_ = idx; }
  // Called when the cell is put aside for reuse.
  virtual void reset() { idx_ = -1; }

 protected:
  TableViewCell() = default;

 private:
  int idx_ = -1;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size tableCellSizeForIndex(TableView* table, int idx) {
    (void)idx;
    return cellSizeForTable(table);
  }
  virtual Size cellSizeForTable(TableView* table) {
    (void)table;
    return {0, 0};
  }
  // A cell for `idx`: dequeueCell()'s, or a new autoreleased one.
  virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
  virtual int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table, (void)cell; }
};

class TableView : public ScrollView {
 public:
  // Index 0 at the top (TopDown, the default) or at the bottom of a column.
  enum class VerticalFillOrder { TopDown, BottomUp };

  // Vertical by default; the data source is not owned.
  static TableView* create(TableViewDataSource* dataSource, Size viewSize);
  ~TableView() override;

  void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
  TableViewDataSource* getDataSource() const { return dataSource_; }
  // Also receives the scroll view's scrollViewDidScroll.
  void setDelegate(TableViewDelegate* delegate);
  TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
  void setVerticalFillOrder(VerticalFillOrder order);
  // Lays the cells out again along the new direction.
  void setDirection(Direction direction) override;
  VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

  // Asks the data source again for the count, the sizes and the cells in
  // view; scrolls back to the first cell.
  void reloadData();
  // A cell put aside for reuse (autoreleased), or null.
  TableViewCell* dequeueCell();
  // The cell showing `idx`, or null when it is not in view.
  TableViewCell* cellAtIndex(int idx) const;
  // Asks the data source for the cell of `idx` again, if it is in view.
  void updateCellAtIndex(int idx);
  int getCellCount() const { return count_; }

 protected:
  TableView() = default;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onScrolled() override;

 private:
  bool horizontal() const { return getDirection() == Direction::Horizontal; }
  void updateContentSize();
  // Index of the cell at `distance` from the start of the row or column.
  int indexAt(float distance) const;
  Vec2 cellPosition(int idx) const;
  void placeCell(int idx);
  void recycle(TableViewCell* cell);
  void refreshVisibleCells();
  TableViewCell* cellUnder(const Touch* touch);
  void setTouchedCell(TableViewCell* cell);

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
  int count_ = 0;
  std::vector<float> starts_;              // count + 1 cumulative cell starts
  std::vector<TableViewCell*> cellsUsed_;  // children of the container
  std::vector<RefPtr<TableViewCell>> cellsFreed_;
  RefPtr<TableViewCell> touchedCell_;
  bool refreshing_ = false;
};

}  // namespace engine
