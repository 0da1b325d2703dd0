/*
 * Holds what the bosses have in common: the grid of points they move on, the flags that limit
 * which skill comes next, and the shared moves, summons, stuns, gate hits and death. changeSkill
 * is the hub: it draws one unblocked candidate, the subclass's useSkill starts it, and the end of
 * that skill comes back to changeSkill. Numbers and movement names come from the BossProfile given
 * at construction. setUpBoss must run once the object is built and before any skill, since it
 * fills the board and calls a virtual method.
 */
#include "enemies/BossMonster.h"

#include <algorithm>
#include <utility>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/GateLane.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "data/MonsterKinds.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace {

// Rows count from 0, so on a two-row board this is no real row: the boss counts as off the board
// until its first move or leap.
constexpr int kStartRow = 2;
constexpr float kShakeSeconds = 0.025f;
constexpr float kBossShakeFraction = 0.005f;
constexpr float kSummonStepSeconds = 0.05f;
constexpr int kWarningPulses = 3;
constexpr int kBattleEffectZ = 6;

}  // namespace

// Flags are indexed by the skill number itself. Skills numbered from 1 to skillCount need one slot
// more than their count.
BossMonster::BossMonster(TypeOfMonster kind, const BossProfile& profile)
    : Monster(kind), profile_(profile), skillBlocked_(static_cast<std::size_t>(profile.skillCount) + 1) {}

void BossMonster::setUpBoss() {
  createBoard();
  // The call is virtual, so a subclass can add its own starting blocks here; from the constructor
  // its override would not be reached.
  disibleSkillUsed(kNoSkill);
  countHit_ = 0;
  boardCell_ = engine::Vec2(static_cast<float>(kStartRow), static_cast<float>(getLaneOfMonster()));
  createBloodBar();
}

// Each row starts 0.3 of the screen width further right and each lane shifts 0.02 more. With a
// first column of 0.49 and a width of 1000, row 0 has x 490 in lane 0 and 510 in lane 1, and row 1
// starts at 790. There is always at least one row, which the clamping in setTargetCell relies on.
void BossMonster::createBoard() {
  const float width = screen().width;
  board_.assign(static_cast<std::size_t>(std::max(1, profile_.rows)), {});
  for (std::size_t row = 0; row < board_.size(); ++row) {
    for (int lane = 0; lane < kLaneCount; ++lane) {
      board_[row].push_back(engine::Vec2(profile_.firstColumn * width +
                                             0.02f * width * static_cast<float>(lane) +
                                             0.3f * width * static_cast<float>(row),
                                         laneHeight(lane)));
    }
  }
}

// --- skill flags and the choice ------------------------------------------------------

bool BossMonster::isSkillBlocked(int skill) const {
  // Numbers outside the table count as not blocked, and setSkillBlocked ignores them.
  return skill > kNoSkill && skill < static_cast<int>(skillBlocked_.size()) &&
         skillBlocked_[static_cast<std::size_t>(skill)];
}

void BossMonster::setSkillBlocked(int skill, bool blocked) {
  if (skill > kNoSkill && skill < static_cast<int>(skillBlocked_.size()))
    skillBlocked_[static_cast<std::size_t>(skill)] = blocked;
}

// Forgets all earlier blocks and then bars the skill just used, so a block lasts until the next
// call. After a rocket and then a gun burst, the rocket is free again and the gun is barred. With
// kNoSkill it only clears.
void BossMonster::disibleSkillUsed(int type) {
  std::fill(skillBlocked_.begin(), skillBlocked_.end(), false);
  if (type == kNoSkill) return;
  BattleContext* context = battle();
  // A boss never calls while others are still alive.
  if (profile_.summonSkill != kNoSkill && context && context->getMonsters().size() > 1)
    setSkillBlocked(profile_.summonSkill, true);
  setSkillBlocked(type, true);
}

// Filters first and shuffles after, so a blocked skill can't take a place in the draw. The shuffle
// swaps each entry with one at or before its own place, itself included, hence the i + 1.
std::vector<int> BossMonster::shuffledSkills(const std::vector<int>& candidates) {
  std::vector<int> skills;
  for (int skill : candidates)
    if (!isSkillBlocked(skill)) skills.push_back(skill);
  for (std::size_t i = 1; i < skills.size(); ++i)
    std::swap(skills[i], skills[static_cast<std::size_t>(random(static_cast<long>(i) + 1))]);
  return skills;
}

void BossMonster::changeSkill() {
  // Whatever the last skill left running is stopped before the draw, so that two skills never
  // overlap on the boss.
  stopAllActionsAndMovement();
  setState(STATE_CHANGE_SKILL);
  const std::vector<int> skills = shuffledSkills(skillCandidates());
  if (skills.empty()) {
    // The flags are meant never to block everything; stand rather than stall.
    engine::logOnce("BossMonster:noSkill:" + getAnimationName(), engine::LogLevel::Error, "BossMonster",
                    getAnimationName() + " has every skill blocked");
    idle();
    return;
  }
  startSkill(skills.back());
}

void BossMonster::startSkill(int skill) {
  // Recorded before useSkill, so the skill already sees itself as the latest one.
  lastSkill_ = skill;
  ++skillTurns_;
  useSkill(skill);
}

TypeOfMonster BossMonster::getSummonKind() const {
  const std::span<const TypeOfMonster> summons = monsterKindInfo(getType()).summons;
  // Only the first kind in the monster's table is called; a kind without summons falls back to
  // ZOOMBIE_WORKER.
  return summons.empty() ? ZOOMBIE_WORKER : summons.front();
}

// --- entrance and moves -------------------------------------------------------------

void BossMonster::gotoStartPos() {
  // This state is what the subclasses' createAI checks against their entrance line; the walk
  // itself has no end callback here.
  setState(STATE_WALK);
  stopAllActionsAndMovement();
  playLoop(profile_.walkMovement);
  runWalkMove();
}

void BossMonster::randomTargetPos() {
  const int row = static_cast<int>(random(static_cast<long>(board_.size())));
  const int lane = static_cast<int>(random(kLaneCount));
  setTargetCell(row, lane);
}

// Lane, drawing order and board cell change as soon as the target is chosen, while the boss is
// still on its way. Out-of-range cells are pulled to the nearest valid one.
void BossMonster::setTargetCell(int row, int lane) {
  row = std::clamp(row, 0, static_cast<int>(board_.size()) - 1);
  lane = std::clamp(lane, 0, kLaneCount - 1);
  target_ = board_[static_cast<std::size_t>(row)][static_cast<std::size_t>(lane)];
  setZOrderForLane(lane);
  setLaneOfMonster(static_cast<Lane>(lane));
  boardCell_ = engine::Vec2(static_cast<float>(row), static_cast<float>(lane));
}

// The result is a duration in seconds, used as such by MoveTo, so a higher getSpeedMonster() makes
// the move slower. On a screen 1000 wide, 300 points at a speed of 1 take 300 / 50 = 6 seconds.
float BossMonster::getSpeedMove() const {
  return getPosition().distance(target_) * getSpeedMonster() / (0.05f * screen().width);
}

void BossMonster::move() {
  setState(STATE_MOVE);
  stopAllActionsAndMovement();
  playLoop(profile_.walkMovement);
  // Must come before getSpeedMove(), which measures the distance to the new target. The draw may
  // return the current cell, and then the move takes no time.
  randomTargetPos();
  runAction(engine::Sequence::create(engine::MoveTo::create(getSpeedMove(), target_),
                                     engine::CallFunc::create([this] { moveDone(); })));
}

void BossMonster::moveDone() {
  if (profile_.resetScaleOnArrival) setScaleX(1);
  // A boss without a move skill keeps the flags of its last real skill through the move.
  if (profile_.moveSkill != kNoSkill) disibleSkillUsed(profile_.moveSkill);
  changeSkill();
}

// --- summons ----------------------------------------------------------------------------

void BossMonster::callZoombie() {
  setState(STATE_CALL);
  // Blocks the call itself and frees the other skills, so two calls can't follow each other
  // directly.
  disibleSkillUsed(profile_.summonSkill);
  stopAllActionsAndMovement();
  playOnce(profile_.callMovement, [this] { afterCallZoombie(); });
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  // The timers live in the battle layer, so zombies called just before a
  // death still arrive.
  for (int i = 1; i <= profile_.summonCount; ++i) {
    // Each zombie gets its own timer, 0.05 seconds after the one before: the third comes after
    // 0.15. The reference in the callback keeps the boss alive until its timer has fired.
    engine::Node* timer = engine::Node::create();
    context->getBattleLayer()->addChild(timer);
    engine::RefPtr<BossMonster> self(this);
    timer->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSummonStepSeconds * static_cast<float>(i)),
        engine::CallFuncN::create([self](engine::Node* node) { self->createZoombie(node); })));
  }
}

void BossMonster::afterCallZoombie() { changeSkill(); }

void BossMonster::createZoombie(engine::Node* node) {
  if (BattleContext* context = battle()) {
    // The wave entry is updated only when a monster was really created.
    if (context->createMonster(getSummonKind())) context->updateIdMonster(profile_.summonWave, 0);
  }
  if (node) {
    // The node is the timer that has just fired; nothing else in its sequence removes it, so it
    // has to go here.
    node->stopAllActions();
    removeNode(node);
  }
}

// --- wind-up, stun and idle --------------------------------------------------------------

void BossMonster::startWindUp(StateMonter state, const std::string& movement, std::function<void()> then) {
  setState(state);
  // Only hits taken during the wind-up may break it, so earlier ones are forgotten.
  countHit_ = 0;
  stopAllActionsAndMovement();
  playOnce(movement, std::move(then));
  showWarning();
}

void BossMonster::showWarning() {
  engine::Sprite* warning = engine::Sprite::create("target_final_skill.png");
  if (!warning) return;
  addChild(warning, 1000);
  warning->setPosition(getAnchorPointInPoints() + engine::Vec2(0, 0.5f * getContentSize().height));
  // One pulse is half a second up and half a second down, so the sign shows for three seconds,
  // however long the wind-up movement is.
  warning->runAction(engine::Sequence::create(
      engine::Repeat::create(
          engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 0.5f)),
          kWarningPulses),
      engine::RemoveSelf::create()));
}

bool BossMonster::windUpBroken(StateMonter windUpState) const {
  // The count has to pass the threshold: with 15, a count of 15 still holds and 16 breaks it.
  return getState() == windUpState && countHit_ > profile_.stunThreshold;
}

void BossMonster::stun() {
  setState(STATE_STUN);
  // Stopping the wind-up here, before its end, keeps its follow-up from firing the volley.
  stopAllActionsAndMovement();
  playOnce(profile_.stunMovement, [this] { afterStun(); });
}

// idle() is virtual, so a boss with its own way of standing uses it here too.
void BossMonster::afterStun() { idle(); }

void BossMonster::idle() {
  // Some profiles keep the count through the stand; startWindUp clears it in any case.
  if (profile_.resetHitsOnIdle) countHit_ = 0;
  setState(profile_.idleState);
  stopAllActionsAndMovement();
  playLoop(profile_.idleMovement);
  // On the boss itself: the next skill's stop and the death cancel it.
  runAction(engine::Sequence::create(engine::DelayTime::create(profile_.idleDelay),
                                     engine::CallFunc::create([this] { changeSkill(); })));
}

// --- the gate -------------------------------------------------------------------------------

float BossMonster::gateX() const {
  BattleContext* context = battle();
  GateLane* gate = context ? context->getGate() : nullptr;
  // Without a gate the answer is 0, so shots and bursts then end at x = 0.
  return gate ? gate->getPositionX() : 0;
}

void BossMonster::hitGateBoss(int skill, float times, int shakes) {
  BattleContext* context = battle();
  GateLane* gate = context ? context->getGate() : nullptr;
  if (!gate) return;
  const int base = DataWareHouse::shareInstance()->getDamgeBoss(profile_.damageIndex, skill);
  // The product is cut to a whole number, not rounded: a base of 50 at 0.25 takes 12.
  gate->decreasBlood(static_cast<int>(static_cast<float>(base) * times));
  gate->setState(GATE_STATE_ATTACKED);
  shakeScreen(shakes);
}

void BossMonster::hitGateBossShare(int skill, int shares, int shakes) {
  BattleContext* context = battle();
  GateLane* gate = context ? context->getGate() : nullptr;
  // Zero shares would divide by zero, so nothing happens then. With more shares than damage the
  // division gives 0, and the gate still reacts and the screen still shakes.
  if (!gate || shares <= 0) return;
  // Whole-number division: a third of 300 is 100, never 99.
  gate->decreasBlood(DataWareHouse::shareInstance()->getDamgeBoss(profile_.damageIndex, skill) / shares);
  gate->setState(GATE_STATE_ATTACKED);
  shakeScreen(shakes);
}

void BossMonster::shakeScreen(int shakes) {
  if (shakes <= 0) return;
  if (BattleContext* context = battle())
    context->vibrateScreen(kShakeSeconds, static_cast<int>(kBossShakeFraction * screen().width), shakes);
}

void BossMonster::createBurst(const char* firstFrame, const char* sheet, engine::Vec2 at) {
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(sheet);
  engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName(firstFrame);
  // Both parts are checked before anything is added, so a missing sheet or frame leaves no still
  // picture in the battle.
  if (!animation || !burst) return;
  burst->setPosition(at);
  context->getBattleLayer()->addChild(burst, kBattleEffectZ);
  burst->runAction(
      engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}

// Flies level at its starting height to where the gate stood at launch. The arrival callback runs
// before the missile is removed, so it may still read the missile's position.
void BossMonster::launchMissile(const char* picture, engine::Vec2 from, float seconds,
                                std::function<void(engine::Node*)> arrived) {
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  engine::Sprite* missile = engine::Sprite::create(picture);
  if (!missile) return;
  missile->setPosition(from);
  context->getBattleLayer()->addChild(missile, kBattleEffectZ);
  missile->runAction(engine::Sequence::create(
      engine::MoveTo::create(seconds, engine::Vec2(gateX(), from.y)),
      engine::CallFuncN::create([arrived = std::move(arrived)](engine::Node* node) { arrived(node); }),
      engine::RemoveSelf::create()));
}

void BossMonster::playSound(const char* name) { SoundManager::shareInstance()->playSoundEffect(name); }

// --- death and the bag ---------------------------------------------------------------------

void BossMonster::die() {
  // Set first, so that createAI, which waits for STATE_READY_DIE, doesn't start the death again on
  // the next frame.
  setState(STATE_DIE);
  stopAllActionsAndMovement();
  BattleContext* context = battle();
  if (context) context->updateScoreAP(getType());
  const MonsterKindInfo& info = monsterKindInfo(getType());
  if (!info.deathSounds.empty()) playSound(info.deathSounds[0]);
  // The experience is added before updateLevelMC, so the level is worked out with this kill
  // included.
  DataUser::shareInstance()->increaseCurUserExp(getExp());
  if (context) {
    context->updateLevelMC();
    context->updateWeaponAP();
  }
  const std::string movement = info.deathMovement ? info.deathMovement : "";
  playOnce(movement,
           [this, movement] { removeAfterDie(this, engine::MovementEventType::Complete, movement); });
  GlobalObject::shareInstance()->increaseGainScore(getScore());
  // Comes last, when the boss is already in STATE_DIE and its own rewards have been given.
  if (profile_.killsAllOnDeath && context) context->killAllMonster();
}

void BossMonster::removeAfterDie(engine::Armature*, engine::MovementEventType, const std::string&) {
  // The end of the death movement starts a pause of kBagDelaySeconds; only after it do the items
  // drop.
  runAction(engine::Sequence::create(engine::DelayTime::create(kBagDelaySeconds),
                                     engine::CallFunc::create([this] { removeBossAfterTime(); })));
}

void BossMonster::removeBossAfterTime() {
  // The list has to be filled before the loop, which spills one item at a time until
  // spillOneItem() reports that none is left.
  initListItem();
  while (spillOneItem()) {
  }
  // The body and the bar stay in the scene; the roster lets go of the boss.
  engine::RefPtr<Monster> self(this);
  // The local reference holds the boss through the erase, in case the roster's was the last one
  // while this method is still running.
  if (BattleContext* context = battle()) context->getMonsters().eraseObject(this);
}
