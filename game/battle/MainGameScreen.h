#pragma once
// The battle: one layer holding the battlefield of one level (background,
// lanes, gate), its monsters, the player's weapons, the heads-up display and
// the weapon tray. It exists once at a time, is built when a level starts and
// destroyed when the player leaves the level.
//
// The class is split by concern, one source file each: the scene, its HUD,
// pause and life cycle (MainGameScreen.cpp), spawning (Spawning), damage
// (Damage), pickups and experience (Pickups), the gate and both ends of a
// level (Gate), the tray, touch and guns (Tray, Touch, Guns), and the grenade,
// the laser drone and the atomic bomb (Thrown).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleContext.h"
#include "data/Catalogue.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/movement_playback.h"
#include "engine/ref_ptr.h"
#include "engine/ref_vector.h"

namespace engine {
class Armature;
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class LabelBMFont;
class Menu;
class MenuItem;
class ProgressTimer;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine
class BoomNinja;
class BubblePoison;
class Chainsaw;
class Drone;
class FireGun;
class Grenade;
class HandGun;
class MachineGun;
class MyMenu;
class ShockGun;
class ShotGun;
class WeaponItemAP;
class Wound;

class MainGameScreen : public engine::Layer, public BattleContext {
 public:
  // Fixed tags and z-orders of the battle layer.
  static constexpr int kTagDimLayer = 25;
  static constexpr int kTagResist = 5555;
  static constexpr int kTagBannerLabel = 0;
  static constexpr int kTagBannerSprite = 1;
  static constexpr int kZWorld = 0;
  static constexpr int kZGuns = 5;
  static constexpr int kZDisplay = 6;
  static constexpr int kZLessons = 10;
  static constexpr int kZResults = 1992;
  // The pause screen sits above the battle layer in the battle scene.
  static constexpr int kZPauseScreen = 6;
  static constexpr float kBuildDelay = 0.11f;
  static constexpr float kFirstAnnouncementDelay = 0.05f;
  static constexpr float kCompleteDelay = 2.0f;
  // Monster order key: local z-order times this, plus the order number.
  static constexpr int kOrderKeyZFactor = 10000;

  // --- Creation and access ------------------------------------------------
  // The battle, built on first use (construction, then initialisation).
  static MainGameScreen* shareInstance();
  // The battle, or null outside one.
  static MainGameScreen* getInstance();
  // A new scene holding the battle and, hidden above it, the pause screen.
  static engine::Scene* scene();
  // Ends the battle and frees what the level loaded.
  void destroy();
  // Writes the progress held in memory (cash, level, experience, weapons) to
  // the store: on leaving the battle, and when the app goes to the background.
  void saveProgress();

  // --- BattleContext --------------------------------------------------------
  engine::Node* getBattleLayer() override { return this; }
  GateLane* getGate() override { return gate_; }
  engine::RefVector<Monster>& getMonsters() override { return monsters_; }
  engine::RefVector<Item>& getItems() override { return items_; }
  TypeOfWeapons getTypeOfWeapon() override { return typeOfWeapon_; }
  Monster* createMonster(TypeOfMonster kind) override;
  void updateIdMonster(int wave, int group) override;
  void applyDameMonster(Weapon* weapon, Monster* monster) override;
  void applyDameShieldMonster(Weapon* weapon, Monster* monster) override;
  void getHit(Weapon* weapon, Monster* monster) override;
  Monster* getMonsterBloodAtLeast() override;
  Monster* getMonsterBuffSpeed() override;
  void updateScoreAP(TypeOfMonster kind) override;
  void updateLevelMC() override;
  void updateWeaponAP() override;
  void updateBloodGateBar() override;
  void vibrateScreen(float duration, int amplitude, int times) override;
  void hideDroneLane(int lane) override;
  void killAllMonster() override;
  void addBoomNinja(BoomNinja* bomb) override;
  void removeBoomNinja(BoomNinja* bomb) override;
  void removeEffectBoomNinja(engine::Node* node) override;
  void addBubblePoisonToList(BubblePoison* bubble) override;
  void removeBubblePoison(BubblePoison* bubble) override;
  void removeEffectBubblePoison(engine::Node* node) override;
  void leaveForNextVersionScreen() override;

  // --- Scene, HUD and life cycle (MainGameScreen.cpp) -----------------------
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  // The real build, 0.11 s after construction.
  void createSprites(float dt);
  void createInfoInGame();
  void createWorld();
  void setupPauseButton();
  void createWaveBanner();
  // The atomic bomb's aim markers, when the bomb is unlocked.
  void createAtomicMarkers();
  // Rewrites the stage label "%i-%i".
  void updateStageActionPhase();

  // Pause and interruption.
  void pauseScreen();
  void resumScreen();
  void pauseMonster();
  void resumeMonster();
  void pauseDialog();
  void resumeDialog();
  void enableTouch(bool enabled);
  void showPauseScreen();
  void clickPause(engine::Ref* sender);
  // The application went to the background / came back.
  void interruptScreen();
  void interruptResumeScreen();
  void resumeBackgroundSound();
  void onKeyReleased(int keyCode, engine::Event* event);
  // Switches the back key's handling on or off.
  void setKeypadEnabled(bool enabled);
  // The battle's own touch listener alone (a lesson takes its touches while
  // the tray and the pause button stay off).
  void enableTouchListener(bool enabled) {
    if (touchListener_) touchListener_->setEnabled(enabled);
  }

  // Small removal call-backs that end action sequences.
  void removeNodeAdded(engine::Node* node);
  void removeDamgeLabel(engine::Node* node);
  void removeCriticle(engine::Node* node);

  // Play-state flags.
  virtual bool getIsClickedPause() { return isClickedPause_; }
  virtual void setIsClickedPause(bool flag) { isClickedPause_ = flag; }
  virtual bool getIsShowingNewZoombie() { return isShowingNewZoombie_; }
  virtual void setIsShowingNewZoombie(bool flag) { isShowingNewZoombie_ = flag; }
  virtual bool getIsCreatingNewZoombie() { return isCreatingNewZoombie_; }
  virtual void setIsCreatingNewZoombie(bool flag) { isCreatingNewZoombie_ = flag; }
  virtual bool getIsShowingGameOver() { return isShowingGameOver_; }
  virtual void setIsShowingGameOver(bool flag) { isShowingGameOver_ = flag; }
  virtual bool getIsShowingLevelCompleted() { return isShowingLevelCompleted_; }
  virtual void setIsShowingLevelCompleted(bool flag) { isShowingLevelCompleted_ = flag; }
  virtual bool getIsShowingNewWeapon() { return isShowingNewWeapon_; }
  virtual void setIsShowingNewWeapon(bool flag) { isShowingNewWeapon_ = flag; }
  virtual bool getIsInterrupted() { return isInterrupted_; }
  virtual void setIsInterrupted(bool flag) { isInterrupted_ = flag; }
  bool getIsBattleStarted() const { return isBattleStarted_; }
  bool getIsMonsterPaused() const { return isMonsterPaused_; }
  bool getIsEndGame() const { return isEndGame_; }
  // Any of the boards that own the screen: new monster, game over, level
  // complete, new weapon.
  bool isBoardShown();

  // --- Spawning and roster (MainGameScreenSpawning.cpp) ---------------------
  void updateToShowNewZB(float dt);
  void callBackScaleNext(engine::Node* sender);
  void callBackScaleWave();
  void callUpdateCreateMonster();
  void updateCreateMonster(float dt);
  Lane getRandomLaneNewMonster();
  // Quicksort into descending order key (z-order x 10000 + order number).
  static void sortMonster(engine::RefVector<Monster>& list, int first, int last);
  static int orderKeyOf(Monster* monster);
  engine::Node* createZombieBoard(TypeOfMonster kind);
  void callBackToShowNewZBComming(engine::Node* sender);
  void callBackCloseButton(engine::Ref* sender);
  void callBackToResume(engine::Node* sender);
  // "huge wave" for the last wave, else "wave 0%i".
  std::string waveNameOf(int waveIndex);
  // Wait 0.3 s, open, hold 1.5 s, close, then `then` (when given).
  void runStandardAnnouncement(std::function<void()> then);
  // Seconds between a new kind's creation and its board.
  static float newZombieBoardDelay(TypeOfMonster kind);

  int getWaveIndex() const { return waveIndex_; }
  int getGroupIndex() const { return groupIndex_; }
  int getCreatedInGroup() const { return createdInGroup_; }
  int getMonsterOrderCounter() const { return monsterOrderCounter_; }
  TypeOfMonster getNewZombieType() const { return newZombieType_; }
  engine::LayerColor* getWaveBanner() const { return waveBanner_; }
  // The new-monster board while it is up.
  engine::Node* getZombieBoard() const { return zombieBoard_; }

  // --- Damage (MainGameScreenDamage.cpp) ------------------------------------
  // The one hit rule every weapon hands its monsters to: the resist notice
  // for a kind the weapon cannot hurt, else the hit by kind.
  void hitMonster(Weapon* weapon, Monster* monster);
  void createDamgeLabel(int value, const engine::Vec2& position);
  void createCriticle(int value, const engine::Vec2& position);
  void createResist(Monster* monster, int weaponKind);
  // Every monster may be cut again by the next knife stroke.
  void resetGetKnifeHit();
  // The damage before a critical hit: (power - defence) x percentage / 100,
  // in single precision, truncated toward zero.
  static int damageOf(int weaponDamage, int defence, int percentage);
  // How a weapon's hit looks on the monster: 1 fire, 2 lightning, else 0.
  static int hitTypeOf(int weaponKind);

  // --- Pickups, cash, experience, new weapons (MainGameScreenPickups.cpp) ---
  // Picks up the first item under `point`; false when there is none. A
  // touch that picks an item fires no weapon.
  bool pickItemAt(const engine::Vec2& point);
  engine::Vec2 getTrayItemPos(int type);
  void donePickItem(engine::Node* node, int type);
  void showParticelCollectCoin(int type, const engine::Vec2& position);
  void updateCoinAP();
  void showEffectLevelUp(const engine::Vec2& position);
  void showEffectWeaponUnlock(const engine::Vec2& position);
  // The boards of the weapons that became available, then the result.
  void showNewWeaponBoards();
  engine::Node* createNewWeaponBoard(int kind);
  void callBackToShowEffectWeapon(engine::Ref* sender);
  void callBackToShowNewWeapon(engine::Node* sender);
  // Every kind in newWeapons unlocked in the player's progress.
  void unlockNewWeapons();
  // Ammunition a weapon gets when it becomes available.
  static int ammoOfNewWeapon(int kind);
  const std::vector<int>& getNewWeapons() const { return newWeapons_; }
  engine::LabelBMFont* getCashLabel() const { return cashLabel_; }
  engine::LabelBMFont* getLevelLabel() const { return levelLabel_; }
  engine::LabelBMFont* getWaveLabel() const { return waveLabel_; }
  int getLastKilledKind() const { return lastKilledKind_; }

  // --- Gate and end of level (MainGameScreenGate.cpp) -----------------------
  // Gate blood out: everything stops, the gate falls, then game over.
  void runGateDestroyed();
  void loseGame(engine::Armature* armature, engine::MovementEventType type, const std::string& movementId);
  void showCompletePopUp(float dt);
  // Stars from the score gained against the level's total.
  static int gradeStars(float gainedScore, float totalScore);
  // Grades and records the stars of the current stage, unlocks the next one.
  void recordStars();
  // Pauses every child and grandchild of the layer.
  void pauseChildren();
  void resumeChildren();
  bool getIsRedWarning() const { return isRedWarning_; }
  // The result boards over the battle, and the pause screen in its scene
  // (MainGameScreenBoards.cpp).
  void addLevelCompleteBoard();
  void addGameOverBoard();
  void addPauseScreenTo(engine::Scene* scene);
  // Shows the pause screen with its resume button on, or hides it with the
  // button off.
  void setPauseScreenShown(bool shown);

  // --- Lessons of the first level (MainGameScreenTutorial.cpp) -------------
  static constexpr int kTagLesson = 1991;
  void runTuttorial(float dt);
  void tutorialChooseKnife();
  void clickKnifeTuttorial(engine::Ref* sender);
  void tuttorialHowToDamgeByKnife();
  void tuttorialChooseHandgun(float dt);
  void clickHanfgunTuttorial(engine::Ref* sender);
  void tuttorialHowToDamgeByHandgun();
  // For the knife's touch-moved while its lesson runs: true when the lesson
  // took the move (counted or ignored), false when the knife acts as usual.
  bool knifeLessonMove(const engine::Vec2& previous, const engine::Vec2& point);
  // For the handgun's touch: whether a shot at `point` may fire now.
  bool handgunLessonAllowsShot(const engine::Vec2& point);
  // The first shot's flash is gone: the handgun lesson ends.
  void finishHandgunLesson();
  engine::Vec2 knifeLessonTarget();
  engine::Vec2 handgunLessonTarget();

  // --- The bosses' missiles on the field (MainGameScreenMissiles.cpp) -----
  // Bursts every bomb and bubble not yet burst whose bounding box `reaches`
  // (a weapon's shot point, blast or blade).
  void burstMissiles(const std::function<bool(const engine::Rect&)>& reaches);
  // A knife segment: each bomb it crosses counts a stroke and bursts at the
  // third; each bubble it crosses bursts.
  void burstMissilesByKnife(Wound* segment);
  const engine::RefVector<BoomNinja>& getBoomNinjas() const { return boomNinjas_; }
  const engine::RefVector<BubblePoison>& getBubblePoisons() const { return bubblePoisons_; }

  // --- Tray, touch and guns -------------------------------------------------
  // (MainGameScreenTray.cpp, MainGameScreenTouch.cpp, MainGameScreenGuns.cpp)
  // The tray: ten buttons, the markers of the chosen one, the cooldowns.
  void createTopTray();
  void chooseWeapon(engine::Ref* sender);
  // Chooses the tray button of that kind as a touch on it would (the number
  // keys); false when the tray or the button is disabled.
  bool chooseWeaponByKind(int kind);
  void hideAllGun();
  void visibleGun(engine::Node* node);
  void cooldownWeapon(engine::ProgressTimer* timer, float seconds, int kind);
  void resetCooldownWeapon(engine::Node* node, int kind);
  void updateDelayShootMachineGun(float dt);
  void updateDelayShootFireGun(float dt);
  void updateDelayShootShockGun(float dt);
  // One unit of the kind's ammunition spent, and its tray label rewritten.
  void spendAmmo(int kind);
  void updateAmmoLabel(int kind);
  WeaponItemAP* getWeaponItem(int kind);
  MyMenu* getWeaponMenu() const { return weaponMenu_; }
  engine::ProgressTimer* getCooldownTimer(int kind) const;
  bool getIsReadyWeapon(int kind) const;
  void setIsReadyWeapon(int kind, bool ready);

  // Touch, the knife and the chainsaw. The battle's touch listener calls the
  // four handlers.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  void onTouchMoved(engine::Touch* touch, engine::Event* event);
  void onTouchEnded(engine::Touch* touch, engine::Event* event);
  void onTouchCancelled(engine::Touch* touch, engine::Event* event);
  void handleKnifeTouchMoved(const engine::Vec2& point);
  void updateColisionKfine(Wound* segment);
  static bool isCollisionWithKfine(const engine::Rect& rect, Wound* segment);
  static bool isCollisionWithSegment(const engine::Rect& rect, const engine::Vec2& p1,
                                     const engine::Vec2& p2);
  void removeWoundsKfine(engine::Node* node);
  // Keeps a blade from cutting a monster hidden behind another one in the
  // cut list; `crosses` says whether the blade crosses a rectangle.
  void applyOverlapRule(const std::function<bool(const engine::Rect&)>& crosses);
  void createChainsaw();
  void regenChainSaw();
  void updateColisionChainsaw();
  bool isCollisionWithChainsaw(const engine::Rect& rect);
  // The chainsaw and its energy frame and meter at a point.
  void placeChainsaw(const engine::Vec2& point);
  // Restarts the chainsaw's recharge after the pending time.
  void restartChainsawRecharge();
  int getChainsawEnergy() const;
  engine::Vec2 getGunPosition() const { return gunPosition_; }
  float getKnifeAngle() const { return knifeAngle_; }
  Chainsaw* getChainsaw() const { return chainsaw_; }
  engine::ProgressTimer* getChainsawEnergyBar() const { return chainsawEnergyBar_; }
  const engine::RefVector<Monster>& getCutMonsters() const { return cutMonsters_; }

  // The guns.
  void createHandGun();
  void createShotGun();
  void createMachineGun();
  void createFireGun();
  void createShockGun();
  void handleHandgunTouchbegan(const engine::Vec2& point);
  void shootHandGun(const engine::Vec2& point);
  void updateShottHandgun(const engine::Vec2& point);
  bool shootShotGun(const engine::Vec2& point);
  void removeEffectShoot(engine::Node* node);
  // Touch-began, moved and ended of the five guns.
  // False when the touch is not taken (a shotgun blast a monster resisted).
  bool gunTouchBegan(const engine::Vec2& point);
  void gunTouchMoved(const engine::Vec2& point);
  void gunTouchEnded();
  // Step 3 of the per-frame update: the chosen weapon's continuous step.
  // False when this frame's update must end at once.
  bool updateContinuousWeapon(float dt);
  void updateChainsaw(float dt);
  bool updateMachineGun(float dt);
  void updateFireGun(float dt);
  void updateShockGun(float dt);
  // Plays the empty sound when the kind has no ammunition left.
  bool isOutOfAmmo(int kind);
  HandGun* getHandGun() const { return handGun_; }
  ShotGun* getShotGun() const { return shotGun_; }
  MachineGun* getMachineGun() const { return machineGun_; }
  FireGun* getFireGun() const { return fireGun_; }
  ShockGun* getShockGun() const { return shockGun_; }
  bool getIsHoldGun(int kind) const;
  bool getIsDelayShoot(int kind) const;

  // --- Grenade, laser drone and atomic bomb (MainGameScreenThrown.cpp) ------
  // What a lane band gives for a height outside every band.
  static constexpr int kNoLane = 4;
  // The cooldown of each of the three, in seconds.
  static constexpr float kCalledInCooldown = 0.5f;
  // The lane whose aiming band holds the height y (lanes 0 to 3, an overlap
  // going to the lower lane), or kNoLane.
  static int laneBandOf(float y, float height);
  // Whether the finger is within the height of the lanes (edges included).
  bool checkTouchInSideLane(const engine::Vec2& point);
  // Touch-began, moved and ended with one of the three selected.
  void thrownTouchBegan(const engine::Vec2& point);
  void thrownTouchMoved(const engine::Vec2& point);
  void thrownTouchEnded(const engine::Vec2& point);

  void throwGrenade(const engine::Vec2& point);
  // The grenade has landed: the blast.
  void removeGranade(Grenade* grenade);
  // Whether a blast at `point` reaches the monster: near enough across, and
  // on the band's lane or a lane next to it.
  bool isColideGrenade(const engine::Vec2& point, Monster* monster);
  void removeGrenadeShadow(engine::Node* node);
  void removeExplosionGrenade(engine::Node* node);
  // The square around a blast at `point` inside which enemy missiles burst.
  static engine::Rect grenadeBlastSquare(const engine::Vec2& point, float windowWidth);
  // Where the enemy missiles (the ninja's bombs, the queen's bubbles) burst:
  // those meeting a grenade's blast square, and all of them under the bomb.
  void burstMissilesIn(const engine::Rect& area);
  void burstAllMissiles();

  // The aiming drone, when the drone is unlocked.
  void createAimingDrone();
  void createDroneLane();
  // Only the lane's highlight shown (none for a lane outside 0 to 3).
  void showDroneLane(int lane);
  // The drone under the finger was let go inside the lanes: one drone flies
  // along `lane`.
  void launchDrone(int lane);

  // The aeroplane has crossed: the bomb falls.
  void removeAirShadow(engine::Node* aeroplane);
  // The bomb has landed.
  void removeBoomAir(engine::Node* bomb);
  // The blast over the whole field.
  void atomiced();
  void removeAtomicEffect(engine::Armature* armature, engine::MovementEventType type,
                          const std::string& movementId);

  engine::Sprite* getGrenadeTarget() const { return grenadeTarget_; }
  Drone* getAimingDrone() const { return drone_; }
  engine::Sprite* getDroneLane(int lane) const;
  engine::Sprite* getAtomicMarker() const { return atomicMarker_; }
  engine::Sprite* getAtomicSkull() const { return atomicSkull_; }

 protected:
  // Which of the flame gun and the electric gun a continuous step runs.
  struct EnergyGun;
  void updateEnergyGun(float dt, const EnergyGun& gun);
  // The first monster of the roster, not dying, whose rectangle holds `point`.
  Monster* firstMonsterAt(const engine::Vec2& point);
  // Knife, guns and tray state.
  engine::Vec2 gunPosition_;
  float knifeAngle_ = 0;
  bool isDelayShootMachineGun_ = false;
  bool isDelayShootFireGun_ = false;
  bool isDelayShootShockGun_ = false;
  float fireGunSoundTimer_ = 0;
  float shockGunSoundTimer_ = 0;
  float fireGunEnergyTimer_ = 0;
  float shockGunEnergyTimer_ = 0;
  engine::Sprite* weaponTray_ = nullptr;
  engine::Sprite* usingCircle_ = nullptr;
  engine::Sprite* usingWeapon_ = nullptr;
  engine::Sprite* selectedCircle_ = nullptr;
  engine::Sprite* glowLine_ = nullptr;
  // Cooldown overlays of the grenade, drone and atomic bomb buttons.
  engine::ProgressTimer* cooldownGrenade_ = nullptr;
  engine::ProgressTimer* cooldownDrone_ = nullptr;
  engine::ProgressTimer* cooldownAtomic_ = nullptr;

 protected:
  MainGameScreen();
  ~MainGameScreen() override;

  void loadLevelResources();
  void releaseLevelResources();
  // The dim layer behind a board.
  void addDimLayer(uint8_t alpha, int zOrder);
  void enableWeaponMenuUnlessKnifeLesson();
  // Where the knife lesson's swipe starts.
  engine::Vec2 knifeLessonStart();
  void removeLessonNodes();
  void pauseMonstersForLesson();
  // A lesson's move step entered with no monster on the field lets the
  // battle run on and shows its move over the first monster that walks in.
  // A living monster left of `right` x the width.
  bool lessonMonsterInView(float right = 1) const;
  void updateLessonWaitingForMonster();
  // The frozen battle, the tray slot lit, and the lesson's own button.
  void showLessonButton(TypeOfWeapons kind, std::function<void(engine::Ref*)> callback);
  // Steps 1 to 6 of a hit: false when the monster takes none now.
  bool rollDamage(Weapon* weapon, Monster* monster, int& damage);
  // The random sideways offset of a floating notice.
  int scatterX();

  // Screen and world.
  engine::Size visibleSize_;
  engine::Sprite* background_ = nullptr;
  GateLane* gate_ = nullptr;
  engine::LayerColor* waveBanner_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
  engine::MenuItem* pauseButton_ = nullptr;

  // Weapons.
  TypeOfWeapons typeOfWeapon_ = KNIFE;
  Wound* wound_ = nullptr;
  Chainsaw* chainsaw_ = nullptr;
  HandGun* handGun_ = nullptr;
  ShotGun* shotGun_ = nullptr;
  MachineGun* machineGun_ = nullptr;
  FireGun* fireGun_ = nullptr;
  ShockGun* shockGun_ = nullptr;
  // The aiming drone; the drones that fly are separate objects.
  Drone* drone_ = nullptr;
  engine::Sprite* droneLanes_[kLaneCount] = {};
  engine::ProgressTimer* chainsawEnergyBar_ = nullptr;
  engine::Sprite* chainsawEnergyFrame_ = nullptr;
  MyMenu* weaponMenu_ = nullptr;
  engine::RefVector<WeaponItemAP> weaponItems_;
  engine::Sprite* grenadeTarget_ = nullptr;
  engine::Sprite* atomicMarker_ = nullptr;
  engine::Sprite* atomicSkull_ = nullptr;
  // Held down: the continuous guns fire while the finger stays.
  bool isHoldMachineGun_ = false;
  bool isHoldFireGun_ = false;
  bool isHoldShockGun_ = false;
  // Cooldown ready flags of the grenade, drone and atomic bomb.
  bool isReadyGrenade_ = true;
  bool isReadyDrone_ = true;
  bool isReadyAtomic_ = true;
  unsigned chainsawSoundId_ = 0;
  float sawSoundTimer_ = 0;

  // Monsters and spawning.
  engine::RefVector<Monster> monsters_;
  // What one knife segment or one chainsaw frame cuts.
  engine::RefVector<Monster> cutMonsters_;
  int monsterOrderCounter_ = 0;
  int waveIndex_ = 0;
  int groupIndex_ = 0;
  int createdInGroup_ = 0;
  float groupDelayTimer_ = 0;
  float monsterDelayTimer_ = 0;
  TypeOfMonster newZombieType_ = ZOOMBIE_WORKER;
  std::vector<TypeOfMonster> allMonsterTypesInLevel_;
  engine::Node* zombieBoard_ = nullptr;
  engine::Menu* zombieBoardMenu_ = nullptr;
  // The ninja's bombs and the queen's bubbles on the field.
  engine::RefVector<BoomNinja> boomNinjas_;
  engine::RefVector<BubblePoison> bubblePoisons_;

  // Pickups and scoring.
  engine::RefVector<Item> items_;
  engine::LabelBMFont* cashLabel_ = nullptr;
  engine::Sprite* cashBoard_ = nullptr;
  engine::LabelBMFont* levelLabel_ = nullptr;
  engine::LabelBMFont* waveLabel_ = nullptr;
  engine::Sprite* wavePicture_ = nullptr;
  engine::LabelBMFont* stageLabel_ = nullptr;
  engine::ProgressTimer* expBar_ = nullptr;
  engine::Node* newWeaponBoard_ = nullptr;
  int userLevelAtStart_ = 0;
  std::vector<int> newWeapons_;
  static constexpr int kNoKind = -1;
  int lastKilledKind_ = kNoKind;

  // Gate display.
  engine::ProgressTimer* gateBloodBar_ = nullptr;
  engine::ProgressTimer* gateBloodBarRed_ = nullptr;
  bool isRedWarning_ = false;
  unsigned gateDestroyedSoundId_ = 0;

  // Play state.
  bool isClickedPause_ = false;
  bool isShowingNewZoombie_ = false;
  bool isCreatingNewZoombie_ = false;
  bool isShowingGameOver_ = false;
  bool isShowingLevelCompleted_ = false;
  bool isShowingNewWeapon_ = false;
  bool isInterrupted_ = false;
  bool isBattleStarted_ = false;
  bool isMonsterPaused_ = false;
  // KNIFE or HANDGUN while that lesson's move step waits for a monster, -1 otherwise.
  int lessonWaitingFor_ = -1;
  bool isEndGame_ = false;

 private:
  static MainGameScreen* s_Instance;
};
