/*
 * Walks to the gate, then strikes in a loop: a frame event of the attack movement hits the gate,
 * the movement's end starts a pause, and the pause makes the state ready for createAI to attack
 * again.
 */
#include "enemies/ZoomBieCuirass.h"

#include "engine/actions.h"

ZoomBieCuirass* ZoomBieCuirass::create(Lane lane) {
  ZoomBieCuirass* cuirass = build<ZoomBieCuirass>(lane);
  if (cuirass) cuirass->playLoop("walk");
  return cuirass;
}

void ZoomBieCuirass::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieCuirass::createAI() {
  if (reachedGateWalking()) setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) Attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieCuirass::Attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] {
    // The pause is an action started at the movement's end, so strikes are one movement plus three
    // seconds apart.
    runAction(engine::Sequence::create(engine::DelayTime::create(3),
                                       engine::CallFunc::create([this] { enableReadyAttack(); })));
  });
  onFrameEvent([this] { hitGate(); });
}

void ZoomBieCuirass::enableReadyAttack() {
  // Death during the pause has to stay final.
  if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
}
