/*
 * Builds the board shown while a battle is paused and carries out its buttons. The constructor
 * loads the sprite sheet, init lays out a column of four buttons with two switches below it, and
 * onEnter runs the board's move. Resume hides the layer and lets the battle go on; home and retry
 * destroy this screen and the battle before they replace the scene. The switches keep their state
 * in DataWareHouse, and their pictures are derived from it. The battle is looked up anew on each
 * click that needs it, because there may be none.
 */
#include "screens/PauseScreen.h"

#include "app/SoundManager.h"
#include "battle/MainGameScreen.h"
#include "data/DataWareHouse.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "screens/LoadingScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"

namespace {

constexpr const char* kPauseSheet = "soundBatchNodePS.plist";
constexpr const char* kPauseButtonSound = "button_6.wav";
constexpr const char* kPauseMusicOn = "music button ps 01.png";
constexpr const char* kPauseMusicOff = "music button ps_off.png";
constexpr const char* kPauseSoundOn = "sound button ps 01.png";
constexpr const char* kPauseSoundOff = "sound button ps_off.png";

engine::Sprite* frame(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// The four column buttons pass their normal picture as the disabled one too, so switching them off
// does not change their look.
engine::MenuItemSprite* item(const char* normal, const char* pressed, const char* disabled,
                             engine::MenuItem::Callback callback) {
  return engine::MenuItemSprite::create(frame(normal), frame(pressed), frame(disabled), std::move(callback));
}

}  // namespace

// The sheet has to be loaded before init, which builds its sprites from the frames by name.
PauseScreen::PauseScreen() { addSpriteSheets({kPauseSheet}); }

bool PauseScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  addChild(engine::LayerColor::create({0, 0, 0, 150}), 0);
  board_ = frame("pause_board.png");
  // An empty sprite stands in for a missing picture, so the code below can use board_ without a
  // check.
  if (!board_) board_ = engine::Sprite::create();
  board_->setPosition(winSize_.width / 2, winSize_.height / 2);
  addChild(board_, 1);
  menu_ = engine::Menu::create();
  menu_->setPosition(0, 0);
  addChild(menu_, 6);

  resume_ =
      item("resume_00.png", "resume_01.png", "resume_00.png", [this](engine::Ref* s) { clickResum(s); });
  home_ = item("home_00.png", "home_01.png", "home_00.png", [this](engine::Ref* s) { clickHome(s); });
  retry_ = item("retry_00.png", "retry_01.png", "retry_00.png", [this](engine::Ref* s) { clickRetry(s); });
  collections_ = item("collections_00.png", "collections_01.png", "collections_00.png",
                      [this](engine::Ref* s) { clickCollections(s); });
  // One column at the board's centre, from 0.73 of its height down. The
  // board is at the window centre, so its coordinates are the menu's plus
  // the board's lower-left corner.
  const engine::Size bs = board_->getContentSize();
  const engine::Vec2 corner{winSize_.width / 2 - bs.width / 2, winSize_.height / 2 - bs.height / 2};
  // With a window 800 high and a board 600 high, the corner is at 100 and the first button at 100
  // + 438 = 538. If the first two buttons are 60 high, the second goes 30 + 20 + 30 lower, to
  // about 458.
  float y = corner.y + kFirstButtonY * bs.height;
  float previousHalf = 0;
  for (engine::MenuItemSprite* button : {resume_, home_, retry_, collections_}) {
    // A button that could not be created leaves no hole: y and previousHalf stay as they were for
    // the next one.
    if (!button) continue;
    const float half = button->getContentSize().height / 2;
    if (previousHalf > 0) y -= previousHalf + kButtonGap * bs.height + half;
    button->setPosition(winSize_.width / 2, y);
    menu_->addChild(button);
    previousHalf = half;
  }
  // One gap below the lower edge of the last button placed; the switches hang from here.
  const float top = y - previousHalf - kButtonGap * bs.height;

  switchMenu_ = engine::Menu::create();
  switchMenu_->setPosition(0, 0);
  addChild(switchMenu_, 6);
  musicSwitch_ =
      item(kPauseMusicOn, kPauseMusicOff, kPauseMusicOff, [this](engine::Ref* s) { clickMusic(s); });
  soundSwitch_ =
      item(kPauseSoundOn, kPauseSoundOff, kPauseSoundOff, [this](engine::Ref* s) { clickSound(s); });
  if (musicSwitch_ && soundSwitch_) {
    // The two switches meet at the window's vertical centre line, music on the left. Both take
    // their height from the music switch.
    const float y = top - musicSwitch_->getContentSize().height / 2;
    musicSwitch_->setPosition(winSize_.width / 2 - musicSwitch_->getContentSize().width / 2, y);
    soundSwitch_->setPosition(winSize_.width / 2 + soundSwitch_->getContentSize().width / 2, y);
    switchMenu_->addChild(musicSwitch_);
    switchMenu_->addChild(soundSwitch_);
  }
  refreshSwitchLooks();
  return true;
}

void PauseScreen::onEnter() {
  Layer::onEnter();
  // Only the board moves. The menus are children of the layer, not of the board, so the buttons
  // stay where init put them.
  board_->runAction(engine::EaseElasticInOut::create(
      engine::MoveTo::create(kDropSeconds, {winSize_.width / 2, winSize_.height / 2}), kDropElasticPeriod));
}

// Picks both normal pictures from the stored settings, so it has to run after every change of a
// setting. Either switch may be null.
void PauseScreen::refreshSwitchLooks() {
  auto* data = DataWareHouse::shareInstance();
  if (musicSwitch_)
    musicSwitch_->setNormalImage(frame(data->getIsMusicOff() ? kPauseMusicOff : kPauseMusicOn));
  if (soundSwitch_)
    soundSwitch_->setNormalImage(frame(data->getIsSoundOff() ? kPauseSoundOff : kPauseSoundOn));
}

void PauseScreen::clickResum(engine::Ref*) {
  SoundManager::shareInstance()->playSoundEffect(kPauseButtonSound);
  // Resume goes off with the first click, so it has to be enabled again whenever the board is
  // shown anew.
  if (resume_) resume_->setEnabled(false);
  setVisible(false);
  auto& director = engine::Director::instance();
  if (MainGameScreen* battle = MainGameScreen::getInstance()) {
    const bool boardUp = battle->getIsShowingGameOver() || battle->getIsShowingLevelCompleted() ||
                         battle->getIsShowingNewWeapon() || battle->getIsShowingNewZoombie();
    // Here only the director runs again; resumScreen is not called, so the battle itself is not
    // told to go on.
    if (battle->getIsInterrupted() && boardUp) {
      // The board over the battle stays in charge of its pause.
      director.resume();
    } else if (!battle->getIsShowingNewZoombie()) {
      director.resume();
      battle->resumScreen();
    }
    // The defaults differ: without stored values the knife flag counts as off and the handgun flag
    // as on, so the battle's touch listener is enabled in that case too.
    auto& store = engine::KeyValueStore::instance();
    if (store.getInteger("IsTutorialUsingKnife", 0) != 0 ||
        store.getInteger("IsTutorialUsingHandgun", 1) != 0) {
      director.resume();
      battle->enableTouchListener(true);
    }
  } else {
    director.resume();
  }
}

void PauseScreen::clickHome(engine::Ref*) {
  engine::Director::instance().resume();
  SoundManager::shareInstance()->playSoundEffect(kPauseButtonSound);
  // With a main menu already present, the click does no more than resume the director and play the
  // sound.
  if (MainMenuScreen::getInstance()) return;
  // From here on the code uses no member of this object, only statics and other screens; keep it
  // so, since the screen has been given up.
  destroy();
  if (auto* battle = MainGameScreen::getInstance()) battle->destroy();
  ScreenFlow::replaceScene(MainMenuScreen::scene(), kLeaveFade);
}

// Retry leads to the loading screen for kScreenUpgrade, not straight back into the battle. A click
// on a screen that is no longer the shared instance is ignored.
void PauseScreen::clickRetry(engine::Ref*) {
  if (s_Instance != this) return;
  SoundManager::shareInstance()->playSoundEffect(kPauseButtonSound);
  destroy();
  if (auto* battle = MainGameScreen::getInstance()) battle->destroy();
  // Resumed before the switch, so that the next scene does not start under a paused director.
  engine::Director::instance().resume();
  ScreenFlow::replaceScene(LoadingScreen::scene(kScreenUpgrade), kLeaveFade);
}

// Puts the library beside this layer, as a child of the same parent. Without a library or a
// parent, the battle's keypad and the menu stay as they are.
void PauseScreen::clickCollections(engine::Ref*) {
  SoundManager::shareInstance()->playSoundEffect(kPauseButtonSound);
  engine::Node* library = ScreenFlow::overlay(kScreenCollection);
  if (!library || !getParent()) return;
  if (auto* battle = MainGameScreen::getInstance()) battle->setKeypadEnabled(false);
  // Nothing in this class enables the menu again; that is left to users of getMenu. The switches
  // sit in a menu of their own and are not affected.
  menu_->setEnabled(false);
  getParent()->addChild(library, 6);
}

// Turning music off pauses it through SoundManager, while turning it on goes through the battle.
// Without a battle only the setting and the picture change.
void PauseScreen::clickMusic(engine::Ref*) {
  auto* data = DataWareHouse::shareInstance();
  if (data->getIsMusicOff()) {
    data->setIsMusicOff(false);
    if (auto* battle = MainGameScreen::getInstance()) battle->resumeBackgroundSound();
  } else {
    data->setIsMusicOff(true);
    SoundManager::shareInstance()->pauseBackgroundSound();
  }
  refreshSwitchLooks();
}

void PauseScreen::clickSound(engine::Ref*) {
  auto* data = DataWareHouse::shareInstance();
  data->setIsSoundOff(!data->getIsSoundOff());
  refreshSwitchLooks();
}

// Counterpart of the constructor: each sheet added there has to be removed here.
void PauseScreen::releaseResources() { removeSpriteSheets({kPauseSheet}); }
