#pragma once
// The real game in the headless backend: a fresh progress store, the
// generated asset root, recording audio, an off-screen renderer and a host
// the test controls. Taps are aimed at nodes found by tag.

#include <gtest/gtest.h>
#include <stdlib.h>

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
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/screenshot.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/NextVersionScreen.h"
#include "screens/PopupScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/SplashScreen.h"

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

inline engine::Node* findByTag(engine::Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  for (engine::Node* child : root->getChildren())
    if (engine::Node* found = findByTag(child, tag)) return found;
  return nullptr;
}

inline engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

inline std::filesystem::path screenshotDir() {
  auto dir = std::filesystem::path(GD_TEST_ASSET_ROOT).parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::instance().reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "gd-screens-XXXXXX").string();
    storeDir_ = mkdtemp(pattern.data());
    engine::resetDiagnostics();
    engine::setLogSink([this](engine::LogLevel, std::string_view subsystem, std::string_view message) {
      log_.push_back(std::string(subsystem) + ": " + std::string(message));
    });
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::KeyValueStore::instance().open(storeDir_.string());
    engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
    auto host = std::make_unique<TestHost>();
    host_ = host.get();
    setPlatformHost(std::move(host));
    renderer_ = engine::createOffscreenRenderer(AppDelegate::kDesignSize);
    engine::Director::instance().setRenderer(renderer_.get());
    runner_ = std::make_unique<engine::HeadlessRunner>(app_);
  }

  void TearDown() override {
    EXPECT_EQ(engine::missingAssetCount(), 0) << missingList();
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
    engine::setLogSink({});
    engine::resetDiagnostics();
    std::error_code ignored;
    std::filesystem::remove_all(storeDir_, ignored);
  }

  static std::string missingList() {
    std::string text;
    for (const auto& name : engine::missingAssets()) text += name + "\n";
    return text;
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
  int effectCount(const std::string& name) {
    int n = 0;
    for (const auto& play : audio().effectNames()) n += play == name;
    return n;
  }
  void screenshot(const std::string& name) {
    runner_->step();
    EXPECT_TRUE(engine::saveScreenshot((screenshotDir() / name).string())) << name;
  }

  AppDelegate app_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
  TestHost* host_ = nullptr;
  std::filesystem::path storeDir_;
  std::vector<std::string> log_;
};

}  // namespace screentest
