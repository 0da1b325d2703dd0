/*
 * Runs a monster that comes down from above the screen and shoots from where it stops.
 * initMonster() draws a lane and with it the height to stop at, createAI() picks a column and ends
 * the descent at that height, and attack() repeats itself through a timer. The silk sent off by a
 * frame event carries the strike: hitGate() runs when its flight ends, not when the attack starts.
 */
#include "enemies/ZoomBieSling.h"

#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/GateLane.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/sprite.h"

namespace {

constexpr float kHangHeights[kLaneCount] = {0.28f, 0.41f, 0.53f, 0.62f};
constexpr float kColumns[] = {0.4f, 0.6f, 0.8f};
constexpr float kSilkSeconds = 0.5f;
constexpr float kRestSeconds = 1.5f;
constexpr float kSlingFadeSeconds = 1.5f;

}  // namespace

ZoomBieSling* ZoomBieSling::create(Lane lane) { return build<ZoomBieSling>(lane); }

bool ZoomBieSling::initMonster(const std::string& name, Lane lane) {
  if (!Monster::initMonster(name, lane)) return false;
  const engine::Size size = getContentSize();
  const float height = screen().height;
  thread_ = engine::Sprite::create("day.png");
  if (thread_) {
    addChild(thread_, -1);
    const float own = thread_->getContentSize().height;
    // Stretches the thread to 80 % of the screen height: a picture 400 high on a screen of 1000
    // gets the scale 0.8 * 1000 / 400 = 2.
    if (own > 0) thread_->setScaleY(0.8f * height / own);
    // The thread rises from the spider's back to above the top of the screen
    // (its picture is drawn for this offset of 1.12 of its own height).
    thread_->setPosition(getAnchorPointInPoints() +
                         engine::Vec2(-0.004f * size.width, 1.12f * own + size.height));
  }
  // This draw replaces the lane passed in, which only the base set-up sees; lane, height and
  // z-order must all come from the same draw.
  const int hangLane = static_cast<int>(random(kLaneCount));
  setLaneOfMonster(static_cast<Lane>(hangLane));
  hangHeight_ = kHangHeights[hangLane] * height;
  setZOrderForLane(hangLane);
  if (shadow_) {
    shadow_->setPositionY(getAnchorPointInPoints().y - 0.5f * size.height - 0.03f * height);
    shadow_->setVisible(false);
  }
  return true;
}

void ZoomBieSling::updateMonster(float dt) {
  if (getState() == STATE_READY_DIE || getState() == STATE_DIE) return;
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void ZoomBieSling::createAI() {
  // The height stays reached once the spider hangs, so without the walking test each pass would
  // start the attack anew.
  if (getPositionY() <= hangHeight_ && isWalkingOrHitWhileWalking()) {
    if (shadow_) shadow_->setVisible(true);
    setState(STATE_READY_ATTACK);
  }
  if (getState() == STATE_NEW) {
    columnX_ = kColumns[random(3)] * screen().width;
    setPosition(columnX_, screen().height + getContentSize().height);
    setState(STATE_READY_WALK);
  }
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) attack();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) getHit();
}

void ZoomBieSling::monsterMove() {
  setState(STATE_WALK);
  stopAllActionsAndMovement();
  playLoop("Walk");
  // The move has no end of its own; attack() stops it. A greater speed value means a slower fall:
  // on a screen 1000 wide, a value of 2 gives 50 points in 2 seconds.
  runAction(engine::RepeatForever::create(
      engine::MoveBy::create(getSpeedMonster(), engine::Vec2(0, -0.05f * screen().width))));
}

void ZoomBieSling::attack() {
  setState(STATE_ATTACK);
  stopAllActionsAndMovement();
  playOnce("Attack", [this] {
    runOnTimerNode(kRestSeconds, [this] {
      // The rest begins when the animation ends. If a hit or death has changed the state by then,
      // the timer leaves it alone.
      if (getState() == STATE_ATTACK) setState(STATE_READY_ATTACK);
    });
  });
  onFrameEvent([this] { shootSilk(); }, true);
}

void ZoomBieSling::shootSilk() {
  if (getState() == STATE_DIE) return;
  BattleContext* context = battle();
  engine::Sprite* silk = engine::Sprite::create("silk.png");
  if (!context || !context->getBattleLayer() || !silk) return;
  engine::Node* layer = context->getBattleLayer();
  GateLane* gate = context->getGate();
  layer->addChild(silk, 5);
  silk->setPosition(getPosition());
  // Without a gate the silk flies to the left edge, x = 0.
  const float gateX = gate ? gate->getPositionX() : 0;
  // Its flight ends even when the spider dies meanwhile.
  engine::RefPtr<ZoomBieSling> spider(this);
  // The layer is held as well, because the burst is added to it only after the flight.
  engine::RefPtr<engine::Node> battleLayer(layer);
  silk->runAction(engine::Sequence::create(
      engine::MoveTo::create(kSilkSeconds, engine::Vec2(gateX, getPositionY())),
      engine::CallFuncN::create([spider, battleLayer](engine::Node* node) {
        spider->hitGate();
        engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation("silk_burst.plist");
        engine::Sprite* burst =
            animation ? engine::Sprite::createWithSpriteFrameName("silk_burst_00.png") : nullptr;
        // The strike is already done here, so a missing animation costs only the picture.
        if (!burst) return;
        battleLayer->addChild(burst, 6);
        burst->setPosition(node->getPosition());
        burst->runAction(
            engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
      }),
      engine::RemoveSelf::create()));
}

void ZoomBieSling::afterGetHit(engine::Armature*, engine::MovementEventType, const std::string&) {
  // Walk and attack return to their READY states because only those start an action in createAI();
  // plain STATE_WALK would leave the spider without its descent.
  switch (getPrevState()) {
    case STATE_ATTACK:
      setState(STATE_READY_ATTACK);
      break;
    case STATE_WALK:
      setState(STATE_READY_WALK);
      break;
    default:
      // Back to what it was doing, so that a hit never leaves it unkillable.
      setState(getPrevState());
      break;
  }
}

void ZoomBieSling::die() {
  Monster::die();
  runAction(engine::FadeOut::create(kSlingFadeSeconds));
}
