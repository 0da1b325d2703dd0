/*
 * Runs the loading screen from the moment it is shown until it hands over to its destination,
 * stays put or is left early. Each test sets a route, shows the screen for a destination and steps
 * frames while comparing its names and counts with the preload lists and the texture cache.
 * Routes, cache and screen instance are shared by the whole process, so a test that goes through
 * several cases destroys the screen before the next one.
 */
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "screen_fixture.h"
#include "screens/LoadingTextureNames.h"

using namespace screentest;

class LoadingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    startOnEmptyScene();
  }
  // The step gives the director a frame to carry out the scene change before a test asks for the
  // instance.
  void show(int destination) {
    engine::Director::instance().replaceScene(LoadingScreen::scene(destination));
    runner_->step();
  }
  // Counts how often the test's route built its scene, which tells whether the destination was
  // entered at all.
  int built_ = 0;
  // The route captures the fixture, so it must not be called after the test has ended.
  ScreenFlow::Route destinationRoute() {
    return {[this] {
              ++built_;
              return engine::Scene::create();
            },
            {}};
  }
};

TEST_F(LoadingTest, LoadsEachTextureInTurnWhileTheBarFillsThenFadesToTheDestination) {
  ScreenFlow::setRoute(kScreenSelectLevel, destinationRoute());
  // Textures left from earlier would hide a load that never took place, as the cache is searched
  // for every name at the end.
  engine::TextureCache::instance().removeAllTextures();
  show(kScreenSelectLevel);
  auto* loading = LoadingScreen::getInstance();
  ASSERT_TRUE(waitFor([&] { return loading->getTotal() > 0; }, 0.5f));
  EXPECT_EQ(loading->getNames(), DataWareHouse::shareInstance()->getNameTextureSelectLevel());
  const int total = loading->getTotal();

  // Never more than one texture in flight, and the bar never goes back.
  float lastPercent = 0;
  int lastLoaded = 0;
  bool screenshotTaken = false;
  // The screen destroys itself when it is done, so its values are copied before each step and the
  // pointer is not used after the loop.
  while (LoadingScreen::getInstance()) {
    lastLoaded = loading->getLoaded();
    ASSERT_LE(engine::TextureCache::instance().pendingAsyncCount(), 1u);
    const float percent = loading->getProgressBar()->getPercentage();
    ASSERT_GE(percent, lastPercent);
    lastPercent = percent;
    if (!screenshotTaken && loading->getLoaded() * 2 >= total) {
      screenshot("loading.png");
      screenshotTaken = true;
    }
    // Allows 60 frames per texture and 60 more: with 10 textures, 660 frames. A stalled load fails
    // here instead of looping forever.
    ASSERT_LT(runner_->frames(), 60u * (1 + total)) << "loading stalled";
    runner_->step();
  }
  // The frame that fills the bar is also the one that leaves.
  EXPECT_EQ(lastLoaded, total);
  // With 10 textures the last reading must be above 90, which shows the bar had begun its final
  // step.
  EXPECT_GT(lastPercent, 100.0f * (total - 1) / total);
  for (const auto& name : DataWareHouse::shareInstance()->getNameTextureSelectLevel())
    EXPECT_NE(engine::TextureCache::instance().getTextureForKey(name), nullptr) << name;
  EXPECT_EQ(built_, 1);
  // One 0.3 s bar step per texture at least.
  EXPECT_GE(runner_->frames(), static_cast<unsigned long long>(total * LoadingScreen::kBarStepTime * 60));
}

// Each destination preloads its own list: the upgrade, level map and
// collection lists are their tables' rows; the battle's follows the level.
TEST_F(LoadingTest, EachDestinationLoadsItsOwnList) {
  auto* data = DataWareHouse::shareInstance();
  struct Case {
    int destination;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {kScreenUpgrade, data->getNameTextureUpgrade()},
      {kScreenMainGame, textureNamesForMainGame()},
      {kScreenSelectLevel, data->getNameTextureSelectLevel()},
      {kScreenCollection, data->getNameTextureCollection()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    ASSERT_FALSE(c.names.empty());
    // If two destinations had equal lists, loading the wrong one would go unnoticed, so the lists
    // must differ in pairs.
    for (const Case& other : cases)
      if (other.destination != c.destination) {
        ASSERT_NE(c.names, other.names) << other.destination;
      }
    show(c.destination);
    auto* loading = LoadingScreen::getInstance();
    ASSERT_TRUE(waitFor([&] { return loading->getTotal() > 0; }, 0.5f));
    EXPECT_EQ(loading->getNames(), c.names);
    EXPECT_EQ(loading->getTotal(), static_cast<int>(c.names.size()));
    loading->destroy();
  }
}

TEST_F(LoadingTest, UnknownOrUnroutedDestinationStaysOnTheLoadingScreen) {
  struct Case {
    int destination;
    bool routed;
    bool loadsTextures;
  };
  // Destinations 9 and 0 have a route but no textures, so the total stays 0. The upgrade screen
  // has textures but no route: everything loads, yet there is nowhere to go.
  for (Case c : {Case{9, true, false}, Case{0, true, false}, Case{kScreenUpgrade, false, true}}) {
    SCOPED_TRACE(c.destination);
    ScreenFlow::setRoute(c.destination, c.routed ? destinationRoute() : ScreenFlow::Route{});
    show(c.destination);
    auto* loading = LoadingScreen::getInstance();
    waitSeconds(0.5f);
    if (c.loadsTextures) {
      ASSERT_TRUE(waitFor(
          [&] { return loading->getTotal() > 0 && loading->getLoaded() == loading->getTotal(); }, 60));
    }
    waitSeconds(1);
    EXPECT_EQ(LoadingScreen::getInstance(), loading);
    EXPECT_EQ(loading->getTotal() > 0, c.loadsTextures);
    EXPECT_EQ(loading->getLoaded(), loading->getTotal());
    EXPECT_EQ(built_, 0);
    loading->destroy();
    // Clears the route, which would otherwise keep pointing at this fixture.
    ScreenFlow::setRoute(c.destination, {});
  }
}

TEST_F(LoadingTest, LeavingMidwayDetachesThePendingLoadAndMarksTheBattleTexturesLoaded) {
  show(kScreenSelectLevel);
  auto* loading = LoadingScreen::getInstance();
  ASSERT_TRUE(waitFor([&] { return engine::TextureCache::instance().pendingAsyncCount() == 1; }, 1));
  EXPECT_FALSE(GlobalObject::shareInstance()->getIsLoadingMainGame());
  loading->destroy();
  // Checked without a step in between: destroying the screen must drop the pending load at once.
  // The flag below changes in the same call, although the destination was the level map.
  EXPECT_EQ(engine::TextureCache::instance().pendingAsyncCount(), 0u);
  EXPECT_TRUE(GlobalObject::shareInstance()->getIsLoadingMainGame());
  runner_->step(30);  // a late completion finds nobody
}
