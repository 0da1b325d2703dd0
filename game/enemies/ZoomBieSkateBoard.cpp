/*
 * Rides towards the gate while switching lanes at random intervals, then strikes in bursts.
 * monsterMove and changeLane both set the lane-changing state, which the next createAI call turns
 * into a delayed changeLane, so each change arranges the next one until the board is near the
 * gate.
 */
#include "enemies/ZoomBieSkateBoard.h"

#include "engine/actions.h"

namespace {

// Lanes stop changing once the board is this close to the gate.
constexpr float kLastChangeX = 0.3f;
constexpr float kChangeSeconds = 0.1f;

}  // namespace

ZoomBieSkateBoard* ZoomBieSkateBoard::create(Lane lane) {
  ZoomBieSkateBoard* board = build<ZoomBieSkateBoard>(lane);
  if (board) board->setCountAttack(0);
  return board;
}

void ZoomBieSkateBoard::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieSkateBoard::createAI() {
  if (reachedGateWalkingOrHit()) setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  // Armed before a walk starts, so that the state set by monsterMove waits for
  // the next update.
  if (getState() == STATE_CHANGE_LANE) {
    // Going back to walking at once keeps later updates from arming a second delay. The delay is
    // 3, 4 or 5 seconds.
    setState(STATE_WALK);
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(3 + random(3))),
                                       engine::CallFunc::create([this] { changeLane(); })));
  }
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieSkateBoard::monsterMove() {
  stopAllActionsAndMovement();
  playLoop("walk");
  setState(STATE_CHANGE_LANE);
  runWalkMove();
}

void ZoomBieSkateBoard::changeLane() {
  // Leaving without setting the state arms no further delay, which ends the chain of changes.
  if (getPositionX() <= kLastChangeX * screen().width) return;
  setState(STATE_CHANGE_LANE);
  const float height = screen().height;
  const int lane = getLaneOfMonster();
  bool up = false;
  // The outer lanes have one neighbour each, so the direction is forced there and next stays
  // within the lanes.
  if (lane == LANE_0) {
    up = true;
  } else if (lane == LANE_3) {
    up = false;
  } else {
    up = random(2) == 0;
  }
  float dy = 0;
  if (up) {
    // Each gap between neighbouring lanes has one size for both directions. At a height of 600,
    // going up from lane 1 adds 72 and coming down from lane 2 takes the same 72 away.
    dy = lane == LANE_0 ? 0.14f : lane == LANE_1 ? 0.12f : 0.09f;
  } else {
    dy = lane == LANE_3 ? -0.09f : lane == LANE_2 ? -0.12f : -0.14f;
  }
  runAction(engine::MoveBy::create(kChangeSeconds, engine::Vec2(0, dy * height)));
  const int next = up ? lane + 1 : lane - 1;
  // The lane and drawing order change at once, while the sprite is still sliding for a tenth of a
  // second.
  setLaneOfMonster(static_cast<Lane>(next));
  setZOrderForLane(next);
}

void ZoomBieSkateBoard::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] { afterAttack(); });
}

void ZoomBieSkateBoard::afterAttack() {
  hitGate();
  float pause = 1;
  // Counts 0, 1 and 2 give the short pause and raise the count to 3; the fourth strike then takes
  // the full second and resets it. The rhythm is four strikes with short gaps, then a rest.
  if (getCountAttack() <= 2) {
    pause = 0.2f;
    setCountAttack(getCountAttack() + 1);
  } else {
    setCountAttack(0);
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(pause), engine::CallFunc::create([this] {
                                       if (getState() != STATE_DIE) setState(STATE_READY_ATTACK);
                                     })));
}
