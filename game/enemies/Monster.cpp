/*
 * Runs an enemy from its entry at the right screen edge, through walking, hits and buffs, to its
 * death and removal. Each update checks the blood and lets the kind's createAI act on the state;
 * that starts movements, and the end of a movement calls back here to set the next state. One
 * stored completion links the two, so starting or stopping a movement discards what the last one
 * was to trigger. initMonster has to succeed first, and blood must be set before the first update,
 * or the monster counts as dead. Wave and group must be set before items are rolled.
 */
#include "enemies/Monster.h"

#include <algorithm>
#include <cmath>

#include "app/RandomSource.h"
#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/GateLane.h"
#include "battle/Item.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "data/MonsterKinds.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

namespace {

// Fractions of the screen height, indexed by lane: on a screen 1000 high, lane 0 lies at y 170 and
// lane 3 at 520.
constexpr float kLaneHeights[kLaneCount] = {0.17f, 0.31f, 0.43f, 0.52f};
// How long a movement the armature lacks stands in for its completion.
constexpr float kMissingMovementSeconds = 0.5f;
constexpr float kSpeedBuffSeconds = 5;
constexpr const char* kMissingMovementKey = "missingMovement";

// The weapon an item kind serves: its drop needs that weapon unlocked.
int weaponOfItem(int item) { return item < ITEM_GATE_BLOOD ? item + HANDGUN : KNIFE; }

// A group's row may be shorter than the item list; the items beyond its end get rate 0 instead of
// reading past the vector.
int rateAt(const std::vector<int>& rates, int item) {
  return item < static_cast<int>(rates.size()) ? rates[item] : 0;
}

}  // namespace

Monster::Monster(TypeOfMonster kind) : type_(kind) {}

// Defaulted here, where Item, Sprite and ProgressTimer are complete types; the header only
// forward-declares them, yet holds them in RefPtr and RefVector members.
Monster::~Monster() = default;

std::string Monster::animationNameOf(TypeOfMonster kind) { return monsterKindInfo(kind).armatureName; }

BattleContext* Monster::battle() { return BattleContext::getInstance(); }

engine::Size Monster::screen() { return engine::Director::instance().getWinSize(); }

float Monster::laneHeight(int lane) {
  // The clamp keeps the index inside the table: lane -1 gives the height of lane 0, lane 9 that of
  // lane 3.
  return kLaneHeights[std::clamp(lane, 0, kLaneCount - 1)] * screen().height;
}

long Monster::random(long n) { return RandomSource::shared().next(n); }

// --- initialisation ---------------------------------------------------------

bool Monster::initMonster(const std::string& name, Lane lane) {
  // Failing here leaves no callbacks or timers behind, so build() can simply release the monster.
  if (!Armature::init(name)) return false;
  animationName_ = name;
  getAnimation()->setMovementEventCallFunc(
      [this](engine::Armature*, engine::MovementEventType type, const std::string& id) {
        // The id must match the awaited movement, so a late completion of a replaced movement, or
        // one from a loop, cannot advance the state machine.
        if (type != engine::MovementEventType::Complete || id != awaitedMovement_ || !completion_) return;
        completeAwaited();
      });
  getAnimation()->setFrameEventCallFunc([this](engine::Bone*, const std::string& event, int, int) {
    if (!frameHandler_) return;
    if (keepFrameHandler_) {
      // The handler runs from a copy because it may register another one, which would overwrite
      // the function while it is executing.
      std::function<void(const std::string&)> handler = frameHandler_;
      handler(event);
      return;
    }
    // A one-shot handler is taken out of its slot before it runs, so a new handler it registers is
    // not wiped afterwards.
    std::function<void(const std::string&)> handler = std::move(frameHandler_);
    frameHandler_ = nullptr;
    handler(event);
  });

  listItemBuilt_ = false;
  setLaneOfMonster(lane);
  setPosInLane(lane);
  setIsApplyDamge(false);
  setIsCheck(true);
  setState(STATE_NEW);
  setTypeApply(APPLY_NORMAL);
  initDroneList();
  showShadow();
  setIsNotGetKnifeHit(true);
  setIsBuffBlood(false);
  setIsBuffSpeed(false);

  // The interval depends on the kind, which the constructor has already set. Kinds numbered above
  // ZOOMBIE_POLICE lose score five times more slowly.
  schedule([this](float dt) { updateDescreaseScore(dt); }, getType() > ZOOMBIE_POLICE ? 5.0f : 1.0f,
           "updateDescreaseScore");
  schedule([this](float dt) { updateMonster(dt); }, "updateMonster");
  // The pause is read once, so a later change of the table value does not reach monsters already
  // created. A negative value is raised to 0.
  const float chainsawPause = std::max(0.0f, DataWareHouse::shareInstance()->getTimeApplyDame(0));
  schedule([this](float dt) { updateTimeApllyDameChainSaw(dt); }, chainsawPause,
           "updateTimeApllyDameChainSaw");
  return true;
}

void Monster::initStar(TypeOfMonster kind) {
  const DataWareHouse* data = DataWareHouse::shareInstance();
  setPower(data->getPowerMonster(kind));
  float tableSpeed = data->getSpeedMonster(kind);
  // Written as !(x > 0) so that NaN is caught along with zero and negative values. The inversion
  // below would turn zero into an endless step and infinity into a step of no duration.
  if (!(tableSpeed > 0) || !std::isfinite(tableSpeed)) {
    engine::logOnce("Monster:speed:" + std::to_string(kind), engine::LogLevel::Warning, "Monster",
                    "MonsterData.csv: kind " + std::to_string(kind) + " has no usable speed; using 1");
    tableSpeed = 1;
  }
  // The table holds steps per second, the monster seconds per step: a table speed of 0.5 becomes 2
  // seconds for each step.
  setSpeedMonster(1 / tableSpeed);
  setStrenght(data->getStrenghtMonster(kind));
  setDefence(data->getDefenceMonster(kind));
  setDamge(data->getDameMonster(kind));
  int blood = data->getHPMonster(kind);
  if (blood < 1) {
    // A monster without blood would die unseen and break every blood ratio.
    engine::logOnce("Monster:blood:" + std::to_string(kind), engine::LogLevel::Warning, "Monster",
                    "MonsterData.csv: kind " + std::to_string(kind) + " has no blood; using 1");
    blood = 1;
  }
  initBlood(blood);
  setScore(static_cast<float>(data->getScoreMonster(kind)));
  // Kept apart from the running score because the decay is measured against this starting value.
  initialScore_ = getScore();
  setMaxCoinDrop(data->getMaxCoinDropMonster(kind));
  setExp(data->getExpMonster(kind));
}

void Monster::initBlood(int blood) {
  setMaxBlood(blood);
  setBlood(blood);
}

void Monster::setPosInLane(Lane lane) {
  // A lane outside the four leaves position and drawing order as they were.
  if (lane < LANE_0 || lane > LANE_3) return;
  setPosition(screen().width, laneHeight(lane));
  setZOrderForLane(lane);
}

void Monster::setZOrderForLane(int lane) {
  // Lower lanes are drawn in front: with four lanes, lane 0 gets z 4 and lane 3 gets z 1. Before
  // the monster has a parent there are no siblings to reorder, so the value is only stored.
  const int z = kLaneCount - lane;
  if (getParent()) {
    getParent()->reorderChild(this, z);
  } else {
    setLocalZOrder(z);
  }
}

void Monster::showShadow() {
  shadow_ = engine::Sprite::create("shadow_monster.png");
  if (!shadow_) return;
  addChild(shadow_, -1);
  shadow_->setPosition(getAnchorPointInPoints());
  const float width = shadow_->getContentSize().width;
  // Stretches the shadow to the armature's width; the test avoids dividing by the width of an
  // empty image.
  if (width > 0) shadow_->setScaleX(getContentSize().width / width);
}

void Monster::initDroneList() {
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  // Drones already in flight when the monster appears are entered here; later ones come in through
  // addDroneToList.
  for (engine::Node* child : context->getBattleLayer()->getChildren()) {
    if (child->getTag() == kDroneTag) drones_.pushBack(child);
  }
}

// --- movements --------------------------------------------------------------

void Monster::playOnce(const std::string& movement, std::function<void()> handler) {
  unschedule(kMissingMovementKey);
  // Name and handler are stored before play, so a completion reported at any point after it finds
  // them in place.
  awaitedMovement_ = movement;
  completion_ = std::move(handler);
  getAnimation()->play(movement, -1, 0);
  if (getAnimation()->hasMovement(movement)) return;
  engine::logOnce("Monster:movement:" + animationName_ + "/" + movement, engine::LogLevel::Error, "Monster",
                  animationName_ + ".ExportJson has no movement \"" + movement + "\"");
  // Without a handler nothing waits for the end, so no timer is needed.
  if (completion_)
    scheduleOnce([this](float) { completeAwaited(); }, kMissingMovementSeconds, kMissingMovementKey);
}

void Monster::completeAwaited() {
  // The slot is emptied before the handler runs, because handlers often start the next movement.
  // If it were cleared afterwards, the completion just stored by a nested playOnce would be lost.
  std::function<void()> handler = std::move(completion_);
  completion_ = nullptr;
  awaitedMovement_.clear();
  if (handler) handler();
}

void Monster::playLoop(const std::string& movement) {
  // Dropping the awaited completion first means a hit or death movement cut off by a loop no
  // longer changes the state.
  dropAwaited();
  getAnimation()->play(movement);
  if (getAnimation()->hasMovement(movement)) return;
  engine::logOnce("Monster:movement:" + animationName_ + "/" + movement, engine::LogLevel::Error, "Monster",
                  animationName_ + ".ExportJson has no movement \"" + movement + "\"");
}

void Monster::dropAwaited() {
  unschedule(kMissingMovementKey);
  awaitedMovement_.clear();
  completion_ = nullptr;
}

void Monster::stopMovement() {
  dropAwaited();
  getAnimation()->stop();
}

void Monster::stopAllActionsAndMovement() {
  stopAllActions();
  stopMovement();
}

void Monster::onFrameEvent(std::function<void()> handler, bool keep) {
  // An empty function must clear the slot. Wrapped in the lambda below it would look like a valid
  // handler and throw when the next frame event called it.
  if (!handler) {
    onNamedFrameEvent(nullptr, keep);
    return;
  }
  onNamedFrameEvent([handler = std::move(handler)](const std::string&) { handler(); }, keep);
}

void Monster::onNamedFrameEvent(std::function<void(const std::string&)> handler, bool keep) {
  // There is one slot, so a new registration replaces the old. Stopping or changing the movement
  // does not empty it; a handler that has not fired stays until an event, a replacement or a null
  // registration.
  frameHandler_ = std::move(handler);
  keepFrameHandler_ = keep;
}

void Monster::runWalkMove() {
  // The duration is fixed when the action is created, so a changed speed shows only after the walk
  // is started again. With a width of 1000 and a speed of 2, the monster moves 50 to the left
  // every 2 seconds. Calling this twice without stopping actions would add two walks together.
  runAction(engine::RepeatForever::create(
      engine::MoveBy::create(getSpeedMonster(), engine::Vec2(-0.05f * screen().width, 0))));
}

void Monster::runOnTimerNode(float delay, std::function<void()> then) {
  engine::Node* timer = engine::Node::create();
  addChild(timer);
  // The node is removed as the last step, after `then` has run, and is passed in by CallFuncN, so
  // no pointer to it has to be kept.
  timer->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(then)),
                               engine::CallFuncN::create([this](engine::Node* node) { removeNode(node); })));
}

void Monster::removeNode(engine::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
}

// --- the per-frame update -----------------------------------------------------

void Monster::updateMonster(float) {
  // A monster in STATE_HIT is left alone until its hit movement ends; afterGetHit then changes the
  // state and the next update sees the missing blood. STATE_DIE is excluded so that death is not
  // started again while its movement plays.
  if (getBlood() < 1 && getState() != STATE_DIE && getState() != STATE_HIT) setState(STATE_READY_DIE);
  createAI();
}

void Monster::createAI() {}

void Monster::updateRect(float k) {
  const engine::Vec2 p = getPosition();
  const engine::Size size = getContentSize();
  // k is the share of the width lying left of the position: with x 300, width 80 and k 0.5 the
  // rectangle starts at 260. Its lower edge is the monster's y.
  setMrect(engine::Rect(p.x - k * size.width, p.y, size.width, size.height));
}

void Monster::updateDescreaseScore(float) {
  // The loss is linear, not compound: a starting score of 200 goes to 198, then 196.
  setScore(static_cast<float>(static_cast<double>(getScore()) - static_cast<double>(initialScore_) * 0.01));
}

void Monster::updateTimeApllyDameChainSaw(float) { setIsApllyDameChainsaw(true); }

void Monster::monsterMove() {
  setState(STATE_WALK);
  // The old walk has to be stopped first, or the new one would run on top of it and double the
  // pace.
  stopAllActionsAndMovement();
  playLoop("walk");
  runWalkMove();
}

// --- the gate -------------------------------------------------------------------

engine::Vec2 Monster::getPointColision() {
  // Works from the rectangle last stored, so moving the node without refreshing it leaves this
  // point unchanged.
  const engine::Rect rect = getMrect();
  pointColision_ = engine::Vec2(rect.minX(), rect.maxY());
  return pointColision_;
}

bool Monster::isCollisonWithGate(engine::Vec2 point) {
  GateLane* gate = battle() ? battle()->getGate() : nullptr;
  // Without a battle or a gate the answer is false, and walkers treat the gate as not reached.
  return gate && gate->hasReached(point);
}

void Monster::hitGate() {
  GateLane* gate = battle() ? battle()->getGate() : nullptr;
  if (!gate) return;
  gate->decreasBlood(getDamge());
  gate->setState(GATE_STATE_ATTACKED);
}

bool Monster::isWalkingOrHitWhileWalking() const {
  return getState() == STATE_WALK || (getState() == STATE_HIT && getPrevState() == STATE_WALK);
}

bool Monster::reachedGateWalkingOrHit() {
  return isWalkingOrHitWhileWalking() && isCollisonWithGate(getPointColision());
}

bool Monster::reachedGateWalking() {
  return getState() == STATE_WALK && isCollisonWithGate(getPointColision());
}

bool Monster::passedTriggerLine() const {
  const float width = screen().width;
  // The line moves right with the lane: at width 1000 it is x 100 for lane 0 and x 160 for lane 3.
  return isWalkingOrHitWhileWalking() &&
         getPositionX() < 0.1f * width + static_cast<int>(getLaneOfMonster()) * 0.02f * width;
}

// --- hits -------------------------------------------------------------------------

void Monster::getHit() {
  // setState does not record the state being left, so getPrevState must already hold it when this
  // runs; afterGetHit and the gate checks depend on it.
  setState(STATE_HIT);
  stopMovement();
  std::string movement;
  switch (getTypeHit()) {
    case HIT_FIRE:
      movement = "get_fire_hit";
      break;
    case HIT_NORMAL:
      movement = "get_hit";
      createEffectBloodWeapon();
      break;
    case HIT_LIGHTNING:
      movement = "get_lightning_hit";
      break;
    case HIT_NONE:
      break;
  }
  if (movement.empty()) {
    // Nothing to play means nothing would ever end the hit: return at once.
    afterGetHit(this, engine::MovementEventType::Complete, movement);
    return;
  }
  playOnce(movement, [this, movement] { afterGetHit(this, engine::MovementEventType::Complete, movement); });
}

void Monster::afterGetHit(engine::Armature*, engine::MovementEventType, const std::string&) {
  // States not listed below are restored as they are, without starting a movement, so a kind that
  // needs one has to override this.
  setState(getPrevState());
  switch (getPrevState()) {
    case STATE_WALK:
      // getHit stopped the walk's movement, so the monster goes back to the ready state and the
      // next update can start it again.
      setState(STATE_READY_WALK);
      break;
    case STATE_ATTACK:
    case STATE_PREPARE:
      // An interrupted preparation is not resumed; it goes on to the ready state of the attack, as
      // an interrupted attack does.
      setState(STATE_READY_ATTACK);
      break;
    case STATE_IDLE:
      playLoop("idle");
      break;
    default:
      break;
  }
}

// --- blood and speed -----------------------------------------------------------------

void Monster::decreasedBlood(int amount) {
  // A negative hit (defence above the weapon's power) adds blood; neither way may wrap.
  setBlood(
      static_cast<int>(std::clamp(static_cast<long long>(getBlood()) - amount, -(1LL << 30), 1LL << 30)));
  // Blood may be below zero at this point; updateMonster treats anything under 1 as gone, so no
  // exact zero is needed.
  updateBloodBar();
}

float Monster::getPerBlood() const {
  // 30 of 120 gives 25. The casts prevent integer division, and a maximum of 0 gives 0 instead of
  // a division by zero.
  return getMaxBlood() > 0 ? static_cast<float>(getBlood()) / static_cast<float>(getMaxBlood()) * 100 : 0;
}

void Monster::addBlood(int amount) {
  if (getBlood() < getMaxBlood()) {
    setBlood(getBlood() + amount);
    createEffectBuffBlood();
  }
  // The cap comes after the addition: 90 of 100 plus 30 becomes 120 and is cut to 100. It also
  // trims blood that a negative hit raised above the maximum.
  setBlood(std::min(getBlood(), getMaxBlood()));
}

void Monster::addSpeed(float stepsPerSecond) {
  if (getIsBuffSpeed()) return;
  // Speed is stored as seconds per step, so it is inverted, raised and inverted back: 2 seconds is
  // 0.5 steps per second, adding 0.5 makes 1, and the result is 1 second.
  setSpeedMonster(1 / (1 / getSpeedMonster() + stepsPerSecond));
  createEffectBuffSpeed();
  engine::Node* timer = engine::Node::create();
  // The countdown runs on a child node because a hit or a new walk stops the monster's own
  // actions, which would cancel the end of the buff.
  addChild(timer);
  timer->runAction(
      engine::Sequence::create(engine::DelayTime::create(kSpeedBuffSeconds),
                               engine::CallFuncN::create([this, stepsPerSecond](engine::Node* node) {
                                 removeUpSpeed(node, stepsPerSecond);
                               })));
}

void Monster::removeUpSpeed(engine::Node* node, float stepsPerSecond) {
  // Undoes addSpeed by subtracting the same amount: 1 second is 1 step per second, less 0.5 leaves
  // 0.5, which is 2 seconds again. It must be given the value that was added.
  setSpeedMonster(1 / (1 / getSpeedMonster() - stepsPerSecond));
  removeNode(node);
}

// --- drones ---------------------------------------------------------------------------

bool Monster::isIndroneList(engine::Node* drone) const { return drones_.contains(drone); }

void Monster::addDroneToList(engine::Node* drone) {
  // Keeping each drone once means a single removeDroneFromList is enough to take it out.
  if (drone && !drones_.contains(drone)) drones_.pushBack(drone);
}

void Monster::removeDroneFromList(engine::Node* drone) { drones_.eraseObject(drone); }

// --- boss blood bar ---------------------------------------------------------------------

void Monster::createBloodBar() {
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("blood_boss_boder.png");
  engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName("blood_boss_bar.png");
  // Both sprites are checked before either is attached, so a missing image leaves no half-built
  // bar on screen.
  if (!frame || !fill) return;
  const engine::Size size = screen();
  context->getBattleLayer()->addChild(frame, 6);
  frame->setPosition(0.95f * size.width, 0.5f * size.height);
  engine::ProgressTimer* bar = engine::ProgressTimer::create(fill);
  bar->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint y 0 with a change rate along y only makes the bar shrink downwards to its lower end,
  // at full width.
  bar->setMidpoint(engine::Vec2(1, 0));
  bar->setBarChangeRate(engine::Vec2(0, 1));
  bar->setPercentage(100);
  const engine::Size frameSize = frame->getContentSize();
  frame->addChild(bar, 6);
  bar->setPosition(frameSize.width / 2, frameSize.height / 2 + 0.05f * bar->getContentSize().height);
  // The frame belongs to the battle layer, not to the monster, so removing the monster does not
  // take it away; these references are what removeBloodBar and updateBloodBar work through.
  bloodBarFrame_ = frame;
  bloodBar_ = bar;
}

void Monster::updateBloodBar() {
  if (bloodBar_) bloodBar_->setPercentage(getPerBlood());
}

void Monster::removeBloodBar() {
  // Has to be called before die(), which drops the reference and turns this into a no-op.
  if (bloodBarFrame_) bloodBarFrame_->removeFromParentAndCleanup(true);
}

// --- effects ------------------------------------------------------------------------------

namespace {

// A sprite on the first frame of a slot's animation that plays it `times`
// times and is then removed; null when the frame or the animation is missing.
engine::Sprite* effectSprite(const char* firstFrame, const char* sheet, int times) {
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(sheet);
  if (!animation) return nullptr;
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(firstFrame);
  if (!sprite) return nullptr;
  engine::FiniteTimeAction* play = engine::Animate::create(animation);
  if (times > 1) play = engine::Repeat::create(play, times);
  // The sprite removes itself when the animation ends, so callers only attach and place it.
  sprite->runAction(engine::Sequence::create(play, engine::RemoveSelf::create()));
  return sprite;
}

}  // namespace

void Monster::createEffectBlood() {
  engine::Sprite* blood = effectSprite("blood_red_00.png", "blood_spray.plist", 2);
  if (!blood) return;
  blood->setAnchorPoint(engine::Vec2(0, 0.5f));
  addChild(blood, 1000);
  blood->setPosition(getAnchorPointInPoints() + engine::Vec2(0, 0.7f * getContentSize().height));
}

void Monster::createEffectBloodWeapon() {
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  engine::Sprite* wound = effectSprite("wound_effect_00.png", "wound_effect.plist", 1);
  if (!wound) return;
  // The wound is attached to the battle layer, so it stays where the hit landed while the monster
  // moves on. Its place is therefore taken from the monster's position, not from its anchor point
  // as in the other effects.
  context->getBattleLayer()->addChild(wound, 1000);
  wound->setPosition(getPosition() + engine::Vec2(0, 0.5f * getContentSize().height));
}

void Monster::createEffectBuffBlood() {
  engine::Sprite* heal = effectSprite("add_hp_00.png", "add_blood.plist", 1);
  if (!heal) return;
  addChild(heal, 1000);
  heal->setPosition(getAnchorPointInPoints() + engine::Vec2(0, 1.3f * getContentSize().height));
}

void Monster::createEffectBuffSpeed() {
  engine::Sprite* speed = effectSprite("add_speed_00.png", "add_speed.plist", 1);
  if (!speed) return;
  addChild(speed, 1000);
  speed->setPosition(getAnchorPointInPoints() + engine::Vec2(0, 1.3f * getContentSize().height));
}

// --- death ------------------------------------------------------------------------------

void Monster::die() {
  bloodBarFrame_.reset();
  bloodBar_.reset();
  drones_.clear();

  const std::span<const char* const> sounds = monsterKindInfo(getType()).deathSounds;
  // Several sounds are picked from at random, a single one is played without a draw, and an empty
  // list stays silent.
  if (sounds.size() > 1) {
    SoundManager::shareInstance()->playSoundEffect(
        sounds[static_cast<std::size_t>(random(static_cast<long>(sounds.size())))]);
  } else if (!sounds.empty()) {
    SoundManager::shareInstance()->playSoundEffect(sounds[0]);
  }

  // Set before anything else that could take time, so later updates do not send the monster back
  // to STATE_READY_DIE.
  setState(STATE_DIE);
  stopAllActionsAndMovement();
  createEffectBlood();

  BattleContext* context = battle();
  if (context) context->updateScoreAP(getType());
  // Experience is added before updateLevelMC, so that call works with the new total. It is
  // credited even when there is no battle.
  DataUser::shareInstance()->increaseCurUserExp(getExp());
  if (context) {
    context->updateLevelMC();
    context->updateWeaponAP();
  }

  if (getType() != GOBLIN) dropItem();

  std::string movement;
  switch (getTypeHit()) {
    case HIT_FIRE:
      movement = "die_fire";
      break;
    case HIT_LIGHTNING:
      movement = "die_lightning";
      break;
    default:
      // HIT_NONE lands here as well as HIT_NORMAL, and one of two deaths is drawn.
      movement = random(2) == 0 ? "die" : "die_2";
      break;
  }
  playOnce(movement,
           [this, movement] { removeAfterDie(this, engine::MovementEventType::Complete, movement); });

  GlobalObject::shareInstance()->increaseGainScore(getScore());
}

void Monster::unlockedItems(bool (&unlocked)[kItemCount]) const {
  const DataUser* user = DataUser::shareInstance();
  for (int item = 0; item < kItemCount; ++item) unlocked[item] = user->getWeaponUnlocked(weaponOfItem(item));
}

void Monster::dropItem() {
  BattleContext* context = battle();
  const std::vector<int>& rates = DataWareHouse::shareInstance()->getRateItemInGroup(getWave(), getGroup());
  bool unlocked[kItemCount];
  unlockedItems(unlocked);
  // One item at most is dropped. Kinds are tried in ascending order and the first success ends the
  // loop, so lower numbers have precedence. With a rate of 30 a draw of 29 succeeds and 30 does
  // not.
  for (int item = 0; item < kItemCount; ++item) {
    const long r = random(99);
    if (!(r < rateAt(rates, item) && unlocked[item])) continue;
    Item* drop = Item::create(static_cast<TypeOfItem>(item), 10);
    if (!drop || !context || !context->getBattleLayer()) return;
    if (getType() == ZOOMBIE_KITE) {
      // For this kind the item appears a fifth of the screen height below the monster, without
      // random scatter.
      drop->setPosition(getPositionX(), getPositionY() - 0.2f * screen().height);
    } else {
      const float dx = static_cast<float>(random(200));
      const float dy = static_cast<float>(random(100));
      drop->setPosition(getPosition() + engine::Vec2(dx, dy));
    }
    context->getBattleLayer()->addChild(drop, 0);
    drop->createDropEffect();
    context->getItems().pushBack(drop);
    return;
  }
}

void Monster::removeAfterDie(engine::Armature*, engine::MovementEventType, const std::string&) {
  // The roster may hold the last reference.
  engine::RefPtr<Monster> self(this);
  removeFromParentAndCleanup(true);
  if (BattleContext* context = battle()) context->getMonsters().eraseObject(this);
}

// --- the bag of a boss or the goblin ----------------------------------------------------

void Monster::initListItem() {
  // The bag is filled once, so repeated calls neither reroll nor enlarge it. Weapon unlocks are
  // read at that moment.
  if (listItemBuilt_) return;
  listItemBuilt_ = true;
  const std::vector<int>& rates = DataWareHouse::shareInstance()->getRateItemInGroup(getWave(), getGroup());
  bool unlocked[kItemCount];
  unlockedItems(unlocked);
  for (int item = 0; item < kItemCount; ++item) {
    const int rate = rateAt(rates, item);
    if (rate <= 0 || !unlocked[item]) continue;
    // A rate of 40 gives one draw against 40; a rate of 130 gives two draws, each against 30.
    for (int draw = 0; draw < rate / 100 + 1; ++draw) {
      if (random(99) < rate % 100) listItem_.pushBack(Item::create(static_cast<TypeOfItem>(item), 10));
    }
  }
  // Records the size at filling; it stays the same while spillOneItem empties the bag.
  numberItem_ = static_cast<int>(listItem_.size());
}

bool Monster::spillOneItem() {
  BattleContext* context = battle();
  // Without a battle layer the item stays in the bag and the result is also false.
  if (listItem_.empty() || !context || !context->getBattleLayer()) return false;
  const std::size_t index = static_cast<std::size_t>(random(static_cast<long>(listItem_.size())));
  // Holds the item while it passes from the bag to the layer, since the bag may have the last
  // reference when it is erased.
  engine::RefPtr<Item> item(listItem_.at(index));
  listItem_.erase(index);
  const float dx = static_cast<float>(random(200));
  const float dy = static_cast<float>(random(100));
  item->setPosition(getPosition() + engine::Vec2(dx, dy));
  context->getBattleLayer()->addChild(item, 0);
  item->createDropEffectBoss();
  context->getItems().pushBack(item);
  return true;
}
