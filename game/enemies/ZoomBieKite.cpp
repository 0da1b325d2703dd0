/*
 * Flies along its lane at a raised height until it is near the gate, then bombs it in a loop of
 * attack movement and pause. Hits stop both the flight and the pause, so afterGetHit picks a state
 * from which createAI starts them again. The shadow is shifted against the kite's vertical moves
 * to stay on the ground.
 */
#include "enemies/ZoomBieKite.h"

#include "app/SoundManager.h"
#include "engine/actions.h"
#include "engine/sprite.h"

namespace {

constexpr float kFlightHeight = 0.15f;
constexpr float kFall = 0.2f;
constexpr float kFallSeconds = 0.2f;
constexpr float kThrowPause = 2;

}  // namespace

ZoomBieKite* ZoomBieKite::create(Lane lane) {
  ZoomBieKite* kite = build<ZoomBieKite>(lane);
  if (!kite) return nullptr;
  // At a screen height of 600 the kite rises by 90 and the shadow is lowered by the same 90.
  const float lift = kFlightHeight * screen().height;
  kite->setPositionY(kite->getPositionY() + lift);
  // The shadow stays on the ground.
  if (kite->shadow_) kite->shadow_->setPositionY(kite->shadow_->getPositionY() - lift);
  return kite;
}

void ZoomBieKite::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieKite::createAI() {
  const float width = screen().width;
  // The line moves right with the lane value: at a width of 1000 it is 200 for value 0 and 260 for
  // value 3.
  if (isWalkingOrHitWhileWalking() &&
      getPositionX() < 0.2f * width + static_cast<int>(getLaneOfMonster()) * 0.02f * width)
    setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) monsterMove();
  if (getState() == STATE_READY_ATTACK) throwboom();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieKite::monsterMove() {
  setState(STATE_WALK);
  stopAllActionsAndMovement();
  playLoop("fly");
  runWalkMove();
}

void ZoomBieKite::throwboom() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] {
    // A pause that ends during a hit movement throws all the same.
    runAction(engine::Sequence::create(engine::DelayTime::create(kThrowPause),
                                       engine::CallFunc::create([this] { setState(STATE_READY_ATTACK); })));
  });
  // The bomb's sound and its hit share the frame event, so they fall together in the middle of the
  // movement and not at its end.
  onFrameEvent([this] {
    SoundManager::shareInstance()->playSoundEffect("weapon_grenade.wav");
    hitGate();
  });
}

void ZoomBieKite::afterGetHit(engine::Armature*, engine::MovementEventType, const std::string&) {
  setState(getPrevState());
  stopAllActionsAndMovement();
  if (getPrevState() == STATE_WALK) {
    // The flight action has just been stopped, and the new state makes createAI call monsterMove
    // again.
    setState(STATE_NEW);
  } else if (getPrevState() == STATE_ATTACK) {
    // The pause was stopped as well, so without this no further attack would come. The next one
    // starts without waiting out the rest.
    setState(STATE_READY_ATTACK);
  }
}

void ZoomBieKite::die() {
  Monster::die();
  const float fall = kFall * screen().height;
  runAction(engine::MoveBy::create(kFallSeconds, engine::Vec2(0, -fall)));
  // Raising the shadow by the distance the kite falls, over the same time, cancels the fall for
  // it.
  if (shadow_) shadow_->runAction(engine::MoveBy::create(kFallSeconds, engine::Vec2(0, fall)));
}
