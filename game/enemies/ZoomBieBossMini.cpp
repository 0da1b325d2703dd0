/*
 * Walks to the gate and then repeats attack and pause, with createAI polling the state and the
 * callbacks setting it. The state tests run in sequence, so a change made by an early one can be
 * acted on in the same call: arrival at the gate starts the attack at once.
 */
#include "enemies/ZoomBieBossMini.h"

#include "engine/actions.h"

ZoomBieBossMini* ZoomBieBossMini::create(Lane lane) { return build<ZoomBieBossMini>(lane); }

void ZoomBieBossMini::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.7f);
}

void ZoomBieBossMini::createAI() {
  if (reachedGateWalkingOrHit()) setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieBossMini::monsterMove() {
  setState(STATE_WALK);
  stopAllActionsAndMovement();
  playLoop("Walk");
  runWalkMove();
}

void ZoomBieBossMini::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("Attack", [this] {
    hitGate();
    // The one-second pause begins when the movement has ended, so the attack's own length adds to
    // it.
    runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::CallFunc::create([this] {
                                         if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
                                       })));
  });
  onFrameEvent([this] { hitGate(); }, true);
}

void ZoomBieBossMini::getHit() {
  setState(STATE_HIT);
  // The actions are left running, because the pause that leads to the next attack is one of them.
  stopMovement();
  playOnce("get_hit", [this] { afterGetHit(this, engine::MovementEventType::Complete, "get_hit"); });
}
