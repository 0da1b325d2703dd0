// The level map and the story: what can be chosen, what the pages show and
// store, and the four touches of the story, through real touches.
#include "data/DataUser.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "flow_fixture.h"
#include "ui/MyMenu.h"
#include "ui/MyPageView.h"

namespace flowtest {
namespace {

// Drives the level map and the story with synthetic touches, then reads the outcome from the live
// screens, the store and the page offset. A test fills the store first, opens the map on an empty
// scene, finds a board or arrow by its tag and touches its centre. The screens are looked up
// afresh through their instances, since a touch may replace the map, and a null instance is how a
// test sees that a screen has gone. Worlds and levels count from zero, so board(0, 1) is level
// 1-2.
class LevelMapTest : public FlowTest {
 protected:
  void openMap() {
    startOnEmptyScene();
    engine::Director::instance().replaceScene(SelectLevelScreen::scene());
    waitSeconds(1.2f);  // built, then the arrows are frozen for a second
    ASSERT_NE(map(), nullptr);
  }
  static SelectLevelScreen* map() { return SelectLevelScreen::getInstance(); }
  // Each page holds a menu tagged with the world's own number, and in it each level's item is
  // tagged with the level. Null comes back if the page, the menu or the item is not found, which
  // choose() checks before touching.
  static engine::MenuItem* board(int world, int level) {
    engine::Node* page = map()->getPageView()->getPage(world);
    engine::Node* menu = page ? page->getChildByTag(world) : nullptr;
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(level)) : nullptr;
  }
  // A finger resting on the board, as a player chooses a level.
  void choose(int world, int level) {
    engine::MenuItem* item = board(world, level);
    ASSERT_NE(item, nullptr);
    const engine::Vec2 at = screentest::centreOf(item);
    runner_->touchDown(at);
    runner_->step(6);
    runner_->touchUp(at);
    runner_->step(2);
  }
  // A finger drawn across the page in `frames` steps, as the script's swipe does.
  void swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
    runner_->touchDown(from);
    // The touch down gets a frame of its own before the first move. t ends at exactly 1, so the
    // last move is already at `to` and lifting the finger there adds no jump.
    for (int i = 1; i <= frames; ++i) {
      runner_->step();
      const float t = float(i) / float(frames);
      runner_->touchMove(from + (to - from) * t);
    }
    runner_->touchUp(to);
    // The page needs time to settle before a test reads its world or offset.
    waitSeconds(0.6f);
  }
  // A hidden arrow is still found by its tag, so this can also tap the place where one is hidden.
  void pressArrow(int tag) {
    runner_->tap(screentest::centreOf(map()->getArrowsMenu()->getChildByTag(tag)));
    waitSeconds(0.6f);
  }
  // The item must be a MenuItemSprite, as the cast is unchecked. Only children at z-order 0 count:
  // three stars and the number picture make 4, so the result is 3. With no board in the picture
  // the result is -1, which cannot pass for a level with no stars.
  static int stars(engine::Node* item) {
    // The normal look: the world's picture holding the board, which holds the stars.
    auto* look = static_cast<engine::MenuItemSprite*>(item)->getNormalImage();
    engine::Node* levelBoard = look->getChildren().empty() ? nullptr : look->getChildren().front();
    int n = 0;
    if (levelBoard)
      for (engine::Node* child : levelBoard->getChildren()) n += child->getLocalZOrder() == 0;
    return n - 1;  // the level number picture sits beside them
  }
};

TEST_F(LevelMapTest, AFreshStoreOpensOnTheFirstWorldWhereOnlyTheFirstLevelCanBeChosen) {
  openMap();
  EXPECT_EQ(effectCount("button_6.wav"), 1) << "the first level is opened with a click";
  EXPECT_EQ(map()->getCurrentWorld(), 0);
  EXPECT_TRUE(board(0, 0)->isEnabled());
  for (int level = 1; level < 6; ++level) EXPECT_FALSE(board(0, level)->isEnabled()) << level;
  shoot("level_map_world_1_fresh.png");
  // Level 1-3 is still locked here. It is tried before level 1-1, because a successful choice
  // takes the map away.
  choose(0, 2);
  waitSeconds(0.5f);
  EXPECT_NE(map(), nullptr) << "a locked level was chosen";
  choose(0, 0);
  ASSERT_TRUE(waitFor([] { return StoryLineScreen::getInstance() != nullptr; }, 2));
  EXPECT_EQ(store("CurrentLevelInWorld", -1), 0);
}

TEST_F(LevelMapTest, OnlyTheFirstWorldsFirstLevelIsToldByTheStory) {
  for (int world = 0; world < 5; ++world) DataUser::shareInstance()->setStageUnlocked(world, 0, true);
  DataUser::shareInstance()->setStageUnlocked(0, 1, true);
  struct Case {
    int world, level;
    bool story;
  };
  // The first levels of the other worlds show that level 0 alone does not bring the story, and
  // level 1-2 shows that world 0 alone does not either.
  const Case cases[] = {{1, 0, false}, {2, 0, false}, {3, 0, false},
                        {4, 0, false}, {0, 1, false}, {0, 0, true}};
  startOnEmptyScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world + 1 << "-" << c.level + 1);
    // Stored before the scene is built, so that the map opens on the page whose board is about to
    // be touched.
    engine::KeyValueStore::instance().setInteger("CurrentWorld", c.world);
    engine::Director::instance().replaceScene(SelectLevelScreen::scene());
    waitSeconds(1.2f);
    ASSERT_NE(map(), nullptr);
    choose(c.world, c.level);
    ASSERT_TRUE(waitFor([] { return SelectLevelScreen::getInstance() == nullptr; }, 2));
    // A story that came up wrongly would have time to appear before the check that there is none.
    waitSeconds(0.3f);
    EXPECT_EQ(StoryLineScreen::getInstance() != nullptr, c.story);
    EXPECT_EQ(store("CurrentWorld", -1), c.world);
    EXPECT_EQ(store("CurrentLevelInWorld", -1), c.level);
    if (auto* story = StoryLineScreen::getInstance()) story->destroy();
    engine::Director::instance().replaceScene(engine::Scene::create());
    waitSeconds(0.5f);
  }
}

TEST_F(LevelMapTest, ADragThatStartsOnABoardChoosesNothing) {
  openMap();
  const engine::Vec2 at = screentest::centreOf(board(0, 0));
  runner_->touchDown(at);
  // The same rest as in choose(), on a board that can be chosen, so only the movement that follows
  // makes the difference.
  runner_->step(6);
  for (int i = 1; i <= 5; ++i) {
    runner_->touchMove({at.x - 30.0f * i, at.y});
    runner_->step();
  }
  // Lifted where the fifth move ended: 5 steps of 30 are 150 to the left.
  runner_->touchUp({at.x - 150, at.y});
  waitSeconds(1.0f);
  EXPECT_NE(map(), nullptr);
  EXPECT_EQ(StoryLineScreen::getInstance(), nullptr);
}

TEST_F(LevelMapTest, ASidewaysSwipeTurnsOnePageTheWayTheFingerWentAndATwitchTurnsNone) {
  openMap();
  struct Case {
    engine::Vec2 from, to;
    int frames;
    int world;  // after the swipe
  };
  // The cases share one map, so each starts on the world the one before it left and their order
  // matters: 0, 1, 2, 3, back to 2, and there it stays. The long swipes move 30 a frame, the
  // quicker one 50 and the twitches 10.
  const Case cases[] = {
      {{800, 310}, {200, 310}, 20, 1},  // leftwards: the next world
      {{800, 310}, {200, 310}, 20, 2},
      {{900, 600}, {500, 600}, 8, 3},   // quicker and shorter, across the upper row
      {{200, 310}, {800, 310}, 20, 2},  // rightwards: back one
      {{500, 400}, {460, 400}, 4, 2},   // a twitch settles where it was
      {{500, 400}, {540, 400}, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " -> " << c.to.x);
    swipe(c.from, c.to, c.frames);
    EXPECT_EQ(map()->getCurrentWorld(), c.world);
    EXPECT_EQ(store("CurrentWorld", -1), c.world);
    // Pages are 1024 wide and the offset runs negative, so world 3 rests at -3072.
    EXPECT_NEAR(map()->getPageView()->getContentOffset().x, -1024.0f * c.world, 0.5f) << "settled on a page";
  }
  EXPECT_NE(map(), nullptr) << "no swipe chose a level";
}

TEST_F(LevelMapTest, TurningToAWorldStoresItAndTheMapReopensThere) {
  openMap();
  pressArrow(SelectLevelScreen::kTagRightArrow);
  pressArrow(SelectLevelScreen::kTagRightArrow);
  EXPECT_EQ(map()->getCurrentWorld(), 2);
  EXPECT_EQ(store("CurrentWorld", -1), 2);
  runner_->keyRelease(engine::kKeyBack);
  ASSERT_TRUE(waitFor([] { return MainMenuScreen::getInstance() != nullptr; }, 2));
  engine::Director::instance().replaceScene(SelectLevelScreen::scene());
  waitSeconds(1.2f);
  EXPECT_EQ(map()->getCurrentWorld(), 2);
}

TEST_F(LevelMapTest, OnTheLastWorldTheRightArrowIsHiddenAndDoesNothing) {
  // One page short of the last world, so a single press reaches world 4 and the arrow has to hide
  // during the test.
  engine::KeyValueStore::instance().setInteger("CurrentWorld", 3);
  openMap();
  pressArrow(SelectLevelScreen::kTagRightArrow);
  ASSERT_EQ(map()->getCurrentWorld(), 4);
  EXPECT_FALSE(map()->getArrowsMenu()->getChildByTag(SelectLevelScreen::kTagRightArrow)->isVisible());
  waitSeconds(1.0f);
  pressArrow(SelectLevelScreen::kTagRightArrow);
  EXPECT_EQ(map()->getCurrentWorld(), 4);
}

TEST_F(LevelMapTest, EachBoardShowsTheStarsEarnedAndEveryWorldPageIsDrawn) {
  DataUser* user = DataUser::shareInstance();
  for (int world = 0; world < 5; ++world)
    for (int level = 0; level < 6; ++level) {
      // Opens all of the first two worlds and two levels of the third, which puts the edge between
      // open and locked inside a page.
      const bool open = world < 2 || (world == 2 && level < 2);
      user->setStageUnlocked(world, level, open);
      user->setRewardStage(world, level, open ? (world + level) % 4 : 0);
    }
  openMap();
  for (int level = 0; level < 6; ++level) {
    // World 1 expects 1, 2, 3, 0, 1, 2 stars, so every count from none to three is met. Its boards
    // can be read while the map still shows world 0.
    EXPECT_EQ(stars(board(1, level)), (1 + level) % 4) << level;
    EXPECT_TRUE(board(1, level)->isEnabled());
  }
  EXPECT_FALSE(board(2, 2)->isEnabled());
  for (int world = 0; world < 5; ++world) {
    // The map opens on world 0, so the first picture needs no press.
    if (world > 0) pressArrow(SelectLevelScreen::kTagRightArrow);
    ASSERT_EQ(map()->getCurrentWorld(), world);
    waitSeconds(1.0f);
    shoot("level_map_world_" + std::to_string(world + 1) + ".png");
  }
}

// The upgrade screen purges the frames nobody uses as it goes, while the
// map's sheets are still loaded, and the sheets share frame names: the map
// it leads back to, and the map after the menu, keep every picture, their
// page arrows too.
TEST_F(LevelMapTest, BackFromTheUpgradeScreenTheMapHasAllItsPictures) {
  startAtMainMenu();
  // Level 1-2 leads straight to the upgrade screen, while level 1-1 would go through the story.
  DataUser::shareInstance()->setStageUnlocked(0, 1, true);
  tapTag(MainMenuScreen::kTagPlay);
  ASSERT_TRUE(waitFor([] { return SelectLevelScreen::getInstance() != nullptr; }, 30));
  waitSeconds(1.2f);
  choose(0, 1);
  ASSERT_TRUE(waitFor([] { return UpgradeScreen::getInstance() != nullptr; }, 30));
  waitSeconds(1.3f);
  runner_->keyRelease(engine::kKeyBack);
  ASSERT_TRUE(waitFor([] { return SelectLevelScreen::getInstance() != nullptr; }, 30));
  waitSeconds(1.2f);
  runner_->keyRelease(engine::kKeyBack);
  // Waits for the old map to be gone as well, or the later wait for a map could be met by the one
  // being left.
  ASSERT_TRUE(waitFor(
      [] { return MainMenuScreen::getInstance() != nullptr && SelectLevelScreen::getInstance() == nullptr; },
      30));
  waitSeconds(1.5f);
  tapTag(MainMenuScreen::kTagPlay);
  ASSERT_TRUE(waitFor([] { return SelectLevelScreen::getInstance() != nullptr; }, 30));
  waitSeconds(1.2f);
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
  ASSERT_NE(map()->getArrowsMenu(), nullptr);
  EXPECT_NE(map()->getArrowsMenu()->getChildByTag(SelectLevelScreen::kTagRightArrow), nullptr);
}

TEST_F(LevelMapTest, FourQuickTapsTellTheStoryAndLeadToTheUpgradeScreen) {
  startOnEmptyScene();
  engine::Director::instance().replaceScene(StoryLineScreen::scene());
  waitSeconds(0.4f);
  StoryLineScreen* story = StoryLineScreen::getInstance();
  ASSERT_NE(story, nullptr);
  shoot("story_1.png");
  for (int touch = 1; touch <= 4; ++touch) {
    runner_->tap({512, 384});
    runner_->step(2);
    // The fourth tap ends the story, so `story` must not be used after it. The first three each
    // move it one step on, and the picture taken then is numbered one higher, from 2 to 4.
    if (touch < 4) {
      EXPECT_EQ(story->getStep(), touch);
      waitSeconds(1.6f);
      shoot("story_" + std::to_string(touch + 1) + ".png");
    }
  }
  EXPECT_EQ(StoryLineScreen::getInstance(), nullptr);
  ASSERT_TRUE(waitFor([] { return UpgradeScreen::getInstance() != nullptr; }, 20));
}

}  // namespace
}  // namespace flowtest
