/*
 * Runs a monster that walks until it is left of 80 % of the screen width and then shoots at the
 * gate. createAI() turns each READY state into its action, and attack() starts a timer that sets
 * STATE_READY_ATTACK again, so the timer keeps the shooting going.
 */
#include "enemies/ZoomBieMarine.h"

namespace {

constexpr float kMarineStopAt = 0.8f;
constexpr float kShotSeconds = 2;

}  // namespace

ZoomBieMarine* ZoomBieMarine::create(Lane lane) { return build<ZoomBieMarine>(lane); }

void ZoomBieMarine::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieMarine::createAI() {
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) attack();
  // After the attack test: the first shot comes on the next update.
  if (getState() == STATE_WALK && getPositionX() < kMarineStopAt * screen().width)
    setState(STATE_READY_ATTACK);
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieMarine::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] {
    setState(STATE_IDLE);
    playLoop("idle");
  });
  onFrameEvent([this] { hitGate(); });
  // The 2 seconds count from the start of the shot, not from its end. The test keeps a late timer
  // from reviving a dead marine.
  runOnTimerNode(kShotSeconds, [this] {
    if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
  });
}

void ZoomBieMarine::afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                                const std::string& id) {
  // The 2-second timer brings the next shot.
  if (getPrevState() == STATE_ATTACK || getPrevState() == STATE_PREPARE) {
    // Not STATE_READY_ATTACK, which would add an extra shot after the hit.
    setState(STATE_ATTACK);
    return;
  }
  Monster::afterGetHit(armature, type, id);
}
