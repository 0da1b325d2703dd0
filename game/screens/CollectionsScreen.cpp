/*
 * Shows the monsters the player can look up: a portrait on the left, a board of ratings and
 * weapons on the right, and a strip of cards below. The screen is both data source and delegate of
 * the strip, so the table asks it for cells and reports touches back to it. A touch on a met kind
 * rebuilds both boards and the two cards whose highlight changes. Kinds not yet met show
 * placeholders and ignore touches. Leaving goes either to the main menu or back to the paused
 * battle, depending on idScreen_.
 */
#include "screens/CollectionsScreen.h"

#include <algorithm>
#include <string>

#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "data/MonsterRatings.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "screens/MainMenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"
#include "ui/CustomTableViewCell.h"
#include "ui/Picture.h"

namespace {

// Each cell of the strip carries this gap on its right side; a window 1000 wide gives 14.7 points.
constexpr float kCellGap = 0.0147f;  // of the window width

}  // namespace

CollectionsScreen* CollectionsScreen::shareInstance(int idScreen) {
  return buildInstance([idScreen](CollectionsScreen& screen) { screen.setIdScreen(idScreen); });
}

engine::Scene* CollectionsScreen::scene(int idScreen) { return wrap(shareInstance(idScreen)); }

// releaseResources() drops the same four sheets by name, so a change to this list must be made
// there too.
CollectionsScreen::CollectionsScreen() {
  addSpriteSheets({"collectionBatchNode_1.plist", "collectionBatchNode_2.plist",
                   "collectionBatchNode_3.plist", "collectionBatchNode_4.plist"});
}

// Decides between the real picture and a placeholder, and whether a cell reacts to touch.
bool CollectionsScreen::isMet(int kind) { return DataUser::shareInstance()->getNewZBComing(kind); }

bool CollectionsScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](int key, engine::Event* event) {
    if (key != engine::kKeyBack) return;
    // Over the paused battle the battle's own back key, switched on again by
    // leaving, must not take this release as its resume.
    if (event) event->stopPropagation();
    leave();
  };
  if (auto* background = engine::Sprite::create("backgrondingame.jpg")) {
    background->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(background);
  }
  addChild(engine::LayerColor::create({0, 0, 0, 150}));
  // Must be set before createStuffs(), which already draws the portrait of selectedKind_.
  selectedKind_ = ZOOMBIE_WORKER;
  highlightedKind_ = 0;
  previousCell_ = -1;
  currentCell_ = 0;
  createStuffs();
  infoBoard_ = createMonsBigBoardInfo(selectedKind_);
  if (infoBoard_) {
    infoBoard_->setPosition(0.71f * winSize_.width,
                            leftBoard_ ? leftBoard_->getPositionY() : 0.592f * winSize_.height);
    addChild(infoBoard_);
  }
  // Comes last because the strip takes its width from the edges of the two boards.
  createTableMonsBoardInfo();
  return true;
}

void CollectionsScreen::onEnter() {
  Layer::onEnter();
  // onEnter() can run more than once for the same screen; the test keeps the listener from being
  // added twice.
  if (!keyListener_->isRegistered())
    engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_,
                                                                                              this);
}

void CollectionsScreen::createStuffs() {
  if (engine::Sprite* title = createPicture("collections text.png")) {
    title->setPosition(winSize_.width / 2, winSize_.height - title->getContentSize().height / 2);
    addChild(title, 6);
  }
  auto* menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu, 6);
  if (auto* back = engine::MenuItemSprite::create(createPicture("back button.png"),
                                                  createPicture("back button press.png"),
                                                  [this](engine::Ref* s) { callBackBackButton(s); })) {
    back->setPosition(0.6f * back->getContentSize().width, 0.6f * back->getContentSize().height);
    menu->addChild(back);
  }
  leftBoard_ = createPicture("enemy board.png");
  // An empty sprite takes the place of a missing picture, because createTableMonsBoardInfo() reads
  // leftBoard_ without a null test.
  if (!leftBoard_) leftBoard_ = engine::Sprite::create();
  leftBoard_->setPosition(0.24f * winSize_.width, 0.592f * winSize_.height);
  addChild(leftBoard_);
  updateBoardLeftZombie(selectedKind_);
}

void CollectionsScreen::updateBoardLeftZombie(TypeOfMonster kind) {
  if (!leftBoard_) return;
  // The board itself stays and only its content changes; without this the new portrait would lie
  // over the old one.
  leftBoard_->removeAllChildren();
  const engine::Size size = leftBoard_->getContentSize();
  addPicture(leftBoard_,
             isMet(kind) ? GlobalObject::shareInstance()->getBoardLeftMonsImage(kind)
                         : std::string("question mark.png"),
             {size.width / 2, size.height / 2});
}

void CollectionsScreen::updateBoardRightZombie(TypeOfMonster kind) {
  // The place is read before the old board is removed, since removal may free it. If an earlier
  // build failed, infoBoard_ is null and the fixed place from init() is used.
  const engine::Vec2 at =
      infoBoard_ ? infoBoard_->getPosition() : engine::Vec2{0.71f * winSize_.width, 0.592f * winSize_.height};
  if (infoBoard_) infoBoard_->removeFromParent();
  infoBoard_ = createMonsBigBoardInfo(kind);
  if (!infoBoard_) return;
  infoBoard_->setPosition(at);
  addChild(infoBoard_);
}

engine::Sprite* CollectionsScreen::createMonsBigBoardInfo(TypeOfMonster kind) {
  engine::Sprite* board = createPicture("info board.png");
  if (!board) return nullptr;
  auto* data = DataWareHouse::shareInstance();
  GlobalObject* global = GlobalObject::shareInstance();
  const engine::Size bs = board->getContentSize();
  const engine::Vec2 centre{bs.width / 2, bs.height / 2};
  // Takes offsets from the board's centre as fractions of its size: on a board of 400 by 200,
  // at(0, 0.3f) is (200, 160).
  auto at = [&](float x, float y) { return engine::Vec2{centre.x + x * bs.width, centre.y + y * bs.height}; };

  if (auto* name = engine::LabelBMFont::create(data->getNameMonster(kind), "fontOrange_70.fnt",
                                               0.5f * bs.width, engine::TextHAlignment::Center)) {
    name->setPosition(at(0, 0.3f));
    board->addChild(name, 6);
  }
  const bool boss = global->isBoss(kind);
  struct Row {
    const char* caption;
    int value;
    const char* empty;
    const char* filled;
  };
  const MonsterRatings ratings = monsterRatings(kind);
  // Bosses have their own power and strength icons, while the speed icons are shared.
  const Row rows[3] = {
      {"power text.png", ratings.power, boss ? "icon power boss 04.png" : "icon power 02.png",
       boss ? "icon power boss 03.png" : "icon power 01.png"},
      {"speed text.png", ratings.speed, "icon speed 02.png", "icon speed 01.png"},
      {"strength text.png", ratings.strength, boss ? "icon strength boss 04.png" : "icon strength 02.png",
       boss ? "icon strength boss 03.png" : "icon strength 01.png"},
  };
  // Height of the current row as a fraction from the centre. The three ratings stand at 0.069,
  // -0.041 and -0.151; the loop leaves -0.261, where the weapon caption and the first line of
  // weapons go.
  float y = 0.069f;
  for (const Row& row : rows) {
    if (engine::Sprite* caption = addPicture(board, row.caption, at(-0.22f, y), 1))
      caption->setAnchorPoint({1, 0.5f});
    float x = centre.x - 0.12f * bs.width;
    // Each place gets a faint icon, and the first row.value places a filled one above it. A rating
    // of 3 fills pips 0, 1 and 2; zero fills none, and a value above kPipCount fills them all
    // without running past the row.
    for (int pip = 0; pip < kPipCount; ++pip) {
      engine::Sprite* empty = addPicture(board, row.empty, {x, centre.y + y * bs.height}, 1);
      // The empty icon's width is the step to the next place, so without it the row cannot go on.
      if (!empty) break;
      empty->setOpacity(30);
      if (pip < row.value) addPicture(board, row.filled, {x, centre.y + y * bs.height}, 2);
      x += empty->getContentSize().width + 0.01f * bs.width;
    }
    y -= 0.11f;
  }
  if (engine::Sprite* caption = addPicture(board, "vulnerable text.png", at(-0.22f, y), 1))
    caption->setAnchorPoint({1, 0.5f});

  // Every weapon faintly, six to a line; then the ones that hurt this kind
  // again at full strength on their places.
  std::array<engine::Vec2, kWeaponCount> places{};
  float x = centre.x - 0.12f * bs.width;
  float lineY = centre.y + y * bs.height;
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
    // -0.22 + 0.1 is -0.12, the same start as the first line, so weapon 6 stands below weapon 0.
    if (weapon == 6) {
      x = centre.x - 0.22f * bs.width + 0.1f * bs.width;
      lineY -= 0.11f * bs.height;
    }
    // Stored for the second pass, which finds a weapon's place by its number.
    places[weapon] = {x, lineY};
    engine::Sprite* back = addPicture(board, "vulnerable icon 02.png", places[weapon], 1);
    engine::Sprite* icon = addPicture(
        board, global->getNameVulnerableWeapon(static_cast<TypeOfWeapons>(weapon)), places[weapon], 2);
    for (engine::Sprite* faint : {back, icon})
      if (faint) faint->setOpacity(50);
    // Steps by the background's width, or by the icon's if that is missing, or by 40 points, so
    // that places do not pile up when pictures fail to load.
    const float step = back ? back->getContentSize().width : (icon ? icon->getContentSize().width : 40.0f);
    x += step + 0.01f * bs.width;
  }
  for (TypeOfWeapons weapon : data->getLsWeaponVulMons(kind)) {
    // The number indexes places, so one outside the range would read beyond the array.
    if (weapon < 0 || weapon >= kWeaponCount) continue;
    // Layers 3 and 4 lie above the faint pair on 1 and 2, which stays underneath.
    addPicture(board, "vulnerable icon.png", places[weapon], 3);
    addPicture(board, global->getNameVulnerableWeapon(weapon), places[weapon], 4);
  }
  return board;
}

// Look 1 is the pressed card; 0 and 2 come out the same. Returns null if the kind's picture is
// missing.
engine::Sprite* CollectionsScreen::createMonsBoard(int look, TypeOfMonster kind) {
  const std::string frame = GlobalObject::shareInstance()->getMonsImgUICollection(kind);
  engine::Sprite* card = createPicture(frame);
  if (!card) return nullptr;
  const engine::Size size = card->getContentSize();
  addPicture(card, frame, {size.width / 2, size.height / 2});
  if (look == 1) {
    // The shift is half of the 2 % lost in size: a card 200 wide shrinks to 196 and moves by 2,
    // which keeps it centred if it is placed by its lower left corner.
    card->setScale(0.98f);
    card->setPosition(0.01f * size.width, 0.01f * size.height);
  }
  return card;
}

// The callback is empty because createTableMonsBoardInfo() uses the item only to measure a card;
// touches on the strip arrive through tableCellTouched().
engine::MenuItemSprite* CollectionsScreen::createMonsBoardMenuItem(TypeOfMonster kind) {
  return engine::MenuItemSprite::create(createMonsBoard(0, kind), createMonsBoard(1, kind),
                                        createMonsBoard(2, kind), engine::MenuItem::Callback{});
}

void CollectionsScreen::createTableMonsBoardInfo() {
  // Used if no sample card can be made, so that the cells still have a size.
  engine::Size card{100, 100};
  if (engine::MenuItemSprite* sample = createMonsBoardMenuItem(ZOOMBIE_BOOMB))
    card = sample->getContentSize();
  // The cast drops the fraction: a card 150 wide in a window of 1000 gives 164.7 and so a cell of
  // 164. Both cell sizes must be set before the table is created, as cellSizeForTable() answers
  // with them.
  cellWidth_ = static_cast<int>(card.width + kCellGap * winSize_.width);
  cellHeight_ = static_cast<int>(card.height);
  // The strip reaches from the left edge of the portrait board to the right edge of the info
  // board, or to the window's edge if there is no info board.
  const float left = leftBoard_->getPositionX() - leftBoard_->getContentSize().width / 2;
  const float right =
      infoBoard_ ? infoBoard_->getPositionX() + infoBoard_->getContentSize().width / 2 : winSize_.width;
  stripWidth_ = static_cast<int>(right - left);
  stripHeight_ = cellHeight_;
  strip_ =
      engine::TableView::create(this, {static_cast<float>(stripWidth_), static_cast<float>(stripHeight_)});
  strip_->setDirection(engine::ScrollView::Direction::Horizontal);
  // Centred in the window, then moved right by half a gap to even out the gap that each cell has
  // only on its right.
  strip_->setPosition((winSize_.width - stripWidth_) / 2 + kCellGap * winSize_.width / 2,
                      0.1f * winSize_.height);
  strip_->setDelegate(this);
  addChild(strip_, 1);
  strip_->reloadData();

  auto* arrows = engine::Menu::create();
  arrows->setPosition(0, 0);
  addChild(arrows, 6);
  const float y = strip_->getPositionY() + cellHeight_ / 2.0f;
  auto arrow = [&](const char* normal, const char* pressed, int tag) {
    auto* item = engine::MenuItemSprite::create(createPicture(normal), createPicture(pressed),
                                                [this](engine::Ref* s) { clickArrows(s); });
    if (!item) return;
    item->setScale(0.5f);
    // clickArrows() serves both arrows and tells them apart by this tag.
    item->setTag(tag);
    const float width = item->getContentSize().width;
    item->setPosition(tag == kTagLeftArrow ? 1.1f * width : winSize_.width - width, y);
    arrows->addChild(item);
  };
  arrow("arrow 01.png", "arrow 01_02.png", kTagLeftArrow);
  arrow("arrow 02.png", "arrow 02_02.png", kTagRightArrow);
}

engine::Size CollectionsScreen::cellSizeForTable(engine::TableView*) {
  return {static_cast<float>(cellWidth_), static_cast<float>(cellHeight_)};
}

// Kinds not yet met count too; they get a lock card.
int CollectionsScreen::numberOfCellsInTableView(engine::TableView*) { return kMonsterCount; }

engine::TableViewCell* CollectionsScreen::tableCellAtIndex(engine::TableView* table, int idx) {
  // A reused cell still holds the card, and perhaps the highlight, of another kind, so it is
  // emptied before it is filled again.
  engine::TableViewCell* cell = table->dequeueCell();
  if (cell)
    cell->removeAllChildren();
  else
    cell = CustomTableViewCell::create(cellSizeForTable(table));
  // Cells follow kOrder, not the enumerator order. The tag keeps the kind, and the touch handlers
  // below read it from there instead of from the index.
  const int kind = kOrder[std::clamp(idx, 0, kMonsterCount - 1)];
  cell->setTag(kind);
  // A cell can be taken for reuse while still shrunk by tableCellHighlight().
  cell->setScale(1.0f);
  cell->setPosition(cell->getPosition());
  engine::Sprite* card = isMet(kind) ? createMonsBoard(0, static_cast<TypeOfMonster>(kind))
                                     : createPicture("lock zombie 02.png");
  if (card) {
    card->setAnchorPoint({0, 0});
    card->setPosition(0, 0);
    cell->addChild(card, 6);
    // The frame is made only while a cell is being built, so a change of highlightedKind_ shows up
    // once the cell is updated.
    if (kind == highlightedKind_ && isMet(kind)) {
      const engine::Size size = card->getContentSize();
      if (engine::Sprite* frame =
              addPicture(cell, "board weapon_highlight.png", {size.width / 2, size.height / 2}, 6))
        frame->setTag(kTagHighlight);
    }
  }
  return cell;
}

void CollectionsScreen::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
  if (!isMet(cell->getTag())) return;
  // Shrinks a touched card towards its middle: a cell 164 wide moves by 1.64.
  // tableCellUnhighlight() must take off the same amount under the same test, or the card would
  // creep with each touch.
  cell->setPosition(cell->getPosition() + engine::Vec2{0.01f * cellWidth_, 0.01f * cellHeight_});
  cell->setScale(0.98f);
}

void CollectionsScreen::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
  if (!isMet(cell->getTag())) return;
  cell->setScale(1.0f);
  cell->setPosition(cell->getPosition() - engine::Vec2{0.01f * cellWidth_, 0.01f * cellHeight_});
}

void CollectionsScreen::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
  const int kind = cell->getTag();
  if (!isMet(kind)) return;
  selectedKind_ = static_cast<TypeOfMonster>(kind);
  updateBoardLeftZombie(selectedKind_);
  updateBoardRightZombie(selectedKind_);
  // Set before the cells are updated, because tableCellAtIndex() compares against it to decide
  // which one gets the frame.
  highlightedKind_ = kind;
  previousCell_ = currentCell_;
  // The index is read before the updates below, which may hand this cell over for reuse.
  currentCell_ = cell->getIdx();
  // The cell left behind is rebuilt to lose its frame. Touching the same card again needs only the
  // one update that follows.
  if (previousCell_ != currentCell_ && previousCell_ >= 0) table->updateCellAtIndex(previousCell_);
  table->updateCellAtIndex(currentCell_);
}

void CollectionsScreen::clickArrows(engine::Ref* sender) {
  auto* arrow = dynamic_cast<engine::Node*>(sender);
  if (!arrow || !strip_) return;
  // The offset is 0 with the first card at the left edge and falls below 0 as the strip moves on.
  const float x = strip_->getContentOffset().x;
  if (arrow->getTag() == kTagRightArrow) {
    // Width still hidden on the right. With offset -300, a container of 2000 and a strip of 800,
    // 900 remain, so a cell of 164 is a full step to -464; with only 100 left the step is 100 and
    // the last card ends at the edge.
    const float remaining = x + strip_->getContainer()->getContentSize().width - stripWidth_;
    const float step = cellWidth_ <= remaining ? static_cast<float>(cellWidth_) : remaining;
    strip_->setContentOffset({x - step, 0}, true);
  } else {
    // One cell back, but not past the start: -300 goes to -136, while -100 would become 64 and is
    // held at 0.
    strip_->setContentOffset({x + cellWidth_ <= 0 ? x + cellWidth_ : 0.0f, 0}, true);
  }
}

void CollectionsScreen::callBackBackButton(engine::Ref*) { leave(); }

void CollectionsScreen::leave() {
  // Once this screen is no longer the current instance, a second back press does nothing.
  if (s_Instance != this) return;
  if (idScreen_ != kIdFromPause) {
    // Not opened from the pause board, so there is no battle to return to and the whole scene is
    // replaced.
    destroy();
    ScreenFlow::replaceScene(MainMenuScreen::scene(), kBackFade);
    return;
  }
  // Back over the paused battle: its keys and the pause board's buttons
  // work again; the battle stays paused.
  MainGameScreen* battle = MainGameScreen::getInstance();
  PauseScreen* pause = PauseScreen::getInstance();
  keyListener_->setEnabled(false);
  // Past this call only the local pointers are used, since the screen may be gone; that is why
  // battle and pause are fetched before it.
  destroy();
  if (battle) battle->setKeypadEnabled(true);
  if (pause) pause->getMenu()->setEnabled(true);
  if (battle) battle->setIsClickedPause(true);
}

void CollectionsScreen::releaseResources() {
  engine::Director::instance().getEventDispatcher()->removeEventListener(keyListener_);
  // Kept for the next visit until every kind is met.
  if (!DataUser::shareInstance()->isOverNewZBComing()) return;
  removeSpriteSheets({"collectionBatchNode_1.plist", "collectionBatchNode_2.plist",
                      "collectionBatchNode_3.plist", "collectionBatchNode_4.plist"});
  // These are the pictures that belong to the sheets above; a sheet added there needs its picture
  // in this list.
  auto& textures = engine::TextureCache::instance();
  for (const char* texture : {"collectionBatchNode_1.png", "collectionBatchNode_2.png",
                              "collectionBatchNode_3.png", "collectionBatchNode_4.png"})
    textures.removeTextureForKey(texture);
  textures.removeUnusedTextures();
}
