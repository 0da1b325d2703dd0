#pragma once
// The whole game in the headless backend with the bot at the controls: it
// plays through real touches while the test watches the screens and the
// store. A test may also take over and touch things itself.

#include <memory>
#include <string>

#include "autopilot.h"
#include "battle/MainGameScreen.h"
#include "e2e/screen_fixture.h"
#include "engine/key_value_store.h"
#include "run_report.h"
#include "screens/CollectionsScreen.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/PauseScreen.h"
#include "screens/SelectLevelScreen.h"
#include "screens/StoryLineScreen.h"
#include "screens/UpgradeScreen.h"

namespace flowtest {

class FlowTest : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Frames run logic only, as headless runs do, unless a picture is taken.
    engine::Director::instance().setRenderer(nullptr);
    pilot_ = std::make_unique<Autopilot>(*runner_);
  }

  void shoot(const std::string& name) {
    engine::Director::instance().setRenderer(renderer_.get());
    screenshot(name);
    engine::Director::instance().setRenderer(nullptr);
  }

  void TearDown() override {
    for (int i = 0; i < 2; ++i) {
      if (auto* s = LevelCompleteScreen::getInstance()) s->destroy();
      if (auto* s = GameOverScreen::getInstance()) s->destroy();
      if (auto* s = CollectionsScreen::getInstance()) s->destroy();
      if (auto* s = PauseScreen::getInstance()) s->destroy();
      if (auto* s = MainGameScreen::getInstance()) s->destroy();
      if (auto* s = UpgradeScreen::getInstance()) s->destroy();
      if (auto* s = SelectLevelScreen::getInstance()) s->destroy();
      if (auto* s = StoryLineScreen::getInstance()) s->destroy();
      runner_->step();
    }
    pilot_.reset();
    ScreenTest::TearDown();
  }

  // One frame with the bot playing; the report watches.
  void playFrame() {
    pilot_->beforeFrame();
    runner_->step();
    report_.afterFrame(0);
  }
  // Plays until `done` holds; false when `seconds` of game time pass first.
  bool playUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      playFrame();
    }
    return done();
  }
  static bool showing(const char* screen) {
    return RunReport::screenOf(engine::Director::instance().getRunningScene()) == screen;
  }

  static int store(const char* key, int fallback = 0) {
    return engine::KeyValueStore::instance().getInteger(key, fallback);
  }

  std::unique_ptr<Autopilot> pilot_;
  RunReport report_;
};

}  // namespace flowtest
