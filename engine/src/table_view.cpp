/*
 * Shows a scrolling list while keeping cells just for the rows in view. updateContentSize asks the
 * data source for the cell sizes and stores running distances in starts_, from which positions and
 * visible indexes are derived. Scrolling leads to refreshVisibleCells, which recycles cells that
 * left the view and has placeCell fetch the missing ones; the data source can take recycled cells
 * back through dequeueCell. Touches remember one cell, which loses its highlight when the touch
 * turns into a drag, ends or is cancelled.
 */
#include "engine/table_view.h"

#include <algorithm>

#include "engine/touch.h"

namespace engine {

TableViewCell* TableViewCell::create() {
  auto* cell = new TableViewCell();
  cell->init();
  cell->autorelease();
  return cell;
}

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
  auto* table = new TableView();
  if (!table->initWithViewSize(viewSize, nullptr)) {
    delete table;
    return nullptr;
  }
  // Called on the base class because the override here would reload the table before it has a data
  // source.
  table->ScrollView::setDirection(Direction::Vertical);
  table->dataSource_ = dataSource;
  table->autorelease();
  table->reloadData();
  return table;
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* delegate) {
  tableDelegate_ = delegate;
  ScrollView::setDelegate(delegate);
}

void TableView::setDirection(Direction direction) {
  if (direction == getDirection()) return;
  ScrollView::setDirection(direction);
  reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  reloadData();
}

// Moves a cell from the used to the freed list. The delegate hears of it first, while the cell
// still has its index and parent; reset comes last, before the cell can be handed out again.
void TableView::recycle(TableViewCell* cell) {
  if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
  // Otherwise the end of the touch would report a cell that may by then stand for another row.
  if (cell == touchedCell_) setTouchedCell(nullptr);
  RefPtr<TableViewCell> kept(cell);  // past its removal from the table
  cellsUsed_.erase(std::remove(cellsUsed_.begin(), cellsUsed_.end(), cell), cellsUsed_.end());
  if (cell->getParent()) cell->removeFromParentAndCleanup(true);
  cell->reset();
  cellsFreed_.push_back(std::move(kept));
}

// Old cells leave before the data source is measured again, so none keeps an index from the old
// data. The scroll position goes back to the first cell.
void TableView::reloadData() {
  while (!cellsUsed_.empty()) recycle(cellsUsed_.back());
  updateContentSize();
  refreshVisibleCells();
}

void TableView::updateContentSize() {
  count_ = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
  // starts_ holds count_ + 1 distances: where each cell begins, then the total length. Cells of
  // 40, 60 and 50 give 0, 40, 100, 150; an empty table gives a lone 0.
  starts_.assign(1, 0);
  float thickness = 0;
  for (int i = 0; i < count_; ++i) {
    Size s = dataSource_->tableCellSizeForIndex(this, i);
    float length = std::max(0.0f, horizontal() ? s.width : s.height);
    starts_.push_back(starts_.back() + length);
    thickness = std::max(thickness, horizontal() ? s.height : s.width);
  }
  const Size& view = getViewSize();
  // Across the scrolling direction the content is at least as large as the view; along it, it is
  // the sum of the cells and may be shorter.
  Size content = horizontal() ? Size(starts_.back(), std::max(thickness, view.height))
                              : Size(std::max(thickness, view.width), starts_.back());
  refreshing_ = true;  // cells are placed once, below
  ScrollView::setContentSize(content);
  // The first cell in view: left end, or the top of a top-down column.
  if (horizontal() || fillOrder_ == VerticalFillOrder::BottomUp)
    setContentOffset(clampOffset({0, 0}));
  else
    setContentOffset(minContainerOffset());
  refreshing_ = false;
}

int TableView::indexAt(float distance) const {
  if (count_ == 0) return -1;
  // Finds the last cell that starts at or before `distance`. With starts 0, 40, 100, 150, a
  // distance of 40 gives cell 1, as a cell owns its starting edge; -5 is clamped to cell 0 and 150
  // to cell 2.
  auto it = std::upper_bound(starts_.begin(), starts_.end(), distance);
  int idx = int(it - starts_.begin()) - 1;
  return std::clamp(idx, 0, count_ - 1);
}

Vec2 TableView::cellPosition(int idx) const {
  if (horizontal()) return {starts_[size_t(idx)], 0};
  if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, starts_[size_t(idx)]};
  // y grows upwards, so a top-down cell is placed by its lower edge: of 150 in total, cell 0 with
  // a length of 40 sits at 110. The extra last entry of starts_ makes idx + 1 valid for the last
  // cell.
  return {0, starts_.back() - starts_[size_t(idx) + 1]};
}

TableViewCell* TableView::cellAtIndex(int idx) const {
  for (TableViewCell* cell : cellsUsed_)
    if (cell->getIdx() == idx) return cell;
  return nullptr;
}

// Null when nothing has been recycled; the data source then has to make a cell itself.
TableViewCell* TableView::dequeueCell() {
  if (cellsFreed_.empty()) return nullptr;
  RefPtr<TableViewCell> cell = std::move(cellsFreed_.back());
  cellsFreed_.pop_back();
  // Handed out as a factory hands a new cell: with one reference in the pool.
  cell->retain();
  cell->autorelease();
  return cell;
}

void TableView::placeCell(int idx) {
  TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
  // The row stays empty, and the next refresh asks for it again because cellAtIndex still finds
  // nothing.
  if (!cell) return;
  cell->setIdx(idx);
  cell->setAnchorPoint({0, 0});
  cell->setPosition(cellPosition(idx));
  if (cell->getParent() != getContainer()) {
    // The cell is only changing parents, so it is detached without the cleanup that recycling
    // does.
    if (cell->getParent()) cell->removeFromParentAndCleanup(false);
    getContainer()->addChild(cell);
  }
  if (std::find(cellsUsed_.begin(), cellsUsed_.end(), cell) == cellsUsed_.end()) cellsUsed_.push_back(cell);
}

// Fetches one cell anew without measuring: starts_ stays as it is, so a changed cell size needs
// reloadData. An index out of view gets a cell too, which the next refresh recycles.
void TableView::updateCellAtIndex(int idx) {
  if (idx < 0 || idx >= count_ || !dataSource_) return;
  if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
  placeCell(idx);
}

void TableView::refreshVisibleCells() {
  if (!dataSource_ || count_ == 0) return;
  const Vec2 offset = getContentOffset();
  const Size& view = getViewSize();
  float from, to;  // distances along the row or column from cell 0
  if (horizontal()) {
    from = -offset.x, to = -offset.x + view.width;
  } else if (fillOrder_ == VerticalFillOrder::BottomUp) {
    from = -offset.y, to = -offset.y + view.height;
  } else {
    // Turns the offset into distances from the top. With a total of 150 and a view of 60, the top
    // of the list is offset -90: from is 150 - (90 + 60) = 0 and to is 150 - 90 = 60.
    const float total = starts_.back();
    from = total - (-offset.y + view.height), to = total + offset.y;
  }
  const int first = indexAt(from);
  // A cell that only touches the far edge is out of view.
  const int last = indexAt(std::max(from, to - 0.01f));

  // Collected first because recycle erases from cellsUsed_, which would upset a loop over it.
  std::vector<TableViewCell*> leaving;
  for (TableViewCell* cell : cellsUsed_)
    if (cell->getIdx() < first || cell->getIdx() > last) leaving.push_back(cell);
  for (TableViewCell* cell : leaving) recycle(cell);
  for (int idx = first; idx <= last; ++idx)
    if (!cellAtIndex(idx)) placeCell(idx);
}

void TableView::onScrolled() {
  ScrollView::onScrolled();
  if (!refreshing_) refreshVisibleCells();
}

// The touch area is the size the data source gives for the row, so it can differ from the cell's
// own content size.
TableViewCell* TableView::cellUnder(const Touch* touch) {
  if (!touchInsideView(touch)) return nullptr;
  for (TableViewCell* cell : cellsUsed_) {
    Vec2 local = cell->convertToNodeSpace(touch->getLocation());
    Size size =
        dataSource_ ? dataSource_->tableCellSizeForIndex(this, cell->getIdx()) : cell->getContentSize();
    if (Rect({0, 0}, size).containsPoint(local)) return cell;
  }
  return nullptr;
}

void TableView::setTouchedCell(TableViewCell* cell) { touchedCell_ = cell; }

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  setTouchedCell(cellUnder(touch));
  if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
  return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  ScrollView::onTouchMoved(touch, event);
  if (touchedCell_ && isTouchMoved()) {
    const RefPtr<TableViewCell> cell = touchedCell_;
    // Cleared before the delegate is called, so a callback that reloads the table finds no touched
    // cell; the local reference keeps the cell alive meanwhile.
    setTouchedCell(nullptr);
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
  }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  if (touchedCell_) {
    // The delegate may reload the table or remove it; both stay valid here.
    const RefPtr<TableView> keepAlive(this);
    const RefPtr<TableViewCell> cell = touchedCell_;
    setTouchedCell(nullptr);
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    // A tap needs a touch that did not scroll and that ends over the cell it began on. The
    // delegate is tested again because the unhighlight call may have changed it.
    if (tableDelegate_ && !isTouchMoved() && cellUnder(touch) == cell)
      tableDelegate_->tableCellTouched(this, cell);
    ScrollView::onTouchEnded(touch, event);
    return;
  }
  ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
  // A cancelled touch takes the highlight away but never counts as a tap.
  if (touchedCell_) {
    const RefPtr<TableViewCell> cell = touchedCell_;
    setTouchedCell(nullptr);
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
  }
  ScrollView::onTouchCancelled(touch, event);
}

}  // namespace engine
