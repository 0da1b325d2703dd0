/*
 * Builds and runs the main menu. init() starts the music, adds the picture from the background up,
 * registers for free cash callbacks and starts a repeating offer check. The way out is either
 * clickStart(), which goes to level selection through the loading screen, or leaveTo() for help,
 * about and the library; both destroy this screen before the next scene is built. The sound and
 * music switches turn out from the settings button and take their pictures from the flags in
 * DataWareHouse. Many parts are optional: a picture that cannot be created leaves its member null,
 * and later code checks for that.
 */
#include "screens/MainMenuScreen.h"

#include <cstdlib>

#include "app/FreeCash.h"
#include "app/Native.h"
#include "app/RandomSource.h"
#include "app/SoundManager.h"
#include "data/DataWareHouse.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/event_dispatcher.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "screens/LoadingScreen.h"
#include "screens/PopupScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"

namespace {

constexpr const char* kButtonSound = "button_6.wav";
constexpr const char* kSoundSheet = "soundBatchNode.plist";
constexpr const char* kProcessingSheet = "processingBatchNode.plist";
constexpr const char* kMenuWorkerFile = "WorkerMenu.ExportJson";
constexpr const char* kWorker = "WorkerMenu";
constexpr const char* kMenuIdleMovements[] = {"wink", "dap bua", "quay tay"};
constexpr const char* kMusicOn = "music button 01.png";
constexpr const char* kMusicOff = "music button 02.png";
constexpr const char* kSoundOn = "sound button 01.png";
constexpr const char* kSoundOff = "sound button 02.png";

// The grass lies above the button menu, which is added at z 0, so the blades cover the buttons
// although they are added first.
constexpr int kZGrass = 3;
constexpr int kZLamp = 1;
constexpr int kZVersion = 6;
constexpr int kZProcessing = 6;
constexpr uint8_t kProcessingAlpha = 150;
constexpr int kProcessingFrames = 13;
constexpr float kProcessingFrameTime = 0.1f;
// The switches fold in opposite directions; rotation 0 is the unfolded position of both.
constexpr float kFoldedSound = -90;
constexpr float kFoldedMusic = 90;

// Returns null and adds nothing when the picture cannot be created, so a caller that uses the
// result has to check it.
engine::Sprite* addSprite(engine::Node* parent, const char* file, engine::Vec2 position, int z = 0) {
  auto* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  parent->addChild(sprite, z);
  return sprite;
}

// Makes a new sprite on each call, because a node can have only one parent and a menu item needs
// its own for each state.
engine::Sprite* lookFromFrame(const std::string& frame) {
  return engine::Sprite::createWithSpriteFrameName(frame);
}

// The pressed look of a one-picture button: a tenth smaller, still centred.
void shrinkPressedLook(engine::MenuItemSprite* item) {
  engine::Node* pressed = item->getSelectedImage();
  if (!pressed) return;
  const engine::Size size = pressed->getContentSize();
  // A picture 200 wide is drawn 180 wide; moving it by 0.05 * 200 = 10 leaves the same margin of
  // 10 on both sides.
  pressed->setScale(0.9f);
  pressed->setPosition(0.05f * size.width, 0.05f * size.height);
}

}  // namespace

// The sheets are requested in the constructor because init() already creates sprites by frame
// name. releaseResources() removes the same two, so both lists have to stay in step.
MainMenuScreen::MainMenuScreen() { addSpriteSheets({kSoundSheet, kProcessingSheet}); }

MainMenuScreen::~MainMenuScreen() {
  // A screen torn down without destroy() must not stay the host's delegate.
  if (FreeCash::getFreeCashDelegate() == this) FreeCash::setFreeCashDelegate(nullptr);
}

// Turns fractions of the window into a point: in a window of 1000 by 500, fromCentre(0.2, -0.1) is
// (500 + 200, 250 - 50) = (700, 200).
engine::Vec2 MainMenuScreen::fromCentre(float fx, float fy) const {
  return {winSize_.width / 2 + fx * winSize_.width, winSize_.height / 2 + fy * winSize_.height};
}

bool MainMenuScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  auto* sound = SoundManager::shareInstance();
  sound->loadSoundEffect(kButtonSound);
  sound->playMusicMainMenu();

  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  keyListener_ = engine::EventListenerKeyboard::create();
  keyListener_->onKeyReleased = [this](int key, engine::Event*) {
    if (key == engine::kKeyBack) onBackKey();
  };
  dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);

  addSprite(this, "backgrondmainmenu.jpg", fromCentre(0, 0));
  buildWorker();
  buildDecorations();
  buildButtons();
  buildLamp();
  buildVersion();

  // Takes every touch while the in-house dialog is open, so nothing behind reacts.
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  // Must start disabled: it accepts and swallows each touch it gets, so when enabled it would keep
  // touches from what lies behind it.
  touchListener_->setEnabled(false);
  dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);

  createHourseAds();
  buildProcessingOverlay();
  // Registered only after the buttons and the overlay exist, so a callback cannot meet a
  // half-built menu.
  FreeCash::setFreeCashDelegate(this);
  // Has to follow buildLamp(), which creates both switches with their "on" picture whatever the
  // stored setting is.
  showSwitchStates();
  schedule([this](float dt) { updateAds(dt); }, kOfferCheckInterval, "updateAds");
  return true;
}

void MainMenuScreen::buildWorker() {
  engine::ArmatureDataManager::instance().addArmatureFileInfo(kMenuWorkerFile);
  worker_ = engine::Armature::create(kWorker);
  if (!worker_) return;
  worker_->setPosition(fromCentre(0.00312f, 0.05304f));
  addChild(worker_, 0, kTagWorker);
  // The first movement is fixed; the later ones are drawn at random. It is played without looping,
  // so that its end is reported and changAnimation() can start the next.
  worker_->getAnimation()->play("wink", -1, 0);
  worker_->getAnimation()->setMovementEventCallFunc(
      [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
        changAnimation(armature, type, movement);
      });
}

void MainMenuScreen::changAnimation(engine::Armature* armature, engine::MovementEventType type,
                                    const std::string&) {
  // Every movement also announces its start; only its end picks the next one,
  // so the worker never freezes after the first.
  if (type != engine::MovementEventType::Complete) return;
  // Taken off before the next movement begins; playRandomIdle() sets it again after its play()
  // call. Together they form an endless chain of idle movements.
  armature->getAnimation()->setMovementEventCallFunc(nullptr);
  playRandomIdle();
}

void MainMenuScreen::playRandomIdle() {
  if (!worker_) return;
  // Indexes the three movement names, so the 3 must change with that array. The same movement may
  // come up twice in a row.
  const int pick = static_cast<int>(RandomSource::shared().next(3));
  worker_->getAnimation()->play(kMenuIdleMovements[pick], -1, 0);
  worker_->getAnimation()->setMovementEventCallFunc(
      [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
        changAnimation(armature, type, movement);
      });
}

void MainMenuScreen::buildDecorations() {
  auto* logo = addSprite(this, "zombie logo.png", fromCentre(0.039528f, -0.093596f));
  if (logo) {
    // The sign is a child of the logo and placed in the logo's coordinates. For a logo of 400 by
    // 200 it lands at (200 - 240, 100 + 10) = (-40, 110), just past the logo's left edge. Without
    // the logo there is neither a sign nor a help button.
    const engine::Size logoSize = logo->getContentSize();
    auto* sign = addSprite(
        logo, "help 01.png",
        {logoSize.width / 2 - 0.6f * logoSize.width, logoSize.height / 2 + 0.05f * logoSize.height});
    if (sign) {
      const engine::Size signSize = sign->getContentSize();
      auto* help = createMenuItemNoFrame("help 02.png", [this](engine::Ref* s) { clickHelp(s); });
      signMenu_ = engine::Menu::create();
      if (help) {
        help->setTag(kTagHelp);
        help->setPosition(0.165005f * signSize.width, 0.40822f * signSize.height);
        signMenu_->addChild(help);
      }
      // With the menu at the sign's centre, the help button's position above is an offset from
      // that centre.
      signMenu_->setPosition(signSize.width / 2, signSize.height / 2);
      sign->addChild(signMenu_);
    }
  }
  addSprite(this, "about button_grass.png", fromCentre(0.369186f, -0.12f), kZGrass);
  addSprite(this, "library button_grass.png", fromCentre(-0.20487f, -0.283908f), kZGrass);
  addSprite(this, "play button_grass.png", fromCentre(0.218392f, -0.46018f), kZGrass);

  flare_ = addSprite(this, "flare cash.png", fromCentre(-0.413901f, -0.421182f));
  // Starts hidden but already turning: 10 degrees per half second, a full turn in 18 seconds.
  if (flare_) {
    flare_->setTag(kTagFlare);
    flare_->setVisible(false);
    flare_->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 10)));
  }
  // Swells to 1.2 and shrinks to 0.6 in 0.9 s each, a pulse of 1.8 seconds.
  if (auto* glow = addSprite(this, "anh sang den.png", fromCentre(-0.276627f, 0.355665f)))
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.9f, 1.2f), engine::ScaleTo::create(0.9f, 0.6f))));
}

void MainMenuScreen::buildButtons() {
  mainMenu_ = engine::Menu::create();
  // The menu's origin is the window's centre, so the offsets in the table below are fractions of
  // the window counted from there, as in fromCentre().
  mainMenu_->setPosition(fromCentre(0, 0));
  struct Button {
    const char* file;
    engine::Vec2 offset;
    int tag;
    void (MainMenuScreen::*click)(engine::Ref*);
  };
  const Button buttons[] = {
      {"about button.png", {0.371265f, -0.093596f}, kTagAbout, &MainMenuScreen::clickInfo},
      {"library button 01.png", {-0.21839f, -0.296387f}, kTagLibrary, &MainMenuScreen::clickCollection},
      {"play button.png", {0.213192f, -0.290147f}, kTagPlay, &MainMenuScreen::clickStart},
      {"free cash.png", {-0.418061f, -0.421182f}, kTagFreeCash, &MainMenuScreen::clickAds},
  };
  for (const Button& b : buttons) {
    // Copied out of the table because the callback runs long after this method returns, when the
    // local array and the reference b are gone.
    auto click = b.click;
    auto* item = createMenuItemNoFrame(b.file, [this, click](engine::Ref* s) { (this->*click)(s); });
    // A button that cannot be created is left out and the others still work.
    if (!item) continue;
    item->setTag(b.tag);
    item->setPosition(b.offset.x * winSize_.width, b.offset.y * winSize_.height);
    mainMenu_->addChild(item);
    if (b.tag == kTagFreeCash) freeCashButton_ = item;
  }
  // Hidden at first, like the flare behind it. The pulse between 1 and 1.05 runs from the start.
  if (freeCashButton_) {
    freeCashButton_->setVisible(false);
    freeCashButton_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 1))));
  }
  addChild(mainMenu_);
}

void MainMenuScreen::buildLamp() {
  auto* lamp = engine::Sprite::create("light.png");
  if (!lamp) return;
  const engine::Size lampSize = lamp->getContentSize();
  // Half its size in from the left and top edges puts the lamp exactly into the corner.
  lamp->setPosition(lampSize.width / 2, winSize_.height - lampSize.height / 2);
  addChild(lamp, kZLamp);

  sideMenu_ = engine::Menu::create();
  sideMenu_->setPosition(lampSize.width / 2, lampSize.height / 2);
  lamp->addChild(sideMenu_);
  settingButton_ = createMenuItemNoFrame("setting button.png", [this](engine::Ref* s) { clickSetting(s); });
  // Leaving here, or above without the lamp, leaves both switches null; showSwitchStates() and
  // clickSetting() allow for that.
  if (!settingButton_) return;
  const engine::Vec2 settingAt(-0.153922f * lampSize.width, 0.225512f * lampSize.height);
  const engine::Size settingSize = settingButton_->getContentSize();
  settingButton_->setTag(kTagSetting);
  settingButton_->setPosition(settingAt);

  // Both switches use the "off" picture as their pressed look, whatever their state; only the
  // normal picture is changed later.
  soundSwitch_ = createMenuItemWithFrame(kSoundOn, kSoundOff, [this](engine::Ref* s) { clickSound(s); });
  musicSwitch_ = createMenuItemWithFrame(kMusicOn, kMusicOff, [this](engine::Ref* s) { clickMusic(s); });
  struct Hanging {
    engine::MenuItemSprite* item;
    engine::Vec2 offset, anchor;
    float folded;
    int tag;
  };
  const Hanging switches[] = {
      {soundSwitch_, {-0.123462f, -0.299506f}, {0.45f, 0.89f}, kFoldedSound, kTagSound},
      {musicSwitch_, {0.282955f, -0.256719f}, {0.55f, 1}, kFoldedMusic, kTagMusic},
  };
  for (const Hanging& h : switches) {
    if (!h.item) continue;
    h.item->setTag(h.tag);
    // The anchors lie at or near the top edge, so the switches swing about their upper end as if
    // hung there, and do not spin about their middle.
    h.item->setAnchorPoint(h.anchor);
    // Offsets are fractions of the settings button's size, counted from its position: for a button
    // of 100 by 100 the sound switch hangs about 12 to the left and 30 below.
    h.item->setPosition(settingAt.x + h.offset.x * settingSize.width,
                        settingAt.y + h.offset.y * settingSize.height);
    h.item->setRotation(h.folded);
    h.item->setVisible(false);
    sideMenu_->addChild(h.item);
  }
  // Added last so that it sits over the folded switches.
  sideMenu_->addChild(settingButton_);
}

void MainMenuScreen::buildVersion() {
  auto* version = engine::LabelBMFont::create(Native::getVersionName(), "fontStroke_44.fnt");
  const engine::Size size = version->getContentSize();
  // The label's centre is 0.6 of its size from the corner, so a tenth of its size stays free at
  // the edges: a label 200 wide ends 20 before the right edge.
  version->setPosition(winSize_.width - 0.6f * size.width, 0.6f * size.height);
  addChild(version, kZVersion, kTagVersion);
}

void MainMenuScreen::buildProcessingOverlay() {
  // Black at 150 of 255, so the menu still shows through dimly. It shares z 6 with the version
  // label and is added later, so it lies over it.
  processing_ = engine::LayerColor::create({0, 0, 0, kProcessingAlpha}, winSize_.width, winSize_.height);
  addChild(processing_, kZProcessing, kTagProcessing);
  processing_->setVisible(false);
  auto* animation = engine::Animation::create();
  for (int i = 1; i <= kProcessingFrames; ++i)
    animation->addSpriteFrameWithName("processLoading" + std::to_string(i) + ".png");
  animation->setDelayPerUnit(kProcessingFrameTime);
  // Without frames the overlay stays usable as a plain dark layer, and front() below is never
  // called on an empty list. With all 13 frames one round takes 1.3 seconds.
  if (animation->getFrames().empty()) return;
  auto* spinner = engine::Sprite::createWithSpriteFrame(animation->getFrames().front().spriteFrame);
  spinner->setPosition(fromCentre(0, 0));
  processing_->addChild(spinner);
  spinner->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

// The picture shows the state now in force, not what a tap would do.
void MainMenuScreen::showSwitchStates() {
  auto* data = DataWareHouse::shareInstance();
  if (musicSwitch_) musicSwitch_->setNormalImage(lookFromFrame(data->getIsMusicOff() ? kMusicOff : kMusicOn));
  if (soundSwitch_) soundSwitch_->setNormalImage(lookFromFrame(data->getIsSoundOff() ? kSoundOff : kSoundOn));
}

// Uses one picture for all three states and marks the pressed state by shrinking it.
engine::MenuItemSprite* MainMenuScreen::createMenuItemNoFrame(const std::string& file,
                                                              engine::MenuItem::Callback callback) {
  auto* item = engine::MenuItemSprite::create(engine::Sprite::create(file), engine::Sprite::create(file),
                                              engine::Sprite::create(file), std::move(callback));
  if (item) shrinkPressedLook(item);
  return item;
}

// With a picture of its own for the pressed state, nothing is shrunk here; the disabled state
// shares the pressed file.
engine::MenuItemSprite* MainMenuScreen::createMenuItemNoFrame(const std::string& file,
                                                              const std::string& pressedFile,
                                                              engine::MenuItem::Callback callback) {
  return engine::MenuItemSprite::create(engine::Sprite::create(file), engine::Sprite::create(pressedFile),
                                        engine::Sprite::create(pressedFile), std::move(callback));
}

engine::MenuItemSprite* MainMenuScreen::createMenuItemWithFrame(const std::string& frame,
                                                                const std::string& pressedFrame,
                                                                engine::MenuItem::Callback callback) {
  return engine::MenuItemSprite::create(lookFromFrame(frame), lookFromFrame(pressedFrame),
                                        lookFromFrame(pressedFrame), std::move(callback));
}

// The one-picture variant for sprite frames: the pressed look is the same frame, made smaller.
engine::MenuItemSprite* MainMenuScreen::createMenuItemWithFrame(const std::string& frame,
                                                                engine::MenuItem::Callback callback) {
  auto* item = engine::MenuItemSprite::create(lookFromFrame(frame), lookFromFrame(frame),
                                              lookFromFrame(frame), std::move(callback));
  if (item) shrinkPressedLook(item);
  return item;
}

// --- leaving ------------------------------------------------------------------

void MainMenuScreen::clickStart(engine::Ref*) {
  // A loading screen that already exists means the change is under way, so a second tap does
  // nothing.
  if (LoadingScreen::getInstance()) return;
  SoundManager::shareInstance()->playSoundEffect(kButtonSound);
  // The menu is given up before the loading screen is built, so nothing after this line may use a
  // member.
  destroy();
  ScreenFlow::replaceScene(LoadingScreen::scene(kScreenSelectLevel), 0.1f);
}

void MainMenuScreen::clickHelp(engine::Ref*) { leaveTo(kScreenHelp, 0.5f); }

void MainMenuScreen::clickInfo(engine::Ref*) { leaveTo(kScreenAbout, 0.1f); }

void MainMenuScreen::clickCollection(engine::Ref*) { leaveTo(kScreenCollection, 0.5f); }

// Without a route the menu stays as it is and no sound is played. A target that already exists
// means a repeated tap and is ignored. Both checks must come before destroy(), after which there
// is no menu to stay on. The id and the fade are passed by value, so they remain valid after it.
void MainMenuScreen::leaveTo(int screenId, float fade) {
  if (!ScreenFlow::hasRoute(screenId)) {
    ScreenFlow::scene(screenId);  // logs the missing route once
    return;
  }
  if (ScreenFlow::exists(screenId)) return;
  SoundManager::shareInstance()->playSoundEffect(kButtonSound);
  destroy();
  ScreenFlow::replaceScene(ScreenFlow::scene(screenId), fade);
}

void MainMenuScreen::releaseResources() {
  FreeCash::setFreeCashDelegate(nullptr);
  // A question still open went with the children; it must not outlive its asker.
  if (auto* popup = PopupScreen::getInstance(); popup && !popup->getParent()) popup->destroy();
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  // Takes back what the constructor and init() registered: the delegate, both listeners, the
  // sheets and the armature file.
  dispatcher->removeEventListener(keyListener_);
  dispatcher->removeEventListener(touchListener_);
  removeSpriteSheets({kSoundSheet, kProcessingSheet});
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(kMenuWorkerFile);
  // Comes last, after the sheets and the armature file that refer to textures have been removed.
  purgeTextureCache();
}

// --- settings -----------------------------------------------------------------

void MainMenuScreen::clickSetting(engine::Ref*) {
  if (!soundSwitch_ || !musicSwitch_) return;
  // A tap may come in the middle of a turn. Stopping the old actions also drops a pending hide
  // from an unfinished fold, which would otherwise make the switches vanish just after they unfold
  // again.
  soundSwitch_->stopAllActions();
  musicSwitch_->stopAllActions();
  auto hide = [this](engine::Node* node) { callBackToUnVisible(node); };
  if (switchesUnfolded_) {
    // Hiding is the second step of the sequence, so the switch stays visible until it has turned
    // all the way back.
    soundSwitch_->runAction(engine::Sequence::create(engine::RotateTo::create(kSwitchTurnTime, kFoldedSound),
                                                     engine::CallFuncN::create(hide)));
    musicSwitch_->runAction(engine::Sequence::create(engine::RotateTo::create(kSwitchTurnTime, kFoldedMusic),
                                                     engine::CallFuncN::create(hide)));
  } else {
    for (auto* item : {soundSwitch_, musicSwitch_}) {
      // Shown before the turn starts, as the fold left both hidden.
      item->setVisible(true);
      item->runAction(engine::RotateTo::create(kSwitchTurnTime, 0));
    }
  }
  // Changes at once, not when the turn ends, so it names the position the switches are heading for
  // and a quick second tap reverses them.
  switchesUnfolded_ = !switchesUnfolded_;
}

void MainMenuScreen::callBackToUnVisible(engine::Node* sender) { sender->setVisible(false); }

void MainMenuScreen::clickMusic(engine::Ref*) {
  auto* data = DataWareHouse::shareInstance();
  auto* sound = SoundManager::shareInstance();
  if (data->getIsMusicOff()) {
    musicSwitch_->setNormalImage(lookFromFrame(kMusicOn));
    // The flag is cleared before the music is asked for, so the request already finds music
    // switched on.
    data->setIsMusicOff(false);
    sound->playSoundEffect(kButtonSound);
    sound->playMusicMainMenu();
  } else {
    musicSwitch_->setNormalImage(lookFromFrame(kMusicOff));
    data->setIsMusicOff(true);
    // The music is paused and stopped first, then the click is played, so stopping the background
    // comes before the new sound.
    sound->pauseBackgroundSound();
    sound->stopSoundBackground();
    sound->playSoundEffect(kButtonSound);
  }
}

void MainMenuScreen::clickSound(engine::Ref*) {
  auto* data = DataWareHouse::shareInstance();
  auto* sound = SoundManager::shareInstance();
  if (data->getIsSoundOff()) {
    soundSwitch_->setNormalImage(lookFromFrame(kSoundOn));
    // Cleared before the click plays, the reverse of the branch below, so the tap is played while
    // sound is on in both directions.
    data->setIsSoundOff(false);
    sound->playSoundEffect(kButtonSound);
  } else {
    soundSwitch_->setNormalImage(lookFromFrame(kSoundOff));
    // The click is still heard: it plays before sound goes off.
    sound->playSoundEffect(kButtonSound);
    data->setIsSoundOff(true);
  }
}
