/*
 * Runs a thrown bomb from launch to explosion: it jumps to a point by a gate lane, counts down on
 * a label, then plays a burst and damages the gate. create() gives the sprite with its pulsing
 * marker and fly() starts the chain, where each stage leads to the next through an action callback
 * or the scheduled tick. burst() cuts that chain short and takes the bomb away without gate
 * damage. Both endings share playBurst() and differ in the callback they give it.
 */
#include "enemies/BoomNinja.h"

#include <string>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/GateLane.h"
#include "data/DataWareHouse.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/director.h"
#include "engine/label_ttf.h"
#include "engine/ref_ptr.h"
#include "engine/sprite_frame_cache.h"

namespace {

constexpr float kScale = 2;
constexpr int kZMarker = 1000;
constexpr int kMarkerPulses = 6;
constexpr float kPulseTime = 0.5f;
constexpr float kFlightTime = 1;
constexpr float kJumpHeight = 0.2f;
constexpr int kFirstTargetLane = 2;
constexpr int kFontSize = 40;
constexpr float kTick = 1;
// Row and attack of the ninja in the boss damage table; a blast takes a third.
constexpr int kNinjaRow = 2;
constexpr int kBombAttack = 1;
constexpr int kBlastShare = 3;
constexpr int kBlastShakes = 3;

engine::Size ninjaWindow() { return engine::Director::instance().getWinSize(); }

engine::Animation* animationOf(const char* sheet) {
  return AnimationManager::sharedInstance()->getAnimation(sheet);
}

}  // namespace

BoomNinja* BoomNinja::create() {
  auto* bomb = new BoomNinja();
  if (!bomb->initWithSpriteFrame(
          engine::SpriteFrameCache::instance().getSpriteFrameByName("boom_ninja_02.png"))) {
    bomb->release();
    return nullptr;
  }
  bomb->setScale(kScale);
  bomb->createTargetPoint();
  // Gives the creator's reference to the pool, so the bomb lives on only if it is retained or
  // added to a parent.
  bomb->autorelease();
  return bomb;
}

void BoomNinja::createTargetPoint() {
  engine::Sprite* marker = engine::Sprite::create("target_final_skill.png");
  if (!marker) return;
  const engine::Size size = getContentSize();
  // Scales multiply with the parent's 2, so 0.5 shows the marker at its natural size and the
  // pulses swing between 1.2 and 0.5 of it. Six pulses of two half-second steps last 6 seconds,
  // whatever the countdown does.
  marker->setScale(0.5f);
  marker->setPosition(0.6f * size.width, 0.5f * size.height);
  addChild(marker, kZMarker);
  marker->runAction(engine::Sequence::create(
      engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(kPulseTime, 0.6f),
                                                      engine::ScaleTo::create(kPulseTime, 0.25f)),
                             kMarkerPulses),
      engine::RemoveSelf::create()));
}

void BoomNinja::fly(int) {
  BattleContext* battle = BattleContext::getInstance();
  GateLane* gate = battle ? battle->getGate() : nullptr;
  // Without a battle or a gate the bomb jumps on the spot and still counts down.
  engine::Vec2 target = getPosition();
  if (battle) {
    const engine::Size size = ninjaWindow();
    const int lane = kFirstTargetLane + static_cast<int>(battle->random().next(2));
    const int dx = static_cast<int>(-0.02f * size.width) +
                   static_cast<int>(battle->random().next(static_cast<long>(0.02f * size.width)));
    const int dy = static_cast<int>(-0.02f * size.height) +
                   static_cast<int>(battle->random().next(static_cast<long>(0.025f * size.height)));
    if (gate) target = gate->getLanePoint(lane) + engine::Vec2(float(dx), float(dy));
  }
  runAction(engine::Sequence::create(
      engine::JumpTo::create(kFlightTime, target, kJumpHeight * ninjaWindow().height, 1),
      engine::CallFunc::create([this] { showTime(); })));
}

void BoomNinja::showTime() {
  countdown_ = kStartCount;
  if (!label_) {
    label_ = engine::LabelTTF::create(std::to_string(countdown_), "Arial", kFontSize);
    const engine::Size size = getContentSize();
    label_->setPosition(0.6f * size.width, 0.5f * size.height);
    addChild(label_);
  }
  schedule([this](float dt) { runTime(dt); }, kTick, "runTime");
  if (engine::Animation* ticking = animationOf("boom_ninja.plist"))
    runAction(engine::RepeatForever::create(engine::Animate::create(ticking)));
}

void BoomNinja::runTime(float) {
  // Tested before the decrement, so 0 stays on the label for a full tick: a count of 1 turns to 0
  // on one tick and the burst starts on the next.
  if (countdown_ < 1) {
    unschedule("runTime");
    playBurst([this] { destroy(); });
    return;
  }
  --countdown_;
  label_->setString(std::to_string(countdown_));
}

void BoomNinja::playBurst(std::function<void()> then) {
  // Ends the endless ticking animation, and also a jump still in flight, whose callback would
  // otherwise start the countdown. Scheduled ticks are not actions, so callers unschedule
  // "runTime" themselves.
  stopAllActions();
  auto* done = engine::CallFunc::create(std::move(then));
  if (engine::Animation* burst = animationOf("burst_rocket.plist"))
    runAction(engine::Sequence::create(engine::Animate::create(burst), done));
  else
    runAction(engine::Sequence::create(done));
}

void BoomNinja::destroy() {
  // The battle's list may hold the last reference.
  engine::RefPtr<BoomNinja> self(this);
  SoundManager::shareInstance()->playSoundEffect("weapon_grenade.wav");
  if (BattleContext* battle = BattleContext::getInstance()) {
    battle->removeBoomNinja(this);
    battle->bossHitGate(DataWareHouse::shareInstance()->getDamgeBoss(kNinjaRow, kBombAttack) / kBlastShare,
                        kBlastShakes);
  }
  removeFromParentAndCleanup(true);
}

void BoomNinja::burst() {
  setIsDestroy(true);
  // A defused bomb neither counts on nor explodes.
  unschedule("runTime");
  // The bomb stays in place until the burst animation has run; with no animation loaded the
  // removal follows directly.
  playBurst([this] { removeBurst(this); });
}

void BoomNinja::removeBurst(engine::Node* node) {
  // Keeps the node alive until this method returns, even if the removal drops the last other
  // reference.
  engine::RefPtr<engine::Node> keep(node);
  if (BattleContext* battle = BattleContext::getInstance())
    battle->removeEffectBoomNinja(node);
  else
    node->removeFromParentAndCleanup(true);
}
