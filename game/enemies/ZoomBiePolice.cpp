/*
 * Walks to the gate and strikes on a timer, with movements chosen by the shield. getHit decides
 * whether the shield breaks, plays the movement for that case and the hit kind, and passes its end
 * to afterGetHit, which restores the earlier state. A restored walk goes through the ready state,
 * so that monsterMove picks its movement afresh.
 */
#include "enemies/ZoomBiePolice.h"

namespace {

constexpr float kAttackSeconds = 3;

// Hit movements by hit kind (normal, fire, lightning).
constexpr const char* kBreakShield[] = {"get hit break shield", "get hit break shield when burned",
                                        "get hit break shield when shocked"};
constexpr const char* kOnShield[] = {"get hit on shield", "get hit on shield when burned",
                                     "get hit on shield when shocked"};
// The hit kind is the index into these three tables, so their order must match the values of
// TypeHitMonster.
constexpr const char* kNoShield[] = {"get hit 1", "get hit when burned", "get hit when shocked"};

}  // namespace

ZoomBiePolice* ZoomBiePolice::create(Lane lane) { return build<ZoomBiePolice>(lane); }

void ZoomBiePolice::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBiePolice::createAI() {
  if (reachedGateWalkingOrHit()) setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) Attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBiePolice::monsterMove() {
  stopAllActionsAndMovement();
  playLoop(belowHalfBlood() ? "walk no shield" : "walk");
  setState(STATE_WALK);
  runWalkMove();
}

void ZoomBiePolice::Attack() {
  stopAllActionsAndMovement();
  setState(STATE_ATTACK);
  playOnce(shield_ ? "attack" : "attack no shield");
  onFrameEvent([this] { hitGate(); });
  // The interval runs from the start of the strike, not from the end of its movement.
  runOnTimerNode(kAttackSeconds, [this] { enableReadyAttack(); });
}

void ZoomBiePolice::enableReadyAttack() {
  if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
}

void ZoomBiePolice::getHit() {
  setState(STATE_HIT);
  stopAllActionsAndMovement();
  const TypeHitMonster hit = getTypeHit();
  // This must come before the tables are read, as they have no entry for this kind.
  if (hit == HIT_NONE) {
    // Nothing to play means nothing would ever end the hit: return at once.
    afterGetHit(this, engine::MovementEventType::Complete, "");
    return;
  }
  const char* movement = nullptr;
  // With a maximum of 100, a hit that finds 50 blood leaves the shield whole and one that finds 49
  // breaks it. Clearing the flag makes the breaking movement play just once.
  if (shield_ && belowHalfBlood()) {
    shield_ = false;
    movement = kBreakShield[hit];
  } else if (shield_) {
    movement = kOnShield[hit];
  } else {
    movement = kNoShield[hit];
  }
  if (hit == HIT_NORMAL) createEffectBlood();
  const StateMonter before = getPrevState();
  // Stopping all actions above also ended the walk, so it is started again to keep the policeman
  // advancing during the hit movement.
  if (before == STATE_WALK || before == STATE_READY_WALK) runWalkMove();
  // The callback runs later and captures its own copy of the name.
  const std::string name = movement;
  playOnce(name, [this, name] { afterGetHit(this, engine::MovementEventType::Complete, name); });
}

void ZoomBiePolice::afterGetHit(engine::Armature*, engine::MovementEventType, const std::string&) {
  setState(getPrevState());
  stopMovement();
  // The looping walk was replaced by the hit movement, and the ready state makes createAI start it
  // again.
  if (getPrevState() == STATE_WALK) setState(STATE_READY_WALK);
}
