/*
 * Rides by shifting its own position on each update instead of running a walk action: createAI
 * calls monsterMove while the state is walking. At the gate, the end of each attack makes the next
 * one ready without a pause.
 */
#include "enemies/ZoomBieHarley.h"

ZoomBieHarley* ZoomBieHarley::create(Lane lane) {
  ZoomBieHarley* biker = build<ZoomBieHarley>(lane);
  // createAI has no branch for the new state, so the ride must be made ready here.
  if (biker) biker->setState(STATE_READY_WALK);
  return biker;
}

void ZoomBieHarley::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.35f);
}

void ZoomBieHarley::createAI() {
  if (reachedGateWalking()) setState(STATE_READY_ATTACK);
  if (getState() == STATE_READY_WALK) {
    playLoop("run");
    setState(STATE_WALK);
  }
  if (getState() == STATE_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieHarley::monsterMove() {
  // The pace grows before the move: from 5 the first steps are 5.1, 5.2 and 5.3 points.
  pace_ += 0.1f;
  setPositionX(getPositionX() - pace_);
}

void ZoomBieHarley::attack() {
  setState(STATE_ATTACK);
  hitGate();
  stopAllActionsAndMovement();
  playOnce("attack", [this] {
    if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
  });
}
