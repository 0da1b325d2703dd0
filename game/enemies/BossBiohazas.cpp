/*
 * Runs a mutant boss that walks in, stands for a while and then goes from skill to skill. createAI
 * moves the state along during the entrance, a broken wind-up and death, and the skills chain
 * themselves through the end of their movements back to changeSkill. Leaps, bullets and rockets
 * start from frame events inside those movements. The leap also shares inTheAir_ with die(), so
 * that a death in mid-air can be settled on the ground.
 */
#include "enemies/BossBiohazas.h"

#include "battle/BattleContext.h"
#include "engine/actions.h"
#include "engine/sprite.h"

namespace {

BossProfile biohazardProfile() {
  BossProfile profile;
  profile.damageIndex = 1;
  profile.rows = 2;
  profile.firstColumn = 0.49f;
  profile.skillCount = BossBiohazas::SKILL_COUNT;
  profile.summonSkill = BossBiohazas::SKILL_CALL;
  // A walk sets no flag of its own, so whatever the last skill blocked is still blocked when the
  // walk ends.
  profile.moveSkill = BossMonster::kNoSkill;
  profile.resetScaleOnArrival = false;
  profile.stunThreshold = 10;
  profile.idleDelay = BossBiohazas::kStandSeconds;
  profile.idleState = STATE_STUN;
  profile.resetHitsOnIdle = false;
  profile.walkMovement = "Walk";
  profile.idleMovement = "Stand by me";
  profile.stunMovement = "Stun";
  profile.callMovement = "Call me baby";
  return profile;
}

constexpr float kBiohazasEntranceLine = 0.85f;
constexpr float kJumpSeconds = 0.78333336f;
constexpr float kBiohazasJumpHeight = 0.2f;

}  // namespace

BossBiohazas::BossBiohazas() : BossMonster(kKind, biohazardProfile()) {}

BossBiohazas* BossBiohazas::create(Lane lane) {
  BossBiohazas* boss = build<BossBiohazas>(lane);
  if (boss) boss->setUpBoss();
  return boss;
}

void BossBiohazas::updateMonster(float dt) {
  BossMonster::updateMonster(dt);
  updateRect(0.5f);
}

// The order lets a new boss pass through STATE_READY_WALK to STATE_WALK within one call, and a
// broken wind-up reach stun() in the same call. Death is tested before the wind-up: die() leaves
// STATE_DIE, which neither of the last two tests matches, so a stun can't replace it.
void BossBiohazas::createAI() {
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) gotoStartPos();
  if (getState() == STATE_WALK && getPositionX() < kBiohazasEntranceLine * screen().width) idle();
  if (getState() == STATE_READY_DIE) die();
  if (windUpBroken(STATE_PREPARE_ROCKET)) setState(STATE_READY_STUN);
  if (getState() == STATE_READY_STUN) stun();
}

// Serves both the entrance and the end of a stun, which reaches it through afterStun(). Leaving
// STATE_WALK at once keeps createAI from starting a second stand on the next frame.
void BossBiohazas::idle() {
  setState(STATE_STUN);
  stopAllActionsAndMovement();
  playLoop(getProfile().idleMovement);
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  // In the battle layer, so no skill's stop cuts the stand short; a boss that
  // died meanwhile stays dead.
  engine::Node* timer = engine::Node::create();
  context->getBattleLayer()->addChild(timer);
  // The timer belongs to the battle layer, so it needs its own reference to keep the boss alive
  // until it fires.
  engine::RefPtr<BossBiohazas> self(this);
  timer->runAction(engine::Sequence::create(engine::DelayTime::create(kStandSeconds),
                                            engine::CallFunc::create([self] {
                                              if (self->getState() != STATE_DIE) self->changeSkill();
                                            }),
                                            engine::RemoveSelf::create()));
}

std::vector<int> BossBiohazas::skillCandidates() {
  std::vector<int> skills;
  // Right after a leap it neither walks nor leaps again.
  if (!isSkillBlocked(SKILL_JUMP)) skills = {SKILL_MOVE, SKILL_JUMP};
  // These three are offered every time. At most one of the gun and the rockets is blocked along
  // with the call, so something is left to draw even right after a leap.
  skills.insert(skills.end(), {SKILL_MACHINE_GUN, SKILL_ROCKET, SKILL_CALL});
  return skills;
}

void BossBiohazas::useSkill(int skill) {
  switch (skill) {
    case SKILL_MOVE:
      move();
      break;
    case SKILL_JUMP:
      readyJump();
      break;
    case SKILL_MACHINE_GUN:
      shootLikeAMachine();
      break;
    case SKILL_ROCKET:
      prepareShootRocket();
      break;
    case SKILL_CALL:
      callZoombie();
      break;
  }
}

// --- the leap -----------------------------------------------------------------------------------

void BossBiohazas::readyJump() {
  setState(STATE_JUMP);
  stopAllActionsAndMovement();
  // The leap waits for the movement's frame event, so the boss stays on the ground through the
  // frames before it.
  onFrameEvent([this] { jump(); });
  playOnce("Jump", [this] { afterJump(); });
}

void BossBiohazas::jump() {
  // The target must be drawn before JumpTo reads it. Drawing it also moves the boss to the new
  // lane and drawing order at take-off, not on landing.
  randomTargetPos();
  if (shadow_) shadow_->setVisible(false);
  inTheAir_ = true;
  runAction(engine::JumpTo::create(kJumpSeconds, getTargetPoint(), kBiohazasJumpHeight * screen().height, 1));
}

void BossBiohazas::die() {
  // Death stops the leap: the body comes down where it was going, not in the air.
  if (inTheAir_) {
    inTheAir_ = false;
    // The target is still the cell drawn at take-off, so the body ends up in the lane it already
    // counts as being in.
    setPosition(getTargetPoint());
    if (shadow_) shadow_->setVisible(true);
  }
  BossMonster::die();
}

void BossBiohazas::afterJump() {
  inTheAir_ = false;
  // Blocks the leap, and through skillCandidates the walk too, until another skill resets the
  // flags.
  disibleSkillUsed(SKILL_JUMP);
  setScaleX(1);
  if (shadow_) shadow_->setVisible(true);
  changeSkill();
}

// --- the machine gun ------------------------------------------------------------------------------

void BossBiohazas::shootLikeAMachine() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  onFrameEvent([this] { createBullet(); }, true);
  playOnce("Attack", [this] { afterShootBullet(); });
}

void BossBiohazas::createBullet() {
  createBurst("burst_bullet_00.png", "burst_bullet.plist",
              engine::Vec2(gateX(), getPositionY() + 0.37f * getContentSize().height));
  playSound("aka.wav");
  // An eighth of the damage per frame event, with the fraction cut off: 100 gives 12.
  hitGateBoss(0, 0.125f, 2);
}

void BossBiohazas::afterShootBullet() {
  disibleSkillUsed(SKILL_MACHINE_GUN);
  changeSkill();
}

// --- the rockets ------------------------------------------------------------------------------------

void BossBiohazas::prepareShootRocket() {
  // Only this state can be broken by hits. Once shootRocket() has changed it, windUpBroken() no
  // longer matches and the volley runs on.
  startWindUp(STATE_PREPARE_ROCKET, "Attack_Musle_Wait", [this] { afterPrepareShootRocket(); });
}

void BossBiohazas::afterPrepareShootRocket() { shootRocket(); }

void BossBiohazas::shootRocket() {
  setState(STATE_SHOOT_ROCKET);
  stopAllActionsAndMovement();
  onFrameEvent([this] { createRocket(); }, true);
  playOnce("Attack_Musle", [this] { afterShootRocket(); });
}

void BossBiohazas::createRocket() {
  playSound("weapon_grenade.wav");
  // A frame event that arrives after death launches nothing.
  if (getState() == STATE_DIE) return;
  const engine::Size size = screen();
  engine::RefPtr<BossBiohazas> self(this);
  launchMissile("musle.png", getPosition() + engine::Vec2(-0.049f * size.width, 0.228f * size.height), 0.5f,
                [self](engine::Node* rocket) { self->rocketMoveDone(rocket); });
}

void BossBiohazas::rocketMoveDone(engine::Node* rocket) {
  playSound("weapon_grenade.wav");
  // Each rocket takes a sixth in whole numbers, so 100 gives 16. The rocket is removed only after
  // this callback, so its position can still be read for the burst.
  hitGateBossShare(1, 6, 5);
  createBurst("burst_rocket_00.png", "burst_rocket.plist", rocket->getPosition());
}

void BossBiohazas::afterShootRocket() {
  // Unlike the wind-up, the finished volley blocks itself, so a boss that was stunned out of it
  // may try again at once.
  disibleSkillUsed(SKILL_ROCKET);
  changeSkill();
}
