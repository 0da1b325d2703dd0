/*
 * Moves the worker through its states, with callbacks at the end of each animation choosing the
 * next one. The checks in createAI() are ordered so that arrival leads to the wind-up in the same
 * pass, and an attack ends in STATE_READY_ATTACK, which leaves the wind-up out of later strikes.
 */
#include "enemies/ZoomBieWorker.h"

#include "engine/actions.h"

ZoomBieWorker* ZoomBieWorker::create(Lane lane) { return build<ZoomBieWorker>(lane); }

void ZoomBieWorker::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieWorker::createAI() {
  if (reachedGateWalkingOrHit()) setState(STATE_READY_PREPARE);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_PREPARE) prepareAttack();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieWorker::prepareAttack() {
  setState(STATE_PREPARE);
  stopAllActionsAndMovement();
  playOnce("prepare_attack", [this] { setState(STATE_READY_ATTACK); });
}

void ZoomBieWorker::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] {
    hitGate();
    // The zero delay leaves the state change to the action system, and a death is checked for at
    // that moment.
    runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
                                         if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
                                       })));
  });
}
