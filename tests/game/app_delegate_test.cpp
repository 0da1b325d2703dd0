/*
 * Launches the real AppDelegate through a headless runner and checks what a start leaves behind in
 * the director, view, file lookup, store, audio and random source. Tests plant a telling state
 * before the start, such as an old level or a stale seed, so that a start which does nothing
 * cannot pass. Frames advance only when a test calls step, which makes frame counts exact.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/RandomSource.h"
#include "app/SearchPaths.h"
#include "data/DataWareHouse.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/recording_audio.h"
#include "engine/view.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A scratch asset root and store per test; the engine singletons are reset
// so each launch starts from nothing.
class AppStart : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileLookup::instance().setAssetRoot((root_ / "assets").string());
    engine::KeyValueStore::instance().open((root_ / "store").string());
  }
  void TearDown() override {
    // The director goes first, while the warehouse and the store still exist for whatever its
    // scenes do on their way out.
    engine::Director::instance().reset();
    DataWareHouse::destroy();
    engine::KeyValueStore::instance().close();
  }
  void writeAsset(const std::string& relative, const std::string& text) {
    root_.write("assets/" + relative, text);
  }

  // Declared before app_, so it is destroyed after it and the folder outlives the app.
  testsupport::TempDir root_{"gd-app"};
  AppDelegate app_;
};

}  // namespace

// Earlier folders win a name; the order is the art's priority order.
TEST(SearchPaths, ThirtyThreeInPriorityOrder) {
  const std::vector<std::string> expected = {
      "1024x768 Tiny",
      "1024x768 Tiny/Background",
      "1024x768 Tiny/Effect_Monster",
      "1024x768 Tiny/Effect_UI",
      "1024x768 Tiny/Effect_Weapon",
      "1024x768 Tiny/Monsters",
      "1024x768 Tiny/MonsterItems",
      "1024x768 Tiny/UI",
      "1024x768 Tiny/FontBitmaps",
      "1024x768 Tiny/res",
      "Data",
      "DataTexture",
      "1024x768 Tiny/Particles",
      "1024x768 Tiny/UI/UI_Splash",
      "1024x768 Tiny/UI/UI_MoreGame",
      "1024x768 Tiny/UI/UI_Common",
      "1024x768 Tiny/UI/UI_RateGame",
      "1024x768 Tiny/UI/UI_ExitGame",
      "1024x768 Tiny/UI/UI_WInFailLevel",
      "1024x768 Tiny/UI/UI_PauseScreen",
      "1024x768 Tiny/UI/UI_Shop",
      "1024x768 Tiny/UI/UI_SelectLevel",
      "1024x768 Tiny/UI/UI_Upgrade",
      "1024x768 Tiny/UI/UI_Collection",
      "1024x768 Tiny/UI/UI_ActionPhase",
      "1024x768 Tiny/UI/UI_About",
      "1024x768 Tiny/UI/UI_MainMenu",
      "1024x768 Tiny/UI/UI_WeaponsInUse",
      "1024x768 Tiny/UI/UI_StoryLine",
      "1024x768 Tiny/UI/UI_NewZombie",
      "1024x768 Tiny/UI/UI_Tutorial",
      "1024x768 Tiny/UI/UI_Loading",
      "Sounds",
  };
  // Compares the complete list in order, so a missing, extra or swapped folder fails.
  EXPECT_EQ(buildSearchPaths(), expected);
}

TEST_F(AppStart, LookupPrefersEarlierFoldersAndOnlyKnownTopLevelFolders) {
  // Both button files match the bare name. The UI folder is eighth in the list and UI_Common
  // sixteenth, so the text "ui" must win.
  writeAsset("1024x768 Tiny/UI/button.png", "ui");
  writeAsset("1024x768 Tiny/UI/UI_Common/button.png", "common");
  writeAsset("Data/Table.csv", "top");
  // This folder is not in the search list, though its parent is and a top-level Data is too. The
  // lookup must not descend from the parent to find Hidden.csv.
  writeAsset("1024x768 Tiny/Data/Hidden.csv", "nested");
  writeAsset("Data/Waves/World0/Level0.csv", "wave");

  engine::HeadlessRunner runner(app_);
  ASSERT_TRUE(runner.start());
  auto& lookup = engine::FileLookup::instance();
  std::string text;
  ASSERT_TRUE(lookup.readFile("button.png", text));
  EXPECT_EQ(text, "ui");
  ASSERT_TRUE(lookup.readFile("Table.csv", text));
  EXPECT_EQ(text, "top");
  EXPECT_FALSE(lookup.exists("Hidden.csv"));
  // Data/Waves is not a search folder either, but a path that spells out its folders is found from
  // the asset root.
  ASSERT_TRUE(lookup.readFile("Data/Waves/World0/Level0.csv", text));
  EXPECT_EQ(text, "wave");
}

TEST_F(AppStart, EveryStartResetsPlayerLevelAndRunsAtSixtyFrames) {
  auto& store = engine::KeyValueStore::instance();
  store.setInteger("PlayerLevel", 12);
  engine::Director::instance().setDisplayStats(true);  // left on by whatever ran before
  engine::HeadlessRunner runner(app_);
  ASSERT_TRUE(runner.start());
  // The fallback of -1 tells a stored 0 from a key that is simply absent.
  EXPECT_EQ(store.getInteger("PlayerLevel", -1), 0);

  auto& director = engine::Director::instance();
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(director.isDisplayStats());
  runner.step();
  ASSERT_NE(director.getRunningScene(), nullptr);
  EXPECT_EQ(engine::View::surfaceAttributes().depth, 24);
  EXPECT_EQ(engine::View::surfaceAttributes().stencil, 8);
}

TEST_F(AppStart, WideScreenIsStretchedEdgeToEdge) {
  engine::HeadlessRunner runner(app_, {1920, 1080});
  ASSERT_TRUE(runner.start());
  auto* view = engine::Director::instance().getView();
  ASSERT_NE(view, nullptr);
  // Each axis has its own factor, 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, so the full 1024
  // by 768 design area stays visible with no bars or cropping.
  EXPECT_FLOAT_EQ(view->getScaleX(), 1920.f / 1024);
  EXPECT_FLOAT_EQ(view->getScaleY(), 1080.f / 768);
  EXPECT_FLOAT_EQ(view->getVisibleSize().width, 1024);
  EXPECT_FLOAT_EQ(view->getVisibleSize().height, 768);
  // Screen y runs down from the top and design y runs up from the bottom. The corner (1920, 0)
  // therefore becomes 1920 / 1.875 = 1024 across and the full 768 up.
  auto topRight = view->toDesign({1920, 0});
  EXPECT_FLOAT_EQ(topRight.x, 1024);
  EXPECT_FLOAT_EQ(topRight.y, 768);
}

TEST_F(AppStart, BackgroundWithoutABattleStopsTheFrameLoopUntilForeground) {
  engine::HeadlessRunner runner(app_);
  ASSERT_TRUE(runner.start());
  auto& director = engine::Director::instance();
  // Four letters are enough of a file, since the recording backend stands in for real playback.
  writeAsset("Sounds/theme.wav", std::string("RIFF"));
  auto& audio = engine::Audio::instance();
  audio.useBackend(std::make_unique<engine::RecordingAudio>());
  audio.playMusic("theme.wav", true);
  // Effects are already paused before the app leaves the screen, and the return to the foreground
  // must resume them along with the music.
  audio.pauseAllEffects();
  runner.step(3);
  auto framesBefore = director.getTotalFrames();

  runner.enterBackground();
  EXPECT_FALSE(director.isAnimating());
  EXPECT_TRUE(audio.recording()->isMusicPaused());
  // Steps taken while the loop is stopped must not count, so the two steps after the return bring
  // the total to exactly framesBefore + 2.
  runner.step(5);
  EXPECT_EQ(director.getTotalFrames(), framesBefore);

  runner.enterForeground();
  EXPECT_TRUE(director.isAnimating());
  EXPECT_FALSE(audio.recording()->isMusicPaused());
  EXPECT_FALSE(audio.recording()->allEffectsPaused());
  runner.step(2);
  EXPECT_EQ(director.getTotalFrames(), framesBefore + 2);
}

TEST_F(AppStart, StartSeedsTheRandomSourceWithTheTimeUnlessGivenAFixedSeed) {
  // Works out the expected number on a separate source, leaving the shared one alone.
  auto firstDraw = [](long seed) {
    RandomSource source;
    source.seed(seed);
    return source.next();
  };
  for (std::optional<long> fixed : {std::optional<long>{}, std::optional<long>{42}}) {
    SCOPED_TRACE(fixed ? "fixed seed" : "time seed");
    AppDelegate app;
    if (fixed) app.setFixedSeed(*fixed);
    RandomSource::shared().seed(-99);  // a state the start must replace
    const long before = static_cast<long>(time(nullptr));
    {
      engine::HeadlessRunner runner(app);
      ASSERT_TRUE(runner.start());
    }
    const long after = static_cast<long>(time(nullptr));
    // This must be the first number drawn since seeding. If the start itself took one from the
    // shared source, the comparison with firstDraw would fail.
    const long draw = RandomSource::shared().next();
    if (fixed) {
      EXPECT_EQ(draw, firstDraw(*fixed));
    } else {
      bool fromTheClock = false;
      // The clock may tick during the start, so every second from before to after is tried: 100
      // and 101 if the start crossed that boundary.
      for (long t = before; t <= after; ++t) fromTheClock |= draw == firstDraw(t);
      EXPECT_TRUE(fromTheClock);
    }
    // Both launches happen inside one test, and TearDown runs only after the second, so the first
    // is cleared here.
    engine::Director::instance().reset();
    DataWareHouse::destroy();
  }
}
