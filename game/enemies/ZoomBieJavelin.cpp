/*
 * Walks until it passes its stopping line, then alternates between an attack movement and a
 * javelin in flight. The end of the movement launches the javelin, and its landing both hits the
 * gate and makes the thrower ready, so the flight itself times the next attack.
 */
#include "enemies/ZoomBieJavelin.h"

#include "battle/BattleContext.h"
#include "engine/actions.h"
#include "engine/sprite.h"

namespace {

constexpr float kStopAt = 0.8f;
constexpr float kFlightSeconds = 0.5f;

}  // namespace

ZoomBieJavelin* ZoomBieJavelin::create(Lane lane) { return build<ZoomBieJavelin>(lane); }

void ZoomBieJavelin::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieJavelin::createAI() {
  // Only a walking monster is tested, so one that is already attacking or idle is not sent into
  // another attack from here.
  if (getState() == STATE_WALK && getPositionX() < kStopAt * screen().width) setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieJavelin::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("attack", [this] { throwJavelin(); });
}

void ZoomBieJavelin::throwJavelin() {
  // Idle has no branch in createAI, so the thrower waits here until the landing callback makes it
  // ready.
  setState(STATE_IDLE);
  stopAllActionsAndMovement();
  playLoop("idle");
  BattleContext* context = battle();
  engine::Sprite* javelin = engine::Sprite::create("javelin.png");
  if (!context || !context->getBattleLayer() || !javelin) return;
  const engine::Size size = getContentSize();
  const float width = screen().width;
  context->getBattleLayer()->addChild(javelin, 5);
  javelin->setPosition(getPositionX() - 0.7f * size.width, getPositionY() + 0.9f * size.height);
  javelin->setRotation(30);
  engine::BezierConfig path;
  // The points are offsets from the launch position. With a width of 1000 the javelin is 300 left
  // and 212.5 up halfway through, and lands 600 left and 100 down.
  path.controlPoint1 = engine::Vec2(-0.2f * width, 300);
  path.controlPoint2 = engine::Vec2(-0.4f * width, 300);
  path.endPosition = engine::Vec2(-0.6f * width, -100);
  // The javelin finishes its flight even when the thrower dies meanwhile.
  engine::RefPtr<ZoomBieJavelin> thrower(this);
  // Flight and turn run together for the same half second, taking the rotation from 30 to -60
  // degrees. The callback comes before RemoveSelf, so the hit falls as the javelin vanishes.
  javelin->runAction(
      engine::Sequence::create(engine::Spawn::create(engine::BezierBy::create(kFlightSeconds, path),
                                                     engine::RotateBy::create(kFlightSeconds, -90)),
                               engine::CallFunc::create([thrower] {
                                 thrower->hitGate();
                                 // A thrower that died during the flight must stay dead, though
                                 // its javelin still hits.
                                 if (thrower->getState() != STATE_DIE) thrower->setState(STATE_READY_ATTACK);
                               }),
                               engine::RemoveSelf::create()));
}
