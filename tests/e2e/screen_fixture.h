#pragma once
// The real game in the headless backend: a fresh progress store, the
// generated asset root, recording audio, an off-screen renderer and a host
// the test controls. Taps are aimed at nodes found by tag.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GamePlaySupport.h"
#include "app/PlatformHost.h"
#include "app/SoundManager.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/menu_item.h"
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/screenshot.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/NextVersionScreen.h"
#include "screens/PopupScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/SplashScreen.h"
#include "support/log_capture.h"
#include "support/scene_query.h"
#include "support/temp_dir.h"

namespace screentest {

// A host whose connectivity and advertisements the test sets. Showing an
// advertisement grants `grant` cash a while later through the host's
// inbound path, as the desktop build's simulated advertisements do.
class TestHost : public PlatformHost {
 public:
  bool online = true;
  bool adReady = true;
  int grant = 50;
  float adSeconds = 2.0f;
  int adsShown = 0, adsRequested = 0, endRequests = 0;
  std::vector<std::string> links;

  ~TestHost() override {
    if (auto* director = engine::Director::existing()) director->getScheduler()->unschedule("ad", this);
  }
  bool goToLinks(const std::string& url) override {
    links.push_back(url);
    return true;
  }
  bool displayInterstitial() override {
    ++adsShown;
    const int amount = grant;
    engine::Director::instance().getScheduler()->schedule([amount](float) { onGiveFreeCash(amount); }, this,
                                                          0, 0, adSeconds, false, "ad");
    return true;
  }
  bool loadInterstitial() override {
    ++adsRequested;
    return true;
  }
  std::optional<bool> checkInternetConnection() override { return online; }
  std::optional<bool> checkAdLoaded() override { return adReady; }
  bool destroyGame() override {
    ++endRequests;
    return true;
  }
  std::optional<std::string> getVersionName() override { return std::string("1.2.3"); }
};

using testsupport::centreOf;
using testsupport::findByTag;

inline std::filesystem::path screenshotDir() {
  auto dir = std::filesystem::path(GD_TEST_ASSET_ROOT).parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    storeDir_ = std::make_unique<testsupport::TempDir>("gd-screens");
    log_ = std::make_unique<testsupport::LogCapture>();
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::KeyValueStore::instance().open(storeDir_->string());
    engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
    auto host = std::make_unique<TestHost>();
    host_ = host.get();
    setPlatformHost(std::move(host));
    renderer_ = engine::createOffscreenRenderer(AppDelegate::kDesignSize);
    engine::Director::instance().setRenderer(renderer_.get());
    runner_ = std::make_unique<engine::HeadlessRunner>(app_);
  }

  void TearDown() override {
    EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
    if (auto* s = PopupScreen::getInstance()) s->destroy();
    if (auto* s = MainMenuScreen::getInstance()) s->destroy();
    if (auto* s = SplashScreen::getInstance()) s->destroy();
    if (auto* s = LoadingScreen::getInstance()) s->destroy();
    if (auto* s = NextVersionScreen::getInstance()) s->destroy();
    for (int id :
         {kScreenUpgrade, kScreenMainGame, kScreenSelectLevel, kScreenCollection, kScreenHelp, kScreenAbout})
      ScreenFlow::setRoute(id, {});
    runner_.reset();
    SoundManager::shareInstance()->stopSoundBackground();
    engine::Director::instance().reset();
    setPlatformHost(nullptr);
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
    log_.reset();
    storeDir_.reset();
  }

  engine::RecordingAudio& audio() { return *engine::Audio::instance().recording(); }
  engine::Scene* running() { return engine::Director::instance().getRunningScene(); }

  void start() { ASSERT_TRUE(runner_->start()); }
  // Starts the game, then leaves the splash for an empty scene to build screens on.
  void startOnEmptyScene() {
    start();
    SplashScreen::getInstance()->destroy();
    engine::Director::instance().replaceScene(engine::Scene::create());
    runner_->step();
  }
  // Starts the game and waits until the main menu is shown, past its fade.
  void startAtMainMenu() {
    start();
    ASSERT_TRUE(runner_->runUntil(
        [] { return MainMenuScreen::getInstance() && MainMenuScreen::getInstance()->isRunning(); }, 300));
    runner_->step(12);
  }
  bool waitFor(const std::function<bool()>& done, float seconds) {
    return runner_->runUntil(done, static_cast<int>(seconds * 60) + 1);
  }
  void waitSeconds(float seconds) { runner_->step(static_cast<int>(seconds * 60 + 0.5f)); }

  // Taps the node with `tag` under `root` (the running scene by default).
  void tapTag(int tag, engine::Node* root = nullptr) {
    engine::Node* node = findByTag(root ? root : running(), tag);
    ASSERT_NE(node, nullptr) << "no node tagged " << tag;
    runner_->tap(centreOf(node));
  }
  // Taps the button tagged `tag`, then activates it once more before the
  // frame's pool lets the tapped screen go, as a second event delivered in
  // the same frame would.
  void doubleTap(int tag) {
    auto* item = dynamic_cast<engine::MenuItem*>(findByTag(running(), tag));
    ASSERT_NE(item, nullptr) << "no button tagged " << tag;
    item->retain();
    runner_->tap(centreOf(item));
    item->activate();
    item->release();
  }
  // The length of the cross-fade the last change of screen started, or 0
  // when the change cut straight to the next scene.
  float fadeUnderWay() {
    for (int frame = 0; frame < 3; ++frame) {
      if (auto* fade = dynamic_cast<engine::TransitionCrossFade*>(running())) return fade->getDuration();
      runner_->step();
    }
    return 0;
  }
  bool waitForFadeEnd() {
    return waitFor([this] { return dynamic_cast<engine::TransitionScene*>(running()) == nullptr; }, 4);
  }
  // A picture of the open popup once its board has dropped in and settled.
  void popupScreenshot(const std::string& name) {
    auto* popup = PopupScreen::getInstance();
    ASSERT_NE(popup, nullptr) << name;
    ASSERT_TRUE(waitFor([popup] { return popup->getBoard()->getNumberOfRunningActions() == 0; },
                        PopupScreen::kDropTime + 0.1f))
        << name;
    EXPECT_NEAR(popup->getBoard()->getPositionY(), running()->getContentSize().height / 2, 0.5) << name;
    screenshot(name);
  }
  int effectCount(const std::string& name) { return audio().effectCount(name); }
  void screenshot(const std::string& name) {
    runner_->step();
    EXPECT_TRUE(engine::saveScreenshot((screenshotDir() / name).string())) << name;
  }

  AppDelegate app_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
  TestHost* host_ = nullptr;
  std::unique_ptr<testsupport::TempDir> storeDir_;
  std::unique_ptr<testsupport::LogCapture> log_;
};

}  // namespace screentest
