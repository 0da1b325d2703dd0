// The battle scene: construction and the build 0.11 s later, the HUD and the
// battlefield, the per-frame update, pausing and interruption, the back key,
// the tear-down and what is written back to the player's progress on leaving.

#include "battle/MainGameScreen.h"

#include <string>

#include "app/Native.h"
#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleDebugDraw.h"
#include "battle/BattlePicture.h"
#include "battle/DataResourceManager.h"
#include "battle/GateLane.h"
#include "battle/Item.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "enemies/BoomNinja.h"
#include "enemies/BubblePoison.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/armature_data_manager.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/key_value_store.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "ui/MyMenu.h"
#include "weapons/WeaponItemAP.h"
#include "weapons/Wound.h"

// Set by shareInstance() and cleared by destroy() or the destructor; null means that no battle
// exists.
MainGameScreen* MainGameScreen::s_Instance = nullptr;

namespace {

constexpr const char* kUnlockSheet = "effect unlock weapon_default.plist";
constexpr const char* kLevelUpSheet = "Effect_Level_Up_default.plist";
constexpr float kEffectSeconds = 1.5f;
constexpr float kFirstLessonDelay = 12.5f;
// World and level indices start at 0, so boss level 5 is the sixth level and the stage label shows
// it as 6-1 in the first world.
constexpr int kLastWorld = 4;
constexpr int kBossLevel = 5;

DataUser& user() { return *DataUser::shareInstance(); }
DataWareHouse& data() { return *DataWareHouse::shareInstance(); }
engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
int currentWorld() { return store().getInteger("CurrentWorld"); }
int currentLevel() { return store().getInteger("CurrentLevelInWorld"); }
bool knifeLessonRunning() { return store().getInteger("IsTutorialUsingKnife") != 0; }

// Levels are stored from 0 and shown from 1 with two digits: 8 gives "Level 09" and 9 gives "Level
// 10".
std::string levelText(int level) { return (level > 8 ? "Level " : "Level 0") + std::to_string(level + 1); }

// A bar that grows from its left edge: the midpoint sits at x = 0 and the change rate acts on the
// width alone. Null when the timer cannot be made, so callers test the result.
engine::ProgressTimer* horizontalBar(std::string_view picture, float percentage) {
  auto* bar = engine::ProgressTimer::create(battlePicture(picture));
  if (!bar) return nullptr;
  bar->setType(engine::ProgressTimer::Type::Bar);
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(percentage);
  return bar;
}

engine::Vec2 centreOf(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return {size.width / 2, size.height / 2};
}

}  // namespace

// --- Creation and access ------------------------------------------------------

MainGameScreen::MainGameScreen() = default;

MainGameScreen::~MainGameScreen() {
  // After destroy() this object lingers until the pool drains, and a new battle may have
  // registered by then. The comparisons keep the old battle from clearing the new one's pointers.
  if (s_Instance == this) s_Instance = nullptr;
  if (BattleContext::getInstance() == this) BattleContext::setInstance(nullptr);
}

MainGameScreen* MainGameScreen::shareInstance() {
  if (s_Instance) return s_Instance;
  auto* screen = new MainGameScreen();
  // Published before init(), so code reached from init() that asks for the battle finds this one
  // instead of starting a second.
  s_Instance = screen;
  if (!screen->init()) {
    s_Instance = nullptr;
    // Drops the only reference of the failed screen; its destructor also withdraws the
    // BattleContext registration if init() had got that far.
    screen->release();
  }
  return s_Instance;
}

MainGameScreen* MainGameScreen::getInstance() { return s_Instance; }

engine::Scene* MainGameScreen::scene() {
  auto* scene = engine::Scene::create();
  // When the battle cannot be built, the caller still receives a scene, only an empty one.
  if (MainGameScreen* battle = shareInstance()) {
    scene->addChild(battle);
    battle->addPauseScreenTo(scene);
  }
  return scene;
}

bool MainGameScreen::init() {
  if (!Layer::init()) return false;
  BattleContext::setInstance(this);
  user().restoreBlood();
  loadLevelResources();
  SoundManager::shareInstance()->loadSoundMainGame();
  // Nothing visible exists until this delay has passed, and the per-frame update does not run
  // either, because createSprites() is what schedules it.
  scheduleOnce([this](float dt) { createSprites(dt); }, kBuildDelay, "createSprites");
  return true;
}

void MainGameScreen::loadLevelResources() {
  DataResourceManager& resources = *DataResourceManager::shareInstance();
  resources.loadResourceActionPhase();
  // The list is remembered so that releaseLevelResources() unloads the very kinds loaded here,
  // even if the current level in the store has changed by then.
  allMonsterTypesInLevel_ = data().getListTypeMonsterToLoad();
  for (TypeOfMonster kind : allMonsterTypesInLevel_) resources.loadResourceMonster(kind);
  AnimationManager& animations = *AnimationManager::sharedInstance();
  animations.loadAnimEffect(0, kUnlockSheet, "effecf unlock weapon", kEffectSeconds, false);
  animations.loadAnimEffect(0, kLevelUpSheet, "Effect_Level_Up", kEffectSeconds, false);
}

void MainGameScreen::releaseLevelResources() {
  AnimationManager& animations = *AnimationManager::sharedInstance();
  animations.removeAnimEffect(kUnlockSheet);
  animations.removeAnimEffect(kLevelUpSheet);
  animations.removeAnimationActionPhase();
  animations.removeAnimationUnknow();
  DataResourceManager& resources = *DataResourceManager::shareInstance();
  resources.removeResourceActionPhase();
  for (TypeOfMonster kind : allMonsterTypesInLevel_) resources.removeResourceMonster(kind);
}

void MainGameScreen::destroy() {
  // A second call finds the instance pointer cleared and stops here, so saving, releasing and
  // above all the autorelease at the end happen once.
  if (s_Instance != this) return;
  // Comes before saveProgress(), which writes the unlocked weapons; the other way round, weapons
  // unlocked here would miss this save.
  unlockNewWeapons();
  saveProgress();
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  if (touchListener_) dispatcher->removeEventListener(touchListener_);
  if (keyListener_) dispatcher->removeEventListener(keyListener_);
  // The nodes go before the animations, sheets and armatures they were built from are released.
  removeAllChildren();
  releaseLevelResources();
  // The parent's reference goes here. The one from creation still keeps the object alive for the
  // remaining steps, until the autorelease below gives it up.
  removeFromParent();
  monsters_.clear();
  cutMonsters_.clear();
  items_.clear();
  boomNinjas_.clear();
  bubblePoisons_.clear();
  weaponItems_.clear();
  newWeapons_.clear();
  // The whole texture cache is emptied, not just the battle's share, so the next screen has to
  // load its pictures again.
  engine::TextureCache::instance().removeAllTextures();
  engine::TextureCache::instance().removeUnusedTextures();
  engine::ArmatureDataManager::instance().removeAll();
  // Stops the scheduled calls and actions of this node. Their lambdas capture this, so none may
  // fire once the object is gone.
  cleanup();
  BattleContext::setInstance(nullptr);
  // Cleared at once rather than in the destructor, so shareInstance() can build a fresh battle
  // before the pool frees this one.
  s_Instance = nullptr;
  // Handlers of the battle's own boards call this: the object goes with the
  // frame's pool, not under the running handler.
  autorelease();
}

void MainGameScreen::onEnter() {
  Layer::onEnter();
  Native::hideBannerAdmob();
  user().setLauchedIntoTheFirstLevel(true);
}

void MainGameScreen::onExit() {
  // Saved here as well as in destroy(), so leaving the scene by another way still writes the
  // progress.
  saveProgress();
  SoundManager::shareInstance()->unloadSoundMainGame();
  Layer::onExit();
}

void MainGameScreen::saveProgress() {
  // Declared first so that its scope spans the setters below; it ends when the function returns.
  engine::KeyValueStore::SaveMoment moment;
  DataUser& progress = user();
  progress.setMoneyUserToData(progress.getCurMoneyMc());
  progress.setLevelUserToData(progress.getCurUserLevel());
  progress.setExpUserToData(progress.getCurUserExp());
  progress.setAmmoWeaponToData();
  progress.setUnlockWeaponToData();
  progress.setLevelWeaponToData();
}

// --- The build ------------------------------------------------------------------

void MainGameScreen::createSprites(float) {
  setKeypadEnabled(true);
  store().setInteger("Coin", 0);
  store().setInteger("LevelCombo", 0);
  lastKilledKind_ = kNoKind;
  // Must be set before the create functions below, which place their nodes by fractions of this
  // size.
  visibleSize_ = engine::Director::instance().getVisibleSize();
  typeOfWeapon_ = KNIFE;
  monsterOrderCounter_ = 0;
  groupDelayTimer_ = 0;
  monsterDelayTimer_ = 0;
  createdInGroup_ = 0;
  groupIndex_ = 0;
  waveIndex_ = 0;
  sawSoundTimer_ = 0;
  userLevelAtStart_ = user().getCurUserLevel();
  isEndGame_ = false;

  touchListener_ = engine::EventListenerTouchOneByOne::create();
  // A touch accepted by onTouchBegan is not passed on to listeners of lower priority.
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
    return onTouchBegan(touch, event);
  };
  touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
    onTouchMoved(touch, event);
  };
  touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
  };
  engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                            this);

  wound_ = Wound::create(user().getCurrentWeaponLevel(KNIFE));
  if (wound_) {
    // Parked far outside the picture as well as hidden, so it cannot meet a monster before it is
    // first used.
    wound_->setPosition(100000, 100000);
    wound_->setVisible(false);
    addChild(wound_);
  }

  SoundManager::shareInstance()->playMusicInGame(currentWorld(), currentLevel());
  // Comes before createWorld(), which ends by refreshing the gate bar; the bar has to exist by
  // then to show the value.
  createInfoInGame();
  createWorld();
  createTopTray();
  createChainsaw();
  createHandGun();
  createShotGun();
  createMachineGun();
  createFireGun();
  createShockGun();

  if (user().getWeaponUnlocked(GRENADE)) {
    grenadeTarget_ = battlePicture("target.png");
    if (grenadeTarget_) {
      grenadeTarget_->setAnchorPoint({0.5f, 0.6f});
      grenadeTarget_->setVisible(false);
      addChild(grenadeTarget_, kZWorld);
    }
  }
  createAimingDrone();
  setupPauseButton();
  GlobalObject::shareInstance()->setTotalGainScore(0);
  scheduleOnce([this](float dt) { updateToShowNewZB(dt); }, kFirstAnnouncementDelay, "updateToShowNewZB");
  // The update starts only now, after the HUD, the gate and the weapons it works on have been
  // built.
  scheduleUpdate();
  createWaveBanner();
  isMonsterPaused_ = false;
  if (user().getWeaponUnlocked(HYDROBOMB)) createAtomicMarkers();
  // One step under the result boards' order, so that the overlay does not cover them.
  BattleDebugDraw::addTo(*this, kZResults - 1);
  user().setMoneyCollect(0);

  // The flag is kept in the store, and the check below reads the flag rather than the level. A
  // lesson left running by an earlier battle therefore locks the input too.
  if (currentWorld() == 0 && currentLevel() == 0) store().setInteger("IsTutorialUsingKnife", 1);
  if (knifeLessonRunning()) {
    // The lesson holds the tray, the pause button and field touches shut from the first frame;
    // these controls must already be built when this runs.
    if (weaponMenu_) weaponMenu_->setEnabled(false);
    if (pauseButton_) pauseButton_->setEnabled(false);
    if (touchListener_) touchListener_->setEnabled(false);
    if (user().getNewZBComing(ZOOMBIE_WORKER))
      scheduleOnce([this](float dt) { runTuttorial(dt); }, kFirstLessonDelay, "runTuttorial");
  }
}

void MainGameScreen::createWaveBanner() {
  waveBanner_ = engine::LayerColor::create({0, 0, 0, 150}, visibleSize_.width, 0.15f * visibleSize_.height);
  // Half of the band's 0.15 height: on a screen 1000 high the band is 150 high and its contents
  // sit at 75.
  const engine::Vec2 centre(visibleSize_.width / 2, 0.075f * visibleSize_.height);
  if (auto* label =
          engine::LabelBMFont::create("World " + std::to_string(currentWorld() + 1), "fontOrange_75.fnt")) {
    label->setPosition(centre);
    waveBanner_->addChild(label, 1, kTagBannerLabel);
  }
  if (engine::Sprite* sprite = battlePicture("wave 01.png")) {
    sprite->setPosition(centre);
    // Shares the centre with the world label, so only one of the two should be visible at a time;
    // the label comes first.
    sprite->setVisible(false);
    waveBanner_->addChild(sprite, 1, kTagBannerSprite);
  }
  waveBanner_->setPosition(0, 0.7f * visibleSize_.height);
  // Folded flat, the banner is in the scene but cannot be seen until its vertical scale is raised.
  waveBanner_->setScaleY(0);
  addChild(waveBanner_, kZDisplay);
}

void MainGameScreen::createAtomicMarkers() {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("hydro_boom.plist");
  atomicMarker_ = battlePicture("nuclear_bomb.png");
  if (atomicMarker_) {
    // Taking off half the height puts the top edge at 0.4 of the screen. At 1000 high with a
    // picture 100 high, the centre is at 350 and the top at 400.
    atomicMarker_->setPosition(0.55f * visibleSize_.width,
                               0.4f * visibleSize_.height - atomicMarker_->getContentSize().height / 2);
    atomicMarker_->setVisible(false);
    addChild(atomicMarker_, kZWorld);
    // The pulse runs from now on, even while the marker is hidden, so showing it later needs only
    // the visible flag.
    atomicMarker_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.45f, 2), engine::ScaleTo::create(0.45f, 0.8f))));
  }
  atomicSkull_ = battlePicture("bomb_skull.png");
  if (atomicSkull_) {
    atomicSkull_->setAnchorPoint({0.5f, 0});
    atomicSkull_->setPosition(0.55f * visibleSize_.width, 0.6f * visibleSize_.height);
    atomicSkull_->setVisible(false);
    addChild(atomicSkull_, kZWorld);
    // Moves down by 0.2 of the height and back by the same amount, so the skull does not drift. It
    // swings between 0.6 and 0.4, its lowest point meeting the marker's top edge.
    const engine::Vec2 bob(0, -0.2f * visibleSize_.height);
    atomicSkull_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.45f, bob), engine::MoveBy::create(0.45f, -bob))));
  }
}

void MainGameScreen::setupPauseButton() {
  engine::Sprite* normal = battlePicture("pause_00.png");
  engine::Sprite* selected = battlePicture("pause_01.png");
  // The same picture is loaded a second time because one node cannot have two parents inside the
  // menu item.
  engine::Sprite* disabled = battlePicture("pause_00.png");
  if (!normal || !selected) return;
  pauseButton_ = engine::MenuItemSprite::create(normal, selected, disabled,
                                                [this](engine::Ref* sender) { clickPause(sender); });
  pauseButton_->setPosition(0.96f * visibleSize_.width, 0.955f * visibleSize_.height);
  auto* menu = engine::Menu::create({pauseButton_});
  menu->setPosition({0, 0});
  addChild(menu, kZDisplay);
}

void MainGameScreen::createWorld() {
  const int world = currentWorld();
  background_ = battlePicture("background_map" + std::to_string(world) + ".png");
  if (background_) {
    // The background, the rear column and the gate share kZWorld, so the order in which they are
    // added decides which covers which.
    background_->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    addChild(background_, kZWorld);
  }
  if (engine::Sprite* column = battlePicture("column_map" + std::to_string(world) + "_1.png")) {
    column->setAnchorPoint({0.5f, 0});
    column->setPosition(0.15f * visibleSize_.width, 0.55f * visibleSize_.height);
    addChild(column, kZWorld);
  }
  createDroneLane();
  gate_ = GateLane::create();
  if (gate_) {
    gate_->setAnchorPoint({0.5f, 0.5f});
    gate_->setMaxBlood(data().getGateBlood(user().getCurGateBoodLevel()));
    gate_->setPosition(0.115f * visibleSize_.width, 0.493f * visibleSize_.height);
    // Reads the gate's position and bounding box, so it has to follow the anchor and position.
    // Moving the gate later means calling it again, or the line monsters are tested against stays
    // behind.
    gate_->initVertex();
    addChild(gate_, kZWorld);
  }
  updateBloodGateBar();
  if (engine::Sprite* front = battlePicture("column_map" + std::to_string(world) + ".png")) {
    // Anchored at its bottom left corner, so the picture rises from the screen's lower edge
    // whatever its size.
    front->setAnchorPoint({0, 0});
    front->setPosition(0.001f * visibleSize_.width, 0);
    addChild(front, kZDisplay);
  }
}

void MainGameScreen::createInfoInGame() {
  const float w = visibleSize_.width, h = visibleSize_.height;
  // Gate blood, top left.
  if (engine::Sprite* frame = battlePicture("blood_bar_01.png")) {
    // The left column of the HUD is a chain: each piece is placed from the one above it. The
    // nesting follows that chain, so a missing picture also leaves out the pieces below it.
    const engine::Size size = frame->getContentSize();
    frame->setPosition(0.01f * w + size.width / 2, 0.93f * h);
    addChild(frame, kZDisplay);
    if (engine::Sprite* plate = battlePicture("blood_bar_02.png")) {
      plate->setPosition(centreOf(frame));
      frame->addChild(plate, 0);
      gateBloodBarRed_ = horizontalBar("blood_bar_03_red.png", 100);
      gateBloodBar_ = horizontalBar("blood_bar_03.png", 100);
      // Both bars have the same place and order, so the red one, added first, lies under the
      // normal one. It starts hidden.
      for (engine::ProgressTimer* bar : {gateBloodBarRed_, gateBloodBar_}) {
        if (!bar) continue;
        bar->setPosition(plate->getPosition());
        frame->addChild(bar, 1);
      }
      if (gateBloodBarRed_) gateBloodBarRed_->setVisible(false);
    }
    // Experience under the gate bar.
    if (engine::Sprite* exp = battlePicture("experience bar 04.png")) {
      const engine::Size es = exp->getContentSize();
      // Subtracting both half heights makes the edges touch. A frame centred at 930 and 60 high
      // with a bar 40 high gives 930 - 30 - 20 = 880.
      exp->setPosition(0.01f * w + es.width / 2, frame->getPositionY() - size.height / 2 - es.height / 2);
      addChild(exp, kZDisplay);
      expBar_ = horizontalBar("experience bar 05.png", user().getPercentUserExp());
      if (expBar_) {
        expBar_->setPosition(centreOf(exp));
        exp->addChild(expBar_, 0);
      }
      levelLabel_ = engine::LabelBMFont::create(levelText(user().getCurUserLevel()), "fontStroke_44.fnt");
      if (levelLabel_) {
        levelLabel_->setPosition(centreOf(exp));
        exp->addChild(levelLabel_, 1);
      }
      // The wave below the experience bar.
      wavePicture_ = battlePicture("wave.png");
      if (wavePicture_) {
        const engine::Size ws = wavePicture_->getContentSize();
        wavePicture_->setPosition(0.01f * w + ws.width / 2,
                                  exp->getPositionY() - es.height / 2 - ws.height / 2);
        addChild(wavePicture_, kZDisplay);
        waveLabel_ =
            engine::LabelBMFont::create("1/" + std::to_string(data().getTotalWave()), "fontStroke_50.fnt");
        if (waveLabel_) {
          // Anchored at the left, so a longer count such as "10/12" grows away from the picture
          // instead of over it.
          waveLabel_->setAnchorPoint({0, 0.5f});
          waveLabel_->setPosition(wavePicture_->getPositionX() + ws.width / 2 + 0.01f * w,
                                  wavePicture_->getPositionY());
          addChild(waveLabel_, kZDisplay);
        }
      }
    }
  }
  // The boss level hides the wave counter rather than leaving it out, so code that updates the
  // label works there too.
  if (currentLevel() == kBossLevel) {
    if (wavePicture_) wavePicture_->setVisible(false);
    if (waveLabel_) waveLabel_->setVisible(false);
  }
  // Stage, top centre.
  if (engine::Sprite* board = battlePicture("stage board.png")) {
    board->setPosition(w / 2, h - board->getContentSize().height / 2);
    addChild(board, kZDisplay);
    // Created empty and filled by updateStageActionPhase(), which keeps the text's format in one
    // place.
    stageLabel_ = engine::LabelBMFont::create("", "fontStroke_70.fnt");
    if (stageLabel_) {
      stageLabel_->setPosition(centreOf(board));
      board->addChild(stageLabel_, 1);
      updateStageActionPhase();
    }
  }
  // Cash.
  cashBoard_ = battlePicture("cash board.png");
  if (cashBoard_) {
    cashBoard_->setPosition(0.75f * w, h - cashBoard_->getContentSize().height / 2 - 0.01f * h);
    addChild(cashBoard_, kZDisplay);
    cashLabel_ = engine::LabelBMFont::create(std::to_string(user().getCurMoneyMc()), "fontStroke_60.fnt");
    if (cashLabel_) {
      const engine::Size cs = cashBoard_->getContentSize();
      cashLabel_->setPosition(0.58f * cs.width, cs.height / 2);
      cashBoard_->addChild(cashLabel_, 1);
    }
  }
}

void MainGameScreen::updateStageActionPhase() {
  if (stageLabel_)
    stageLabel_->setString(std::to_string(currentLevel() + 1) + "-" + std::to_string(currentWorld() + 1));
}

// --- Per frame -------------------------------------------------------------------

void MainGameScreen::update(float dt) {
  Layer::update(dt);
  // The bounds are inclusive, and the test keeps an empty list from passing -1 as the last index.
  if (!monsters_.empty()) sortMonster(monsters_, 0, static_cast<int>(monsters_.size()) - 1);
  updateLessonWaitingForMonster();
  // A machine-gun shot a monster resisted ends this frame's update at once.
  if (!updateContinuousWeapon(dt)) return;
  // Checked before the winning conditions, so when the gate falls in the same frame as the last
  // monster the battle counts as lost.
  if (user().isOutOfGateBlood()) {
    runGateDestroyed();
    return;
  }
  // The level is over only when the waves have all been started, no monster is left and no
  // new-weapon board is open.
  if (waveIndex_ < data().getTotalWave() || !monsters_.empty() || isShowingNewWeapon_) return;
  unlockNewWeapons();
  // Weapon boards come before the completion board. This frame ends here, and the guard above
  // holds later frames back while a board is showing.
  if (!newWeapons_.empty()) {
    showNewWeaponBoards();
    return;
  }
  // The last boss ends the game itself.
  if (currentWorld() == kLastWorld && currentLevel() == kBossLevel) return;
  isEndGame_ = true;
  // From here on neither the back key nor the digit keys react, so the pause screen cannot be
  // opened by key over the closing steps.
  setKeypadEnabled(false);
  // While items lie on the field this waits; a call already scheduled keeps
  // its first start.
  if (!isShowingLevelCompleted_ && items_.empty() && !isScheduled("showCompletePopUp"))
    scheduleOnce([this](float elapsed) { showCompletePopUp(elapsed); }, kCompleteDelay, "showCompletePopUp");
}

bool MainGameScreen::isBoardShown() {
  return isShowingNewZoombie_ || isShowingGameOver_ || isShowingLevelCompleted_ || isShowingNewWeapon_;
}

// --- Pause and interruption --------------------------------------------------------

void MainGameScreen::pauseChildren() {
  // Reaches two levels of nodes only; something nested deeper has to be paused by its owner.
  for (engine::Node* child : getChildren()) {
    child->pause();
    for (engine::Node* grandchild : child->getChildren()) grandchild->pause();
  }
}

void MainGameScreen::resumeChildren() {
  for (engine::Node* child : getChildren()) {
    child->resume();
    for (engine::Node* grandchild : child->getChildren()) grandchild->resume();
  }
}

void MainGameScreen::pauseScreen() {
  pauseChildren();
  // Monsters are paused through the roster as well, and this call also stops the creation of new
  // ones.
  pauseMonster();
  pauseDialog();
  enableTouch(false);
}

void MainGameScreen::resumScreen() {
  resumeChildren();
  SoundManager::shareInstance()->resumeBackgroundSound();
  resumeMonster();
  enableTouch(true);
  // Must follow enableTouch(true), which has just opened the tray; during the knife lesson it
  // stays shut.
  if (knifeLessonRunning() && weaponMenu_) weaponMenu_->setEnabled(false);
}

void MainGameScreen::pauseMonster() {
  if (expBar_) expBar_->pause();
  isMonsterPaused_ = true;
  for (Monster* monster : monsters_) monster->pause();
  // Pausing removes the creation timer altogether, so resumeMonster() has to start it again
  // through callUpdateCreateMonster().
  unschedule("updateCreateMonster");
}

void MainGameScreen::resumeMonster() {
  if (expBar_) expBar_->resume();
  isMonsterPaused_ = false;
  for (Monster* monster : monsters_) monster->resume();
  callUpdateCreateMonster();
}

void MainGameScreen::pauseDialog() {
  if (waveBanner_) waveBanner_->pause();
}

void MainGameScreen::resumeDialog() {
  if (waveBanner_) waveBanner_->resume();
}

void MainGameScreen::enableTouch(bool enabled) {
  if (pauseButton_) pauseButton_->setEnabled(enabled);
  if (weaponMenu_) weaponMenu_->setEnabled(enabled);
  if (touchListener_) touchListener_->setEnabled(enabled);
}

void MainGameScreen::enableWeaponMenuUnlessKnifeLesson() {
  if (weaponMenu_) weaponMenu_->setEnabled(!knifeLessonRunning());
}

void MainGameScreen::showPauseScreen() {
  pauseScreen();
  SoundManager::shareInstance()->pauseBackgroundSound();
  setPauseScreenShown(true);
}

void MainGameScreen::clickPause(engine::Ref*) {
  SoundManager::shareInstance()->playSoundEffect("button_6.wav");
  showPauseScreen();
  isClickedPause_ = true;
}

void MainGameScreen::interruptScreen() {
  // Before the battle has started there is nothing to pause, and a board already on screen must
  // not get the pause screen over it.
  if (!isBattleStarted_ || isBoardShown()) return;
  isInterrupted_ = true;
  showPauseScreen();
}

void MainGameScreen::interruptResumeScreen() {
  if (!isInterrupted_) return;
  // Freezes the whole director after an interruption, leaving the pause screen up for the player
  // to continue from.
  engine::Director::instance().pause();
  SoundManager::shareInstance()->pauseBackgroundSound();
  // A board that is showing needs the director running, so the freeze just made is lifted again.
  if (isBoardShown()) engine::Director::instance().resume();
}

void MainGameScreen::resumeBackgroundSound() {
  // Keeps the music silent while a board is up or an interruption has not been cleared.
  if (isBoardShown() || isInterrupted_) return;
  SoundManager::shareInstance()->resumeBackgroundSound();
}

void MainGameScreen::setKeypadEnabled(bool enabled) {
  // The listener is made on the first enabling call and only switched afterwards, so repeated
  // calls do not register it twice. Disabling before that has no effect.
  if (!keyListener_ && enabled) {
    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyReleased = [this](int key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_,
                                                                                              this);
  }
  if (keyListener_) keyListener_->setEnabled(enabled);
}

void MainGameScreen::onKeyReleased(int keyCode, engine::Event*) {
  // Keys 1 to 9, then 0, stand for the ten tray buttons from the left. Boards,
  // the pause screen and the lessons disable the tray, which refuses them.
  if (engine::isDigitKey(keyCode)) {
    // Key 1 gives (1 + 9) % 10 = 0, the first button; key 0 gives 9, the last.
    chooseWeaponByKind((keyCode - engine::kKeyDigit0 + 9) % 10);
    return;
  }
  if (keyCode != engine::kKeyBack || isBoardShown()) return;
  // The back key toggles: the first press opens the pause screen, the next one takes the steps
  // below to continue.
  if (!isClickedPause_) {
    isClickedPause_ = true;
    clickPause(nullptr);
    return;
  }
  setPauseScreenShown(false);
  resumeChildren();
  SoundManager::shareInstance()->resumeBackgroundSound();
  resumeMonster();
  // Used in place of enableTouch(true), so the tray does not open during the knife lesson; the
  // pause button and field touches are enabled separately below.
  enableWeaponMenuUnlessKnifeLesson();
  if (pauseButton_) pauseButton_->setEnabled(true);
  if (touchListener_) touchListener_->setEnabled(true);
  // Lifts the director's freeze, which interruptResumeScreen() may have set; without it the
  // resumed nodes would still stand still.
  engine::Director::instance().resume();
  isClickedPause_ = false;
}

void MainGameScreen::killAllMonster() {
  for (Monster* monster : monsters_) {
    // Monsters already dying are passed over, so their death is not set off a second time.
    if (monster->getState() != STATE_DIE) monster->setBlood(0);
  }
}

void MainGameScreen::addDimLayer(uint8_t alpha, int zOrder) {
  // Removes the previous dim layer first, so two calls do not stack and darken the field twice.
  removeChildByTag(kTagDimLayer);
  addChild(engine::LayerColor::create({0, 0, 0, alpha}), zOrder, kTagDimLayer);
}
