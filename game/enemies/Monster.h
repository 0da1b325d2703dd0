#pragma once
// The base of every enemy in battle: an armature driven by named movements,
// with the monster table's values, one state variable shared with the battle,
// walking along a lane, touching the gate, taking hits, buffs, death with its
// reward and item drop, and the bag of items a goblin or a boss gives up.
//
// Each kind is a subclass whose createAI() is its state machine. Even states
// are "ready" states set by an event and acted on by the next update; odd
// states are the movement in progress.

#include <functional>
#include <string>

#include "data/Catalogue.h"
#include "engine/armature.h"
#include "engine/geometry.h"
#include "engine/ref_ptr.h"
#include "engine/ref_vector.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine
class BattleContext;
class Item;

enum StateMonter {
  STATE_NEW = 0,
  STATE_READY_WALK = 2,
  STATE_WALK = 3,
  STATE_ENTRANCE = 5,  // the bosses' values run from here to STATE_SHIELD
  STATE_READY_ATTACK = 6,
  STATE_ATTACK = 7,
  STATE_READY_PREPARE = 8,
  STATE_PREPARE = 9,
  STATE_PREPARE_ROCKET = 11,
  STATE_SHOOT_ROCKET = 13,
  STATE_READY_CALL = 14,
  STATE_CALL = 15,
  STATE_JUMP = 17,
  STATE_CHANGE_SKILL = 19,
  STATE_INVISIBLE = 21,
  STATE_THROW_KUNAI = 23,
  STATE_ADVENT = 25,
  STATE_CUT = 27,
  STATE_THROW_BOOM = 29,
  STATE_GET_ENERGY = 31,
  STATE_MOVE = 32,
  STATE_BOSS_IDLE = 33,
  STATE_PREPARE_AXE = 35,
  STATE_CUT_AXE = 37,
  STATE_PUNCH_AXE = 39,
  STATE_READY_STUN = 40,
  STATE_STUN = 41,
  STATE_SAW = 43,
  STATE_SHOOT = 45,
  STATE_READY_LASER = 46,
  STATE_LASER = 47,
  STATE_FINAL_SKILL = 49,
  STATE_SHIELD = 61,
  STATE_READY_DIE = 62,
  STATE_DIE = 63,
  STATE_CHANGE_LANE = 64,
  STATE_READY_HIT = 68,
  STATE_HIT = 69,
  STATE_IDLE = 75,
};

// Element of the last hit; it picks the hit and death movements.
enum TypeHitMonster {
  HIT_NORMAL = 0,
  HIT_FIRE = 1,
  HIT_LIGHTNING = 2,
  HIT_NONE = 3,
};

enum TypeOfApplyDamge {
  APPLY_NONE = 0,  // momentarily immune: every damage call returns at once
  APPLY_NORMAL = 1,
};

class Monster : public engine::Armature {
 public:
  // Laser drones in flight carry this tag among the battle layer's children.
  static constexpr int kDroneTag = 112233;

  ~Monster() override;

  // --- properties read from the monster table or set by the battle --------
  virtual int getPower() const { return power_; }
  virtual void setPower(int value) { power_ = value; }
  virtual int getStrenght() const { return strenght_; }
  virtual void setStrenght(int value) { strenght_ = value; }
  virtual int getDefence() const { return defence_; }
  virtual void setDefence(int value) { defence_ = value; }
  virtual int getOrderNumber() const { return orderNumber_; }
  virtual void setOrderNumber(int value) { orderNumber_ = value; }
  virtual int getBlood() const { return blood_; }
  virtual void setBlood(int value) { blood_ = value; }
  // Seconds to walk one step of 5 % of the screen width.
  virtual float getSpeedMonster() const { return speed_; }
  virtual void setSpeedMonster(float value) { speed_ = value; }
  virtual int getMaxBlood() const { return maxBlood_; }
  virtual void setMaxBlood(int value) { maxBlood_ = value; }
  virtual float getMaxSpeedMonster() const { return maxSpeed_; }
  virtual void setMaxSpeedMonster(float value) { maxSpeed_ = value; }
  virtual float getScore() const { return score_; }
  virtual void setScore(float value) { score_ = value; }
  virtual int getDamge() const { return damge_; }
  virtual void setDamge(int value) { damge_ = value; }
  virtual bool getIsCheck() const { return isCheck_; }
  virtual void setIsCheck(bool value) { isCheck_ = value; }
  virtual bool getIsApplyDamge() const { return isApplyDamge_; }
  virtual void setIsApplyDamge(bool value) { isApplyDamge_ = value; }
  virtual bool getIsApllyDameChainsaw() const { return isApllyDameChainsaw_; }
  virtual void setIsApllyDameChainsaw(bool value) { isApllyDameChainsaw_ = value; }
  // The collision rectangle of every weapon hit test, refreshed each frame.
  virtual engine::Rect getMrect() const { return mrect_; }
  virtual void setMrect(const engine::Rect& value) { mrect_ = value; }
  virtual TypeOfMonster getType() const { return type_; }
  virtual void setType(TypeOfMonster value) { type_ = value; }
  virtual Lane getLaneOfMonster() const { return lane_; }
  virtual void setLaneOfMonster(Lane value) { lane_ = value; }
  virtual StateMonter getState() const { return state_; }
  virtual void setState(StateMonter value) { state_ = value; }
  // The state to return to after a hit.
  virtual StateMonter getPrevState() const { return prevState_; }
  virtual void setPrevState(StateMonter value) { prevState_ = value; }
  virtual int getMaxCoinDrop() const { return maxCoinDrop_; }
  virtual void setMaxCoinDrop(int value) { maxCoinDrop_ = value; }
  virtual int getExp() const { return exp_; }
  virtual void setExp(int value) { exp_ = value; }
  virtual int getWave() const { return wave_; }
  virtual void setWave(int value) { wave_ = value; }
  virtual int getGroup() const { return group_; }
  virtual void setGroup(int value) { group_ = value; }
  virtual TypeHitMonster getTypeHit() const { return typeHit_; }
  virtual void setTypeHit(TypeHitMonster value) { typeHit_ = value; }
  virtual TypeOfApplyDamge getTypeApply() const { return typeApply_; }
  virtual void setTypeApply(TypeOfApplyDamge value) { typeApply_ = value; }
  virtual bool getIsBuffBlood() const { return isBuffBlood_; }
  virtual void setIsBuffBlood(bool value) { isBuffBlood_ = value; }
  // True while the monster counts as already speed-buffed.
  virtual bool getIsBuffSpeed() const { return isBuffSpeed_; }
  virtual void setIsBuffSpeed(bool value) { isBuffSpeed_ = value; }
  // True while the current knife stroke may still hit it.
  virtual bool getIsNotGetKnifeHit() const { return isNotGetKnifeHit_; }
  virtual void setIsNotGetKnifeHit(bool value) { isNotGetKnifeHit_ = value; }

  // --- hooks ----------------------------------------------------------------
  // Every frame: blood gone → STATE_READY_DIE, then createAI(); kinds refresh
  // their collision rectangle after it.
  virtual void updateMonster(float dt);
  // Every second (every 5 for bosses): the reward decays by 1 % of its start.
  virtual void updateDescreaseScore(float dt);
  // Death: sound, reward, item drop, death movement.
  virtual void die();
  // Right after construction: armature data, lane, flags, shadow, drones,
  // timers. False when no animation data is registered under `name`.
  virtual bool initMonster(const std::string& name, Lane lane);
  // The kind's state machine, called by updateMonster.
  virtual void createAI();
  // Called by createAI for STATE_READY_HIT: plays the hit movement.
  virtual void getHit();
  // Completion of the hit movement: back to the state before the hit.
  virtual void afterGetHit(engine::Armature* armature, engine::MovementEventType type, const std::string& id);
  // Starts (or restarts) the walk towards the gate at the current speed.
  virtual void monsterMove();
  // Completion of the death movement: leaves the scene and the roster.
  virtual void removeAfterDie(engine::Armature* armature, engine::MovementEventType type,
                              const std::string& id);

  // --- what the factory and the kinds call -----------------------------------
  void initStar(TypeOfMonster kind);
  void initBlood(int blood);
  void setPosInLane(Lane lane);
  void showShadow();
  void initDroneList();
  // The top-left corner of the collision rectangle, also stored.
  engine::Vec2 getPointColision();
  bool isCollisonWithGate(engine::Vec2 point);

  // --- what the battle and the weapons call -----------------------------------
  void decreasedBlood(int amount);
  float getPerBlood() const;
  void addBlood(int amount);
  void addSpeed(float stepsPerSecond);
  bool isIndroneList(engine::Node* drone) const;
  // A drone just launched may hit this monster once; the list retains it.
  void addDroneToList(engine::Node* drone);
  void removeDroneFromList(engine::Node* drone);
  void initListItem();
  void createBloodBar();
  void updateBloodBar();
  void removeBloodBar();

  // --- effects ------------------------------------------------------------
  void createEffectBlood();
  void createEffectBloodWeapon();
  void createEffectBuffBlood();
  void createEffectBuffSpeed();
  // Removes `node` from its parent with clean-up; the end of many sequences.
  void removeNode(engine::Node* node);

  engine::Sprite* getShadow() const { return shadow_; }
  const engine::RefVector<Item>& getListItem() const { return listItem_; }
  int getNumberItemAtFilling() const { return numberItem_; }
  const engine::RefVector<engine::Node>& getDroneList() const { return drones_; }
  float getInitialScore() const { return initialScore_; }
  // The animation name the kind was created from.
  const std::string& getAnimationName() const { return animationName_; }
  // The y of a lane's floor line, lanes held in 0..3.
  static float laneHeight(int lane);

 protected:
  // Subclasses pass their kind, known before initMonster starts the timers.
  explicit Monster(TypeOfMonster kind);

  // Builds a kind: construct, initMonster with `name`, autorelease; null on
  // failure.
  template <class Kind>
  static Kind* build(const std::string& name, Lane lane) {
    auto* monster = new Kind();
    if (!monster->initMonster(name, lane)) {
      monster->release();
      return nullptr;
    }
    monster->autorelease();
    return monster;
  }
  // The same under the kind's own animation name.
  template <class Kind>
  static Kind* build(Lane lane) {
    return build<Kind>(animationNameOf(Kind::kKind), lane);
  }

  static std::string animationNameOf(TypeOfMonster kind);
  static BattleContext* battle();
  static engine::Size screen();
  static long random(long n);

  // Plays `movement` once and calls `handler` on its completion, once. A
  // movement the armature lacks is logged and completes after a short
  // stand-in time, so the kind's state machine never stalls on it.
  void playOnce(const std::string& movement, std::function<void()> handler = {});
  // Plays a movement with its data's loop setting; drops any awaited completion.
  void playLoop(const std::string& movement);
  // Stops the current movement; its awaited completion is dropped.
  void stopMovement();
  // Stops the monster's own actions and its movement.
  void stopAllActionsAndMovement();
  // The endless walk: 5 % of the screen width every `speed` seconds.
  void runWalkMove();
  // The next frame event of whatever movement plays runs `handler`; with
  // `keep` it stays registered for every later frame event too.
  void onFrameEvent(std::function<void()> handler, bool keep = false);
  // The same for a handler that tells the frame events apart by name.
  void onNamedFrameEvent(std::function<void(const std::string&)> handler, bool keep = false);
  // One hit on the gate with this monster's damage; nothing without a gate.
  void hitGate();
  // After `delay` seconds on an empty child node (which survives stopping the
  // monster's own actions), `then` runs and the node goes.
  void runOnTimerNode(float delay, std::function<void()> then);
  // Refreshes the collision rectangle: (x − k·w, y, w, h).
  void updateRect(float k);
  // Gate contact rules of the walkers.
  bool isWalkingOrHitWhileWalking() const;
  bool reachedGateWalkingOrHit();  // contact while walking, or hit while walking
  bool reachedGateWalking();       // contact while walking only
  bool passedTriggerLine() const;  // x < 0.1 W + lane × 0.02 W, walking or hit while walking
  // Drops one of the bag's items at random near the monster: returns false
  // when the bag is empty.
  bool spillOneItem();
  void setZOrderForLane(int lane);

  // The boss blood bar's frame in the battle layer; null without one.
  engine::Sprite* getBloodBarFrame() const { return bloodBarFrame_.get(); }

  engine::Sprite* shadow_ = nullptr;  // child

 private:
  void removeUpSpeed(engine::Node* node, float stepsPerSecond);
  void updateTimeApllyDameChainSaw(float dt);
  void dropItem();
  void unlockedItems(bool (&unlocked)[kItemCount]) const;
  void completeAwaited();
  void dropAwaited();

  int power_ = 0;
  int strenght_ = 0;
  int defence_ = 0;
  int orderNumber_ = 0;
  int blood_ = 0;
  float speed_ = 0;
  int maxBlood_ = 0;
  float maxSpeed_ = 0;
  float score_ = 0;
  int damge_ = 0;
  bool isCheck_ = false;
  bool isApplyDamge_ = false;
  bool isApllyDameChainsaw_ = false;
  engine::Rect mrect_;
  TypeOfMonster type_;
  Lane lane_ = LANE_0;
  StateMonter state_ = STATE_NEW;
  StateMonter prevState_ = STATE_NEW;
  int maxCoinDrop_ = 0;
  int exp_ = 0;
  int wave_ = 0;
  int group_ = 0;
  TypeHitMonster typeHit_ = HIT_NONE;
  TypeOfApplyDamge typeApply_ = APPLY_NORMAL;
  bool isBuffBlood_ = false;
  bool isBuffSpeed_ = false;
  bool isNotGetKnifeHit_ = false;

  float initialScore_ = 0;
  bool listItemBuilt_ = false;
  engine::RefVector<Item> listItem_;
  int numberItem_ = 0;
  engine::RefVector<engine::Node> drones_;
  engine::Vec2 pointColision_;
  engine::RefPtr<engine::Sprite> bloodBarFrame_;
  engine::RefPtr<engine::ProgressTimer> bloodBar_;
  std::string animationName_;
  std::string awaitedMovement_;
  std::function<void()> completion_;
  std::function<void(const std::string&)> frameHandler_;
  bool keepFrameHandler_ = false;
};
