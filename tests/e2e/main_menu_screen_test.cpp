/*
 * Runs the game headless from its start and checks the splash, the main menu and the ways out of
 * it. A test brings up the menu, finds buttons in the running scene by tag, taps them and steps
 * frames at 60 to the second, then reads the screen singletons, the stored switches and the
 * recorded audio. StandIn takes the place of a routed button's target, so a test can count how
 * often the target is built. Routes have to be replaced after the game has started, because the
 * start registers its own.
 */
#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/menu_item.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "screen_fixture.h"

using namespace screentest;

namespace {

// A stand-in for a screen that lives elsewhere in the game, counting how often it is built.
struct StandIn {
  int built = 0;
  bool up = false;
  // Both functions hold a pointer to this object, so it must outlive the route. The first builds
  // an empty scene and counts it, the second tells whether the screen is up.
  ScreenFlow::Route route() {
    return {[this] {
              ++built;
              up = true;
              return engine::Scene::create();
            },
            [this] { return up; }};
  }
};

MainMenuScreen* shownMenu() { return MainMenuScreen::getInstance(); }

}  // namespace

TEST_F(ScreenTest, StartRunsTheSplashThenFadesToTheMainMenuWithItsMusic) {
  start();
  runner_->step(30);
  ASSERT_NE(SplashScreen::getInstance(), nullptr);
  EXPECT_EQ(MainMenuScreen::getInstance(), nullptr);
  screenshot("splash.png");

  // The limit of 2.5 s becomes int(2.5 * 60) + 1 = 151 frames; that the splash stood long enough
  // is checked separately below, from the frame count.
  ASSERT_TRUE(waitFor([] { return MainMenuScreen::getInstance() != nullptr; }, 2.5f));
  EXPECT_EQ(SplashScreen::getInstance(), nullptr);
  EXPECT_GE(runner_->frames(), static_cast<unsigned long long>(SplashScreen::kShowTime * 60));
  EXPECT_EQ(audio().music(), "Main menu 2.mp3");
  EXPECT_TRUE(audio().musicLoops());
  // The wait above ends as soon as the menu exists, which may be in the middle of the fade; twelve
  // more frames, 0.2 s, carry the scene past it.
  runner_->step(12);
  EXPECT_EQ(findByTag(running(), MainMenuScreen::kTagFreeCash)->isVisible(), false);
  screenshot("main_menu_folded.png");
}

TEST_F(ScreenTest, SettingButtonUnfoldsAndFoldsTheSwitches) {
  startAtMainMenu();
  // The two pointers are kept through the whole test, as folding hides and turns the switches
  // rather than removing them.
  auto* sound = findByTag(running(), MainMenuScreen::kTagSound);
  auto* music = findByTag(running(), MainMenuScreen::kTagMusic);
  ASSERT_TRUE(sound && music);
  EXPECT_FALSE(sound->isVisible());

  tapTag(MainMenuScreen::kTagSetting);
  // The extra 0.1 s is six frames of margin, so the angles are read after the turn has ended and
  // can be compared with exact values.
  waitSeconds(MainMenuScreen::kSwitchTurnTime + 0.1f);
  EXPECT_TRUE(shownMenu()->getSwitchesUnfolded());
  EXPECT_TRUE(sound->isVisible() && music->isVisible());
  EXPECT_FLOAT_EQ(sound->getRotation(), 0);
  EXPECT_FLOAT_EQ(music->getRotation(), 0);
  // The picture sizes decide the layout: the switches hang apart, and their
  // middles, where a finger lands, are clear of the setting button.
  const engine::Rect setting = findByTag(running(), MainMenuScreen::kTagSetting)->getBoundingBox();
  EXPECT_FALSE(sound->getBoundingBox().intersectsRect(music->getBoundingBox()));
  for (auto* item : {sound, music}) {
    const engine::Rect box = item->getBoundingBox();
    EXPECT_FALSE(setting.containsPoint({box.midX(), box.midY()})) << item->getTag();
  }
  screenshot("main_menu_unfolded.png");

  tapTag(MainMenuScreen::kTagSetting);
  waitSeconds(MainMenuScreen::kSwitchTurnTime + 0.1f);
  EXPECT_FALSE(sound->isVisible() || music->isVisible());
  // Folded, the two rest a quarter turn away in opposite directions.
  EXPECT_FLOAT_EQ(sound->getRotation(), -90);
  EXPECT_FLOAT_EQ(music->getRotation(), 90);
}

TEST_F(ScreenTest, MusicSwitchStopsAndRestartsTheMenuTune) {
  startAtMainMenu();
  tapTag(MainMenuScreen::kTagSetting);
  waitSeconds(0.6f);
  // The counter already includes the menu's first tune, so the check further down compares against
  // this value plus one.
  const int startsBefore = audio().musicStarts();

  tapTag(MainMenuScreen::kTagMusic);
  EXPECT_TRUE(DataWareHouse::shareInstance()->getIsMusicOff());
  EXPECT_EQ(audio().music(), "");
  EXPECT_EQ(effectCount("button_6.wav"), 1);

  tapTag(MainMenuScreen::kTagMusic);
  EXPECT_FALSE(DataWareHouse::shareInstance()->getIsMusicOff());
  EXPECT_EQ(audio().music(), "Main menu 2.mp3");
  EXPECT_EQ(audio().musicStarts(), startsBefore + 1);  // from the beginning, not resumed
  EXPECT_EQ(effectCount("button_6.wav"), 2);
}

TEST_F(ScreenTest, SoundSwitchClicksOnTheWayOffAndAfterComingBack) {
  startAtMainMenu();
  tapTag(MainMenuScreen::kTagSetting);
  waitSeconds(0.6f);
  audio().clearHistory();

  tapTag(MainMenuScreen::kTagSound);
  EXPECT_TRUE(DataWareHouse::shareInstance()->getIsSoundOff());
  EXPECT_EQ(effectCount("button_6.wav"), 1);
  screenshot("main_menu_sound_off.png");
  tapTag(MainMenuScreen::kTagSetting);  // silent now
  EXPECT_EQ(effectCount("button_6.wav"), 1);
  waitSeconds(0.6f);
  // The tap before folded the switches away, so they have to be unfolded again before the sound
  // switch can be tapped.
  tapTag(MainMenuScreen::kTagSetting);
  waitSeconds(0.6f);
  tapTag(MainMenuScreen::kTagSound);
  EXPECT_FALSE(DataWareHouse::shareInstance()->getIsSoundOff());
  // One click from switching off and one from switching on; the two taps on the setting button in
  // between added none.
  EXPECT_EQ(effectCount("button_6.wav"), 2);
}

TEST_F(ScreenTest, StoredSwitchesShowTheirOffLooksAndKeepTheMenuSilent) {
  // The flags go into the store before the start, since the game has to find them there when it
  // comes up; SetUp has already opened a fresh store.
  engine::KeyValueStore::instance().setBool("isMusicOff", true);
  engine::KeyValueStore::instance().setBool("isSoundOff", true);
  startAtMainMenu();
  EXPECT_EQ(audio().music(), "");
  // Zero starts is stricter than an empty current tune: it also rules out a tune that was begun
  // and then stopped.
  EXPECT_EQ(audio().musicStarts(), 0);
  for (int tag : {MainMenuScreen::kTagMusic, MainMenuScreen::kTagSound}) {
    auto* item = static_cast<engine::MenuItemSprite*>(findByTag(running(), tag));
    auto* look = static_cast<engine::Sprite*>(item->getNormalImage());
    const char* off = tag == MainMenuScreen::kTagMusic ? "music button 02.png" : "sound button 02.png";
    EXPECT_TRUE(look->isFrameDisplayed(engine::SpriteFrameCache::instance().getSpriteFrameByName(off)))
        << off;
  }
}

TEST_F(ScreenTest, PlayLeavesThroughTheLoadingScreenOnceForADoubleTap) {
  startAtMainMenu();
  audio().clearHistory();
  // The second activation arrives after the first has already left the menu; the single click
  // counted below shows that it had no effect.
  doubleTap(MainMenuScreen::kTagPlay);
  EXPECT_EQ(MainMenuScreen::getInstance(), nullptr);
  ASSERT_NE(LoadingScreen::getInstance(), nullptr);
  EXPECT_EQ(LoadingScreen::getInstance()->getDestination(), kScreenSelectLevel);
  EXPECT_EQ(effectCount("button_6.wav"), 1);
  // The menu took its sheets and its worker's data with it.
  EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSpriteFrame("sound button 01.png"));
  EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSpriteFrame("processLoading1.png"));
  EXPECT_FALSE(engine::ArmatureDataManager::instance().isFileLoaded("WorkerMenu.ExportJson"));
}

TEST_F(ScreenTest, WorkerKeepsPlayingIdleMovementsOneAfterAnother) {
  startAtMainMenu();
  auto* worker = static_cast<engine::Armature*>(findByTag(running(), MainMenuScreen::kTagWorker));
  ASSERT_NE(worker, nullptr);
  int restarts = 0, lastFrame = 0;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    runner_->step();
    auto* animation = worker->getAnimation();
    // Checked after each frame, so even a gap of one frame between two movements fails.
    ASSERT_TRUE(animation->isPlaying()) << "idle after " << frame << " frames";
    const std::string& movement = animation->getCurrentMovementID();
    EXPECT_TRUE(movement == "wink" || movement == "dap bua" || movement == "quay tay") << movement;
    // A frame index lower than the one before means that a movement has begun again: a step from
    // 40 to 0 adds one. The first movement is not counted, as lastFrame starts at 0.
    restarts += animation->getCurrentFrameIndex() < lastFrame;
    lastFrame = animation->getCurrentFrameIndex();
  }
  EXPECT_GE(restarts, 2);
}

TEST_F(ScreenTest, HelpAboutAndLibraryLeadToTheirRoutedScreensOnce) {
  struct Case {
    int tag, screen;
  };
  for (Case c : {Case{MainMenuScreen::kTagHelp, kScreenHelp}, Case{MainMenuScreen::kTagAbout, kScreenAbout},
                 Case{MainMenuScreen::kTagLibrary, kScreenCollection}}) {
    SCOPED_TRACE(c.tag);
    StandIn target;
    // A runner that has stepped no frame marks the first case. The game is started once, and later
    // cases put a new menu scene in place.
    if (runner_->frames() == 0) {
      startAtMainMenu();
    } else {
      engine::Director::instance().replaceScene(MainMenuScreen::scene());
      runner_->step(2);
    }
    // After the start, which registers the real routes.
    ScreenFlow::setRoute(c.screen, target.route());
    audio().clearHistory();
    doubleTap(c.tag);
    runner_->step(40);
    EXPECT_EQ(target.built, 1);
    EXPECT_EQ(MainMenuScreen::getInstance(), nullptr);
    EXPECT_EQ(effectCount("button_6.wav"), 1);
    // Takes the route away before target is destroyed at the end of this pass, as the route's
    // functions point to it.
    ScreenFlow::setRoute(c.screen, {});
  }
}

TEST_F(ScreenTest, ButtonOfAnUnroutedScreenKeepsTheMenu) {
  startAtMainMenu();
  // An empty route in place of the registered one leaves the button without a target; the tap must
  // then neither leave the menu nor click.
  ScreenFlow::setRoute(kScreenHelp, {});
  tapTag(MainMenuScreen::kTagHelp);
  runner_->step(2);
  EXPECT_NE(MainMenuScreen::getInstance(), nullptr);
  EXPECT_EQ(effectCount("button_6.wav"), 0);
}

// A one-picture button shows itself pressed a tenth smaller, on the same centre.
TEST_F(ScreenTest, OnePictureButtonsLookATenthSmallerAroundTheirCentreWhenPressed) {
  startAtMainMenu();
  for (int tag : {MainMenuScreen::kTagPlay, MainMenuScreen::kTagAbout, MainMenuScreen::kTagLibrary,
                  MainMenuScreen::kTagFreeCash, MainMenuScreen::kTagHelp, MainMenuScreen::kTagSetting}) {
    SCOPED_TRACE(tag);
    auto* item = static_cast<engine::MenuItemSprite*>(findByTag(running(), tag));
    ASSERT_NE(item, nullptr);
    const engine::Rect normal = item->getNormalImage()->getBoundingBox();
    const engine::Rect pressed = item->getSelectedImage()->getBoundingBox();
    // For a picture 100 wide the pressed one is 90 wide, and the equal centres below leave 5 free
    // on each side. The tolerance absorbs float rounding.
    EXPECT_NEAR(pressed.size.width, 0.9f * normal.size.width, 1e-3);
    EXPECT_NEAR(pressed.size.height, 0.9f * normal.size.height, 1e-3);
    EXPECT_NEAR(pressed.midX(), normal.midX(), 1e-3);
    EXPECT_NEAR(pressed.midY(), normal.midY(), 1e-3);
  }
}
