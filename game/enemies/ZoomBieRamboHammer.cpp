/*
 * Walks to the gate and strikes in a loop driven by the state: the attack's frame event does the
 * hitting, its end starts the rest, and the rest's end makes the next attack ready.
 */
#include "enemies/ZoomBieRamboHammer.h"

#include "engine/actions.h"

ZoomBieRamboHammer* ZoomBieRamboHammer::create(Lane lane) { return build<ZoomBieRamboHammer>(lane); }

void ZoomBieRamboHammer::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieRamboHammer::createAI() {
  // This comes first so that arrival, even during a hit, leads to the attack in the same call.
  if (reachedGateWalkingOrHit()) setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieRamboHammer::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] {
    // The rest is an action, so anything that stops all actions also cancels it.
    runAction(engine::Sequence::create(engine::DelayTime::create(3),
                                       engine::CallFunc::create([this] { enableReadyAttack(); })));
  });
  onFrameEvent([this] { hitGate(); });
}

void ZoomBieRamboHammer::enableReadyAttack() {
  // A rest that ends after death must not start another attack.
  if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
}
