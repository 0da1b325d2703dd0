/*
 * Takes a bubble from its launch to one of two ends. A finished flight goes through flyDone() and
 * the crack to destroy(), which hurts the gate; burst() plays the same crack but goes to
 * removeBurst(), which does not. playCrack() first stops the running actions, so a burst in
 * flight, or even during the landing crack, cancels the pending damage.
 */
#include "enemies/BubblePoison.h"

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "data/DataWareHouse.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/director.h"
#include "engine/ref_ptr.h"
#include "engine/sprite_frame_cache.h"

namespace {

constexpr int kBubbleZMarker = 1000;
// Six pulses of two half-second steps last 6 s, well past the 2-second flight.
constexpr int kBubbleMarkerPulses = 6;
constexpr float kBubblePulseTime = 0.5f;
// Row and attack of the queen in the boss damage table; a bubble takes a sixth.
constexpr int kQueenRow = 5;
constexpr int kBubbleAttack = 1;
constexpr int kPoisonShare = 6;
constexpr int kPoisonShakes = 3;

engine::Size bubbleWindow() { return engine::Director::instance().getWinSize(); }

engine::Animation* bubbleAnimation(const char* sheet) {
  return AnimationManager::sharedInstance()->getAnimation(sheet);
}

// Without a battle this is 0, and the flight path stays level.
long randomBelow(long n) {
  BattleContext* battle = BattleContext::getInstance();
  return battle ? battle->random().next(n) : 0;
}

}  // namespace

BubblePoison* BubblePoison::create() {
  auto* bubble = new BubblePoison();
  if (!bubble->initWithSpriteFrame(
          engine::SpriteFrameCache::instance().getSpriteFrameByName("bubble_poison_00.png"))) {
    bubble->release();
    return nullptr;
  }
  // Needs the frame set first, since the marker is centred by the bubble's content size.
  bubble->createTargetPoint();
  // The caller does not own the result and must add it to a parent or retain it.
  bubble->autorelease();
  return bubble;
}

void BubblePoison::createTargetPoint() {
  engine::Sprite* marker = engine::Sprite::create("target_final_skill.png");
  if (!marker) return;
  const engine::Size size = getContentSize();
  marker->setScale(0.5f);
  marker->setPosition(0.5f * size.width, 0.5f * size.height);
  addChild(marker, kBubbleZMarker);
  marker->runAction(engine::Sequence::create(
      engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(kBubblePulseTime, 1.5f),
                                                      engine::ScaleTo::create(kBubblePulseTime, 1)),
                             kBubbleMarkerPulses),
      engine::RemoveSelf::create()));
}

// Heights are offsets above the start: on a window 1000 high the control points lie 0 to 499 up
// and the end 0 to 99 up. A distance of 0.57 on a width of 800 ends 456 to the left.
void BubblePoison::fly(float distance) {
  if (engine::Animation* wobble = bubbleAnimation("bubble_poison.plist"))
    runAction(engine::RepeatForever::create(engine::Animate::create(wobble)));
  const engine::Size size = bubbleWindow();
  engine::BezierConfig path;
  path.controlPoint1 =
      engine::Vec2(-0.3f * size.width, float(randomBelow(static_cast<long>(0.5f * size.height))));
  path.controlPoint2 =
      engine::Vec2(-0.4f * size.width, float(randomBelow(static_cast<long>(0.5f * size.height))));
  path.endPosition =
      engine::Vec2(-distance * size.width, float(randomBelow(static_cast<long>(0.1f * size.height))));
  runAction(engine::Sequence::create(engine::BezierBy::create(kFlightTime, path),
                                     engine::CallFunc::create([this] { flyDone(); })));
}

void BubblePoison::flyDone() {
  playCrack([this] { destroy(); });
}

void BubblePoison::playCrack(std::function<void()> then) {
  stopAllActions();
  // Runs with or without the crack animation, so a missing sheet cannot leave the bubble on the
  // field.
  auto* done = engine::CallFunc::create(std::move(then));
  if (engine::Animation* crack = bubbleAnimation("bubble_poison_crack.plist"))
    runAction(engine::Sequence::create(engine::Animate::create(crack), done));
  else
    runAction(engine::Sequence::create(done));
}

void BubblePoison::destroy() {
  // The battle's list may hold the last reference.
  engine::RefPtr<BubblePoison> self(this);
  SoundManager::shareInstance()->playSoundEffect("weapon_grenade.wav");
  if (BattleContext* battle = BattleContext::getInstance()) {
    // Off the list before the gate is hit, so the battle no longer counts a landed bubble.
    battle->removeBubblePoison(this);
    // A table value of 120 costs the gate 20 for each bubble that lands.
    battle->bossHitGate(DataWareHouse::shareInstance()->getDamgeBoss(kQueenRow, kBubbleAttack) / kPoisonShare,
                        kPoisonShakes);
  }
  removeFromParentAndCleanup(true);
}

void BubblePoison::burst() {
  // Set before the crack because the bubble stays on the field until that animation ends, and the
  // flag tells a popped one from a live one meanwhile.
  setIsDestroy(true);
  playCrack([this] { removeBurst(this); });
}

void BubblePoison::removeBurst(engine::Node* node) {
  // Holds the node until the removal is done, as the parent or the battle's list may give up the
  // last reference on the way.
  engine::RefPtr<engine::Node> keep(node);
  if (BattleContext* battle = BattleContext::getInstance())
    battle->removeEffectBubblePoison(node);
  else
    node->removeFromParentAndCleanup(true);
}
