/*
 * Runs a support monster from its state: a new one walks to its post, and arriving there starts
 * the buff cycle. Each buff starts a movement whose end calls endBuff, and a timer that makes the
 * state ready again, which the next createAI call turns into another buff.
 */
#include "enemies/SupportZombie.h"

#include <algorithm>

#include "engine/actions.h"

namespace {

constexpr float kPost = 0.8f;
constexpr float kBuffSeconds = 2;

}  // namespace

void SupportZombie::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void SupportZombie::createAI() {
  if (getState() == STATE_NEW) move();
  if (getState() == STATE_READY_ATTACK) buff();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void SupportZombie::move() {
  setState(STATE_WALK);
  stopAllActionsAndMovement();
  playLoop("walk");
  const float width = screen().width;
  // The normal walking pace: 5 % of the width every `speed` seconds.
  const float seconds =
      std::max(0.0f, (getPositionX() - kPost * width) * getSpeedMonster() / (0.05f * width));
  // With a width of 1000, a start at x 1000 and a speed of 2, the walk takes 200 * 2 / 50 = 8
  // seconds. A start left of the post would give a negative time, hence the clamp to zero.
  runAction(
      engine::Sequence::create(engine::MoveTo::create(seconds, engine::Vec2(kPost * width, getPositionY())),
                               engine::CallFunc::create([this] { buff(); })));
}

void SupportZombie::buff() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  startBuff();
  playOnce("buff", [this] { endBuff(); });
  runOnTimerNode(kBuffSeconds, [this] {
    // A timer that fires after death must not bring the monster back to buffing.
    if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
  });
}

void SupportZombie::afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                                const std::string& id) {
  // The 2-second timer brings the next buff.
  if (getPrevState() == STATE_ATTACK || getPrevState() == STATE_PREPARE) {
    setState(STATE_ATTACK);
    return;
  }
  Monster::afterGetHit(armature, type, id);
}
