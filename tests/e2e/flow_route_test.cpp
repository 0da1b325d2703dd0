// The route a new player takes, played by the bot through real touches: the
// menu, the map, the story, the upgrade screen, the first battle won, next,
// and into the second level, with the store checked at each step.
#include <vector>

#include "data/DataUser.h"
#include "flow_fixture.h"
#include "screens/AboutScreen.h"
#include "screens/HelpScreen.h"

namespace flowtest {
namespace {

// A level the player gave up (the run moved on past it) is passed over on
// the map as a won one is: the next open level is played.
TEST_F(FlowTest, OnTheMapTheBotPassesOverALevelItGaveUp) {
  DataUser* user = DataUser::shareInstance();
  user->setRewardStage(0, 0, 3);
  user->setStageUnlocked(0, 1, true);
  user->setStageUnlocked(0, 2, true);
  pilot_->gaveUpOn(0, 1);
  start();
  ASSERT_TRUE(playUntil([] { return SelectLevelScreen::getInstance() != nullptr; }, 20));
  ASSERT_TRUE(playUntil([] { return UpgradeScreen::getInstance() != nullptr; }, 20));
  EXPECT_EQ(store("CurrentWorld", -1), 0);
  EXPECT_EQ(store("CurrentLevelInWorld", -1), 2);
}

TEST_F(FlowTest, FromAFreshStoreTheFirstLevelIsReachedThroughTheStoryAndLeadsToTheSecond) {
  start();
  ASSERT_TRUE(playUntil([] { return SelectLevelScreen::getInstance() != nullptr; }, 20));
  ASSERT_TRUE(playUntil([] { return StoryLineScreen::getInstance() != nullptr; }, 10));
  EXPECT_EQ(store("CurrentWorld", -1), 0);
  EXPECT_EQ(store("CurrentLevelInWorld", -1), 0);

  ASSERT_TRUE(playUntil([] { return UpgradeScreen::getInstance() != nullptr; }, 20));
  const int cashBefore = DataUser::shareInstance()->getCurMoneyMc();
  ASSERT_TRUE(playUntil([] { return showing("MainGameScreen"); }, 30));
  ASSERT_TRUE(playUntil([] { return LevelCompleteScreen::getInstance() != nullptr; }, 400));

  // The battle stored the stars and opened the next stage before the board.
  DataUser* user = DataUser::shareInstance();
  const int stars = user->getRewardStage(0, 0);
  EXPECT_GE(stars, 1);
  EXPECT_TRUE(user->getStageUnlocked(0, 1));
  playUntil([] { return false; }, 1.5f);
  EXPECT_GT(user->getCurMoneyMc(), cashBefore);

  // Next: the stage moves on, through the loading screen to the upgrade screen.
  ASSERT_TRUE(playUntil([] { return UpgradeScreen::getInstance() != nullptr; }, 20));
  EXPECT_EQ(store("CurrentWorld", -1), 0);
  EXPECT_EQ(store("CurrentLevelInWorld", -1), 1);
  ASSERT_TRUE(playUntil([] { return showing("MainGameScreen"); }, 30));

  const std::vector<std::string> route = {
      "SplashScreen",  "MainMenuScreen", "LoadingScreen", "SelectLevelScreen", "StoryLineScreen",
      "LoadingScreen", "UpgradeScreen",  "LoadingScreen", "MainGameScreen",    "LoadingScreen",
      "UpgradeScreen", "LoadingScreen",  "MainGameScreen"};
  EXPECT_EQ(report_.screens(), route);
  ASSERT_EQ(report_.battles().size(), 2u);
  EXPECT_EQ(report_.battles()[0].result, "won");
  EXPECT_EQ(report_.battles()[1].level, 1);
  EXPECT_EQ(engine::errorLineCount(), 0);
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

// Every screen reached through the flow is registered by the start, and its
// route builds that screen.
TEST_F(FlowTest, EveryRoutedScreenIsRegisteredAtStartAndBuildsItsScreen) {
  startOnEmptyScene();
  const std::pair<int, const char*> routes[] = {
      {kScreenUpgrade, "UpgradeScreen"},
      {kScreenMainGame, "MainGameScreen"},
      {kScreenSelectLevel, "SelectLevelScreen"},
      {kScreenCollection, "CollectionsScreen"},
      {kScreenHelp, "HelpScreen"},
      {kScreenAbout, "AboutScreen"},
  };
  for (const auto& [id, screen] : routes) {
    SCOPED_TRACE(screen);
    ASSERT_TRUE(ScreenFlow::hasRoute(id));
    EXPECT_FALSE(ScreenFlow::exists(id));
    engine::Scene* scene = ScreenFlow::scene(id);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(RunReport::screenOf(scene), screen);
    EXPECT_TRUE(ScreenFlow::exists(id));
    engine::Director::instance().replaceScene(scene);
    runner_->step(3);
    // Leave it the way its own buttons do.
    for (int i = 0; i < 2; ++i) {
      if (auto* s = UpgradeScreen::getInstance()) s->destroy();
      if (auto* s = PauseScreen::getInstance()) s->destroy();
      if (auto* s = MainGameScreen::getInstance()) s->destroy();
      if (auto* s = SelectLevelScreen::getInstance()) s->destroy();
      if (auto* s = CollectionsScreen::getInstance()) s->destroy();
      if (auto* s = HelpScreen::getInstance()) s->destroy();
      if (auto* s = AboutScreen::getInstance()) s->destroy();
    }
    engine::Director::instance().replaceScene(engine::Scene::create());
    runner_->step(2);
  }
}

}  // namespace
}  // namespace flowtest
