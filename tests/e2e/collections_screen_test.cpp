// The monster library from the main menu and over the paused battle: what a
// player who met nothing, or one kind, sees and can touch, and the way back.
#include "data/DataUser.h"
#include "data/MonsterRatings.h"
#include "engine/event_listener.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "flow_fixture.h"

namespace flowtest {
namespace {

// These tests share two ways of looking at the screen. library() asks for the instance on each
// call, since the screen comes and goes within a test and reads as nullptr once it has closed.
class LibraryTest : public FlowTest {
 protected:
  static CollectionsScreen* library() { return CollectionsScreen::getInstance(); }
  // A failed assertion here leaves this helper but not the test that called it, so the checks
  // after the touch still run. The two steps let the tap take effect before the caller looks.
  void touchCell(int index) {
    engine::TableViewCell* cell = library()->getStrip()->cellAtIndex(index);
    ASSERT_NE(cell, nullptr) << index;
    runner_->tap(screentest::centreOf(cell));
    runner_->step(2);
  }
  // A cell that is not there also answers false, so a false result alone does not prove that the
  // cell exists without its highlight.
  static bool cellHighlighted(int index) {
    engine::TableViewCell* cell = library()->getStrip()->cellAtIndex(index);
    return cell && cell->getChildByTag(CollectionsScreen::kTagHighlight);
  }
};

TEST_F(LibraryTest, WithNothingMetEveryCellIsLockedAndTouchingChangesNothing) {
  startAtMainMenu();
  // Clearing the flag for each kind before the library opens keeps the test independent of what
  // the start-up has stored.
  for (int kind = 0; kind < kMonsterCount; ++kind) DataUser::shareInstance()->setNewZBComing(kind, false);
  tapTag(MainMenuScreen::kTagLibrary);
  ASSERT_TRUE(waitFor([] { return library() && library()->isRunning(); }, 2));
  waitSeconds(0.6f);  // past the cross-fade, which takes no touches
  EXPECT_EQ(library()->getIdScreen(), CollectionsScreen::kIdFromMenu);
  EXPECT_EQ(library()->getStrip()->getCellCount(), kMonsterCount);
  // The board is compared by pointer: the same node after the touch means that no other board took
  // its place.
  engine::Node* before = library()->getInfoBoard();
  touchCell(1);
  EXPECT_EQ(library()->getInfoBoard(), before);
  // Selection and highlight are separate: the first kind counts as selected here although its cell
  // carries no highlight.
  EXPECT_EQ(library()->getSelectedKind(), ZOOMBIE_WORKER);
  EXPECT_FALSE(cellHighlighted(0));
  shoot("library_nothing_met.png");
  runner_->keyRelease(engine::kKeyBack);
  ASSERT_TRUE(waitFor([] { return MainMenuScreen::getInstance() != nullptr; }, 2));
  EXPECT_EQ(library(), nullptr);
}

TEST_F(LibraryTest, AMetKindShowsItsBoardsAndTakesTheHighlight) {
  startAtMainMenu();
  // Both flags are set before the tap, so they are in place when the library opens.
  DataUser::shareInstance()->setNewZBComing(ZOOMBIE_WORKER, true);
  DataUser::shareInstance()->setNewZBComing(ZOOMBIE_SKATEBOARD, true);
  tapTag(MainMenuScreen::kTagLibrary);
  ASSERT_TRUE(waitFor([] { return library() && library()->isRunning(); }, 2));
  waitSeconds(0.6f);  // past the cross-fade, which takes no touches
  // The first met kind has the highlight before any touch, so the touch below has to move it and
  // not merely add one.
  EXPECT_TRUE(cellHighlighted(0));
  touchCell(1);  // the skateboarder's cell
  EXPECT_EQ(library()->getSelectedKind(), ZOOMBIE_SKATEBOARD);
  EXPECT_EQ(library()->getHighlightedKind(), ZOOMBIE_SKATEBOARD);
  EXPECT_TRUE(cellHighlighted(1));
  EXPECT_FALSE(cellHighlighted(0));
  shoot("library_from_menu.png");
}

TEST_F(LibraryTest, TheInformationBoardShowsEachKindsOwnRatings) {
  startAtMainMenu();
  DataUser::shareInstance()->setNewZBComing(ZOOMBIE_WORKER, true);
  DataUser::shareInstance()->setNewZBComing(ZOOMBIE_SKATEBOARD, true);
  tapTag(MainMenuScreen::kTagLibrary);
  ASSERT_TRUE(waitFor([] { return library() && library()->isRunning(); }, 2));
  waitSeconds(0.6f);
  // Lit pips stand at z 2 beside the ten faint weapon icons.
  auto litPips = [] {
    // With ten icons, a board that has 17 children at z 2 gives 17 - 10 = 7 lit pips. Anything
    // else placed at z 2 would upset this count.
    int n = 0;
    for (engine::Node* child : library()->getInfoBoard()->getChildren()) n += child->getLocalZOrder() == 2;
    return n - kWeaponCount;
  };
  // The three ratings are added up, so the comparison covers the total and not which row a pip
  // stands in.
  auto pipsOf = [](TypeOfMonster kind) {
    const MonsterRatings r = monsterRatings(kind);
    return r.power + r.speed + r.strength;
  };
  EXPECT_EQ(litPips(), pipsOf(ZOOMBIE_WORKER));
  touchCell(1);
  EXPECT_EQ(litPips(), pipsOf(ZOOMBIE_SKATEBOARD));
  // Were the two totals equal, the count after the touch would pass even on a board that had not
  // changed.
  EXPECT_NE(pipsOf(ZOOMBIE_WORKER), pipsOf(ZOOMBIE_SKATEBOARD));
}

TEST_F(LibraryTest, TheRightArrowNearTheEndScrollsOnlyToTheLastCell) {
  startAtMainMenu();
  tapTag(MainMenuScreen::kTagLibrary);
  ASSERT_TRUE(waitFor([] { return library() && library()->isRunning(); }, 2));
  waitSeconds(0.6f);  // past the cross-fade, which takes no touches
  engine::TableView* strip = library()->getStrip();
  // The resting place is read before the first tap, and the strip's final offset is measured
  // against it.
  const float end = strip->minContainerOffset().x;
  // The taps go on wherever the strip stands, so one made at or near the end must not carry it
  // further. The arrows are looked up afresh each round, so no pointer is kept across a tap.
  for (int i = 0; i < 40; ++i) {
    engine::Node* arrows = nullptr;
    for (engine::Node* child : library()->getChildren())
      if (auto* menu = dynamic_cast<engine::Menu*>(child);
          menu && menu->getChildByTag(CollectionsScreen::kTagRightArrow))
        arrows = menu;
    ASSERT_NE(arrows, nullptr);
    runner_->tap(screentest::centreOf(arrows->getChildByTag(CollectionsScreen::kTagRightArrow)));
    waitSeconds(0.3f);
  }
  EXPECT_NEAR(strip->getContentOffset().x, end, 0.5f);
}

// The arrows stand beside the strip, not on it: a finger aiming at the first or
// the last card would otherwise turn the strip instead of choosing the card.
TEST_F(LibraryTest, TheArrowsStayClearOfTheStripsFirstAndLastCards) {
  startAtMainMenu();
  tapTag(MainMenuScreen::kTagLibrary);
  ASSERT_TRUE(waitFor([] { return library() && library()->isRunning(); }, 2));
  waitSeconds(0.6f);
  engine::TableView* strip = library()->getStrip();
  // The box takes the size of the view, not of the whole row of cards, so cards scrolled out of
  // sight do not widen it.
  const engine::Rect stripBox{strip->convertToWorldSpace({0, 0}), strip->getViewSize()};
  engine::Node* arrows = nullptr;
  for (engine::Node* child : library()->getChildren())
    if (auto* menu = dynamic_cast<engine::Menu*>(child);
        menu && menu->getChildByTag(CollectionsScreen::kTagRightArrow))
      arrows = menu;
  ASSERT_NE(arrows, nullptr);
  for (int tag : {CollectionsScreen::kTagLeftArrow, CollectionsScreen::kTagRightArrow}) {
    engine::Node* arrow = arrows->getChildByTag(tag);
    ASSERT_NE(arrow, nullptr) << tag;
    engine::Rect box = arrow->getBoundingBox();
    // The arrow's box starts out in its menu's coordinates; both boxes must be in world space
    // before they can be compared.
    box.origin = arrows->convertToWorldSpace(box.origin);
    EXPECT_FALSE(box.intersectsRect(stripBox))
        << "arrow " << tag << " spans x " << box.minX() << ".." << box.maxX() << ", the strip "
        << stripBox.minX() << ".." << stripBox.maxX();
    // Still a target a finger can find.
    EXPECT_GE(box.size.width * box.size.height, 400.0f) << tag;
  }
}

TEST_F(LibraryTest, OverThePausedBattleTheBackButtonAndTheBackKeyReturnToAWorkingPauseBoard) {
  // The stage has to be chosen before start().
  app_.setStartStage(0, 2);
  start();
  ASSERT_TRUE(waitFor(
      [] { return MainGameScreen::getInstance() && MainGameScreen::getInstance()->getIsBattleStarted(); },
      30));
  waitSeconds(0.5f);
  runner_->keyRelease(engine::kKeyBack);
  runner_->step(2);
  // This pointer is used through both rounds and after them, so the pause board must outlive each
  // visit to the library.
  PauseScreen* pause = PauseScreen::getInstance();
  ASSERT_TRUE(pause->isVisible());
  // Either way back leaves the pause board working and the battle paused.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "back button");
    // The button is found by its place, the fourth child, so reordering the pause menu means
    // changing this index.
    engine::Node* collections = pause->getMenu()->getChildren()[3];
    runner_->tap(screentest::centreOf(collections));
    runner_->step(2);
    ASSERT_NE(library(), nullptr);
    EXPECT_EQ(library()->getIdScreen(), CollectionsScreen::kIdFromPause);
    // The pause menu is off while the library is open and must be on again afterwards, or the
    // second round's tap would do nothing.
    EXPECT_FALSE(pause->getMenu()->isEnabled());
    if (!byKey) shoot("library_from_pause.png");

    if (byKey) {
      runner_->keyRelease(engine::kKeyBack);
    } else {
      // The back button's menu is recognised as the one without a left arrow, and its first child
      // is the button.
      engine::Node* back = nullptr;
      for (engine::Node* child : library()->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(child);
            menu && !menu->getChildByTag(CollectionsScreen::kTagLeftArrow))
          back = menu->getChildren().front();
      ASSERT_NE(back, nullptr);
      runner_->tap(screentest::centreOf(back));
    }
    runner_->step(2);
    EXPECT_EQ(library(), nullptr);
    EXPECT_TRUE(pause->getMenu()->isEnabled());
    EXPECT_TRUE(pause->isVisible());
    // Leaving the library must not resume the battle: the pause click and the halted monsters both
    // still hold.
    EXPECT_TRUE(MainGameScreen::getInstance()->getIsClickedPause());
    EXPECT_TRUE(MainGameScreen::getInstance()->getIsMonsterPaused());
    EXPECT_EQ(showing("MainGameScreen"), true);
  }
  // And the battle's back key, working again, resumes from the board.
  runner_->keyRelease(engine::kKeyBack);
  runner_->step(2);
  EXPECT_FALSE(pause->isVisible());
  EXPECT_FALSE(MainGameScreen::getInstance()->getIsMonsterPaused());
}

}  // namespace
}  // namespace flowtest
