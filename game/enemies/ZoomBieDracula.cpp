/*
 * Cycles through appearing, a round of attacks and hiding. show picks a place and a shot count,
 * each attack throws a ball from its frame event, and endAttack either asks for another attack or
 * hides the monster and schedules the next show. createAI starts the first show and each attack;
 * later shows come from the timer.
 */
#include "enemies/ZoomBieDracula.h"

#include <cmath>

#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/GateLane.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/sprite.h"

namespace {

constexpr float kHiddenSeconds = 6;
const engine::Vec2 kOutOfSight(3000, 3000);

}  // namespace

ZoomBieDracula* ZoomBieDracula::create(Lane lane) { return build<ZoomBieDracula>(lane); }

void ZoomBieDracula::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieDracula::createAI() {
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) show();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieDracula::show() {
  randomPos();
  setTypeApply(APPLY_NONE);
  setState(STATE_WALK);
  stopAllActionsAndMovement();
  playOnce("show", [this] {
    setTypeApply(APPLY_NORMAL);
    setState(STATE_READY_ATTACK);
  });
}

void ZoomBieDracula::randomPos() {
  // With shots_ at 1, the first endAttack raises shotsFired_ from 0 to 1 and attacks again, and
  // the second finds 1 < 1 false and hides. A round is therefore shots_ + 1 attacks.
  shots_ = 1 + static_cast<int>(random(4));
  shotsFired_ = 0;
  const int lane = static_cast<int>(random(kLaneCount));
  const float width = screen().width;
  // At a width of 1000 this gives an x from 300 up to about 800.
  const float x = 0.3f * width + static_cast<float>(random(static_cast<long>(0.5f * width)));
  setPosition(x, laneHeight(lane));
  setLaneOfMonster(static_cast<Lane>(lane));
  setZOrderForLane(lane);
}

void ZoomBieDracula::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] { endAttack(); });
  onFrameEvent([this] { throwFireBall(); });
}

void ZoomBieDracula::throwFireBall() {
  BattleContext* context = battle();
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation("dracula_fire_ball.plist");
  // An attack without a ball still counts towards the round, since endAttack does the counting.
  if (!context || !context->getBattleLayer() || !animation) return;
  engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName("dracula_fire_ball_00.png");
  if (!ball) return;
  const engine::Size size = getContentSize();
  const float width = screen().width;
  context->getBattleLayer()->addChild(ball, 6);
  ball->setPosition(getPositionX() - 0.6f * size.width, getPositionY() + 0.5f * size.height);
  GateLane* gate = context->getGate();
  const float targetX = gate ? gate->getLanePoint(getLaneOfMonster()).x : 0;
  // With a width of 1000, a gate point at 100 and the ball at 660, d is 100 - 660 - 40 = -600 and
  // the flight lasts 600 * 0.4 / 600 = 0.4 seconds.
  const float d = targetX - ball->getPositionX() - 0.04f * width;
  // 1.5 screen widths per second.
  const float seconds = std::fabs(d) * 0.4f / (0.6f * width);
  // The callback keeps a reference to the thrower, so the object still exists when the ball lands,
  // even if it has left the battle meanwhile.
  engine::RefPtr<ZoomBieDracula> thrower(this);
  ball->runAction(engine::Animate::create(animation));
  ball->runAction(engine::Sequence::create(engine::MoveBy::create(seconds, engine::Vec2(d, 0)),
                                           engine::CallFunc::create([thrower] { thrower->hitGate(); }),
                                           engine::RemoveSelf::create()));
}

void ZoomBieDracula::endAttack() {
  if (shotsFired_ < shots_) {
    ++shotsFired_;
    setState(STATE_READY_ATTACK);
    return;
  }
  advent();
  // This has to follow advent, which stops all actions and would cancel the timer. The six seconds
  // therefore include the hide movement.
  runAction(engine::Sequence::create(engine::DelayTime::create(kHiddenSeconds),
                                     engine::CallFunc::create([this] { show(); })));
}

void ZoomBieDracula::advent() {
  // The attack state has no branch in createAI, so nothing new starts while the monster hides.
  setState(STATE_ATTACK);
  setTypeApply(APPLY_NONE);
  stopAllActionsAndMovement();
  // The jump out of sight waits for the movement's end, or the hiding would not be seen.
  playOnce(random(2) == 0 ? "hide" : "hide_2", [this] { setPosition(kOutOfSight); });
}

void ZoomBieDracula::afterGetHit(engine::Armature*, engine::MovementEventType, const std::string&) {
  stopMovement();
  if (getPrevState() == STATE_ATTACK) {
    // The interrupted attack starts over; its fire ball comes only if it had
    // not been thrown yet, as the frame handler is still waiting then.
    setState(STATE_ATTACK);
    playOnce("attack", [this] { endAttack(); });
    return;
  }
  // Back to what it was doing, so that a hit never leaves it unkillable.
  setState(getPrevState());
}
