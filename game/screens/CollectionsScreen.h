/*
 * Declares a layer that is itself both the data source and the delegate of a table view. The table
 * gets its cell size, cell count and cells from this class and reports touches and highlights back
 * to it. The selected and highlighted kinds are kept as state beside the strip and the two boards,
 * whose update methods each take the kind to show. The id given to shareInstance or scene records
 * where the library was opened from.
 */
#pragma once
// The monster library: a strip of the 23 kinds, the met ones with their
// card, a portrait board and an information board with the kind's ratings
// and the weapons that hurt it. Opened from the main menu (idScreen 1) or
// over the paused battle (idScreen 3).

#include <array>

#include "data/Catalogue.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref_ptr.h"
#include "engine/table_view.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class CollectionsScreen : public engine::Layer,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate,
                          public ScreenPattern<CollectionsScreen> {
 public:
  static constexpr int kIdFromMenu = 1;
  static constexpr int kIdFromPause = 3;
  static constexpr int kTagLeftArrow = 0;
  static constexpr int kTagRightArrow = 1;
  static constexpr int kTagHighlight = 14;
  static constexpr int kPipCount = 6;
  static constexpr float kBackFade = 0.5f;
  // Holds each kind from 0 to 22 exactly once, in an order that differs from the numbering:
  // kOrder[2] is kind 3 and kOrder[11] is kind 2. A position in this array and a kind are both
  // plain ints and must not be mixed up. If kMonsterCount grows without a new entry here, the
  // array is padded with 0 and kind 0 appears twice.
  static constexpr std::array<int, kMonsterCount> kOrder = {0,  1, 3,  5,  4,  8,  15, 12, 14, 9,  6, 2,
                                                            10, 7, 11, 22, 13, 16, 17, 18, 19, 20, 21};

  // The library for `idScreen`, built now (an existing one is returned).
  static CollectionsScreen* shareInstance(int idScreen);
  static engine::Scene* scene(int idScreen);

  bool init() override;
  void onEnter() override;

  virtual void setIdScreen(int id) { idScreen_ = id; }
  virtual int getIdScreen() const { return idScreen_; }

  void createStuffs();
  engine::Sprite* createMonsBigBoardInfo(TypeOfMonster kind);
  void createTableMonsBoardInfo();
  engine::MenuItemSprite* createMonsBoardMenuItem(TypeOfMonster kind);
  engine::Sprite* createMonsBoard(int look, TypeOfMonster kind);
  void updateBoardLeftZombie(TypeOfMonster kind);
  void updateBoardRightZombie(TypeOfMonster kind);
  void clickArrows(engine::Ref* sender);
  void callBackBackButton(engine::Ref* sender);

  // Table view answers.
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
  int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
  void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

  TypeOfMonster getSelectedKind() const { return selectedKind_; }
  int getHighlightedKind() const { return highlightedKind_; }
  engine::TableView* getStrip() const { return strip_; }
  engine::Sprite* getLeftBoard() const { return leftBoard_; }
  engine::Sprite* getInfoBoard() const { return infoBoard_; }
  int getCellWidth() const { return cellWidth_; }

 private:
  // The constructor and releaseResources() are private, so the base needs friendship to reach
  // them.
  friend class ScreenPattern<CollectionsScreen>;
  CollectionsScreen();
  void releaseResources();
  static bool isMet(int kind);
  void leave();

  engine::Size winSize_;
  int idScreen_ = kIdFromMenu;
  TypeOfMonster selectedKind_ = ZOOMBIE_WORKER;
  int highlightedKind_ = 0;
  // -1 is no valid cell index, so it stands for no earlier cell.
  int previousCell_ = -1;
  int currentCell_ = 0;
  engine::Sprite* leftBoard_ = nullptr;
  engine::Sprite* infoBoard_ = nullptr;
  engine::TableView* strip_ = nullptr;
  int cellWidth_ = 0, cellHeight_ = 0;
  int stripWidth_ = 0, stripHeight_ = 0;
  // Held through a RefPtr, unlike the raw node pointers above, which keep nothing alive by
  // themselves.
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
