// A monkey at the controls: seeded random taps, swipes, holds, back keys and
// trips to the background over the whole window (bars included), taking
// turns with the bot so that every screen gets its share. Nothing may crash
// or trip the sanitizers, the game may never lock up (the screen or the
// picture changes at least once a minute of game time while input arrives),
// and the heap in use on the upgrade screen late in the run is within 10 %
// of what it was there after the first minute. GD_SOAK_MINUTES sets the game time (10 minutes by default,
// the full soak; 2 at the least).
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "e2e/flow_fixture.h"
#include "engine/screenshot.h"
#include "engine/texture_cache.h"

#ifdef GD_SANITIZE
// The sanitizer's own count of the heap in use (its allocator replaces malloc's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace flowtest {
namespace {

constexpr int kFps = 60;
constexpr int kBotTurn = 20 * kFps, kMonkeyTurn = 10 * kFps;
constexpr int kLookEvery = 5 * kFps;
constexpr int kLockUpFrames = 60 * kFps;
constexpr int kSettled = 2 * kFps;
// The monster library, about, help and the settings, as the README places them.
constexpr std::array<engine::Vec2, 4> kMenuTour{engine::Vec2{288, 156}, engine::Vec2{892, 312},
                                                engine::Vec2{265, 402}, engine::Vec2{97, 686}};

// The heap the game holds beyond the pictures the texture cache keeps for
// the screens to come: the cache fills up to its own budget as the soak
// meets more screens, which is no leak.
std::size_t heapInUse() {
  engine::TextureCache::instance().removeUnusedTextures();
#ifdef GD_SANITIZE
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

int soakMinutes() {
  const char* text = std::getenv("GD_SOAK_MINUTES");
  const int minutes = text ? std::atoi(text) : 10;
  return minutes >= 2 ? minutes : 2;
}

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Soak : public FlowTest {
 protected:
  // One random gesture; returns the frames to wait before the next.
  int monkeyAct() {
    std::uniform_real_distribution<float> x(-40, 1064), y(-40, 808);
    std::uniform_int_distribution<int> pick(0, 99), gap(3, 20), hold(10, 90);
    const engine::Vec2 at{x(random_), y(random_)};
    const int what = pick(random_);
    if (what < 55) {
      runner_->tap(at);
    } else if (what < 75) {
      const engine::Vec2 to{x(random_), y(random_)};
      runner_->touchDown(at);
      for (int i = 1; i <= 6; ++i) {
        runner_->step();
        runner_->touchMove(at + (to - at) * (i / 6.0f));
      }
      runner_->touchUp(to);
    } else if (what < 90) {
      runner_->touchDown(at);
      runner_->step(hold(random_));
      runner_->touchUp(at);
    } else if (what < 97) {
      runner_->keyRelease(engine::kKeyBack);
    } else {
      runner_->enterBackground();
      runner_->step(hold(random_));
      runner_->enterForeground();
    }
    return gap(random_);
  }

  std::mt19937 random_{20270103};
};

TEST_F(Soak, AMonkeyAndTheBotTakingTurnsNeverCrashOrLockUpOrLeak) {
  const int totalFrames = soakMinutes() * 60 * kFps;
  start();
  const std::filesystem::path look =
      std::filesystem::temp_directory_path() / ("gd_soak_" + std::to_string(::getpid()) + ".png");
  std::set<std::string> screens;
  std::string lastScreen, lastPicture;
  int lastChange = 0, monkeyWait = 0, nextLook = kLookEvery;
  std::size_t tour = 0;
  int menuFrames = 0, menuVisits = 0;
  std::size_t afterOneMinute = 0, atTheEnd = 0;
  int shopFrames = 0;
  const unsigned long long first = runner_->frames();
  for (int frame = 0; frame < totalFrames; frame = static_cast<int>(runner_->frames() - first)) {
    const bool monkeyTurn = frame % (kBotTurn + kMonkeyTurn) >= kBotTurn;
    // Every other visit to the menu, one of its side screens, which the bot
    // never opens itself (it leaves them with the back key).
    menuFrames = showing("MainMenuScreen") ? menuFrames + 1 : 0;
    if (menuFrames == 1) ++menuVisits;
    if (menuFrames == 60 && menuVisits % 2 == 1) runner_->tap(kMenuTour[tour++ % kMenuTour.size()]);
    if (monkeyTurn) {
      if (monkeyWait-- <= 0) monkeyWait = monkeyAct();
      runner_->step();
    } else {
      playFrame();
    }

    const std::string screen = RunReport::screenOf(running());
    if (!screen.empty()) screens.insert(screen);
    if (LevelCompleteScreen::getInstance()) screens.insert("LevelCompleteScreen");
    if (GameOverScreen::getInstance()) screens.insert("GameOverScreen");
    if (PauseScreen::getInstance() && PauseScreen::getInstance()->isVisible()) screens.insert("PauseScreen");
    if (PopupScreen::getInstance()) screens.insert("PopupScreen");
    if (screen != lastScreen) {
      lastScreen = screen;
      lastChange = frame;
    }
    if (frame >= nextLook) {
      nextLook = frame + kLookEvery;
      shoot(look.string());
      std::string picture = bytesOf(look);
      if (picture != lastPicture) {
        lastPicture = std::move(picture);
        lastChange = frame;
      }
    }
    ASSERT_LT(frame - lastChange, kLockUpFrames)
        << "nothing changed for a minute on \"" << screen << "\" at frame " << frame
        << (dynamic_cast<engine::TransitionScene*>(running()) ? ", in a fade" : "");
    // Like is compared with like: the heap on the upgrade screen, which
    // looks the same before every level, once it has settled; never in the
    // middle of a change of screen, nor in a battle, whose pictures depend on
    // the level.
    shopFrames = screen == "UpgradeScreen" ? shopFrames + 1 : 0;
    if (shopFrames == kSettled) {
      if (!afterOneMinute && frame >= 60 * kFps) afterOneMinute = heapInUse();
      if (frame >= totalFrames / 2) atTheEnd = heapInUse();
    }
  }
  std::filesystem::remove(look);
  std::string seen;
  for (const std::string& s : screens) seen += s + " ";
  std::printf(
      "soak: %d min of game time; heap on the upgrade screen %zu KB after 1 min, %zu KB late; screens %s\n",
      soakMinutes(), afterOneMinute / 1024, atTheEnd / 1024, seen.c_str());
  ASSERT_GT(afterOneMinute, 0u) << "the upgrade screen never came up after the first minute";
  ASSERT_GT(atTheEnd, 0u) << "the upgrade screen never came up in the second half";
  EXPECT_LE(static_cast<double>(atTheEnd), 1.1 * static_cast<double>(afterOneMinute));
  for (const char* screen : {"MainMenuScreen", "SelectLevelScreen", "UpgradeScreen", "MainGameScreen",
                             "LevelCompleteScreen", "PauseScreen"})
    EXPECT_TRUE(screens.count(screen)) << screen << " never came up; seen: " << seen;
}

}  // namespace
}  // namespace flowtest
