/*
 * Drives the queen as a chain of movements, each with a callback that starts the next step.
 * entrance() leads through the earthquake and one opening movement to the first changeSkill().
 * After that useSkill() starts a skill, frame events inside its movement launch the projectiles,
 * and the closing callback sets the used flags and calls changeSkill() again. createAI() cuts into
 * this chain for an empty shield, a broken wind-up and death. Death runs through a pause and a
 * fade to black before the battle is left.
 */
#include "enemies/BossUltimate.h"

#include <cmath>
#include <utility>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "enemies/BubblePoison.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

// damageIndex is the same number as the queen's row in BubblePoison.cpp, where the bubbles look up
// their own damage.
BossProfile queenProfile() {
  BossProfile profile;
  profile.damageIndex = 5;
  profile.rows = 2;
  profile.firstColumn = 0.49f;
  profile.skillCount = BossUltimate::SKILL_COUNT;
  profile.summonSkill = BossUltimate::SKILL_CALL;
  profile.summonWave = 2;
  profile.moveSkill = BossMonster::kNoSkill;
  profile.stunThreshold = 15;
  profile.idleDelay = 3;
  profile.idleState = STATE_BOSS_IDLE;
  profile.idleMovement = "Stand Special";
  profile.stunMovement = "Stun";
  profile.callMovement = "The call";
  return profile;
}

const BossShieldLook kQueenShield = {
    "shield_normal_ultimate_00.png",
    engine::Vec2(0.06f, 0.325f),
    "shield_normal_ultimate.plist",
    "shield_hit_ultimate.plist",
    false,
    "shield_ultimate_crack.plist",
    nullptr,
};

constexpr int kUltimateEffectZ = 6;
constexpr int kFadeZ = 7;
constexpr int kEarthquakeShakes = 120;
constexpr float kAppearX = 0.7f;
constexpr float kAppearY = 0.31f;
constexpr float kBlinkDelay = 1;
constexpr float kBlinkHalf = 0.1f;
constexpr int kBlinks = 15;
constexpr float kPoisonSeconds = 0.4f;
constexpr float kPoisonStartScale = 0.33f;
constexpr float kFadeSeconds = 2;
constexpr float kUltimateRadiansToDegrees = 57.29578f;

// Where each bubble of the volley leaves her (content fractions) and how far
// it flies (screen widths).
struct BubbleShot {
  const char* first;
  const char* second;
  engine::Vec2 offset;
  float distance;
};
// Each row answers to two event names, so bubble1 and bubble4 leave from the same point and fly
// equally far.
constexpr BubbleShot kBubbleShots[] = {
    {"bubble1", "bubble4", {0.08f, 0.28f}, 0.57f},
    {"bubble2", "bubble5", {0.18f, 0.29f}, 0.6f},
    {"bubble3", "bubble6", {0.28f, 0.32f}, 0.67f},
};

// The seven laser targets of a volley, as fractions of the screen.
constexpr engine::Vec2 kLaserTargets[BossUltimate::kLaserCount] = {
    {0.01f, 0.5f}, {0.03f, 0.2f},   {0.03f, 0.6f},  {0.075f, 0.55f},
    {0.01f, 0.3f}, {0.055f, 0.78f}, {0.07f, 0.45f},
};

engine::Animation* ultimateAnimation(const char* sheet) {
  return AnimationManager::sharedInstance()->getAnimation(sheet);
}

}  // namespace

BossUltimate::BossUltimate() : BossMonster(kKind, queenProfile()), shield_(kQueenShield) {}

BossUltimate* BossUltimate::create(Lane lane) {
  BossUltimate* queen = build<BossUltimate>(lane);
  if (!queen) return nullptr;
  queen->setUpBoss();
  queen->shield_.setBlood(0);
  // Comes after setUpBoss() because the shield's bar is placed from the blood bar frame; with a
  // null frame the shield gets its picture but no bar.
  queen->shield_.create(*queen, queen->getBloodBarFrame());
  return queen;
}

// Only kNoSkill takes the shield down. Flagging an ordinary skill leaves it standing, so one
// shield can outlast several skills.
void BossUltimate::disibleSkillUsed(int type) {
  BossMonster::disibleSkillUsed(type);
  if (type == kNoSkill) shield_.drop();
}

void BossUltimate::clearSkillFlags() {
  // The summon rule applies as after any skill; the poison flag stays clear.
  disibleSkillUsed(SKILL_POISON);
  setSkillBlocked(SKILL_POISON, false);
}

// --- the frame ------------------------------------------------------------------------------

void BossUltimate::updateMonster(float dt) {
  BossMonster::updateMonster(dt);
  const engine::Size size = getContentSize();
  // While the shield stands, its picture is the hit rectangle. The picture is tested too, because
  // box() without one has no size and nothing could strike her.
  if (shield_.isUp() && shield_.getSprite())
    setMrect(shield_.box(getPosition(), size.height));
  else
    updateRect(0.5f);
  // Refreshed on each update, so setBloodShield() need not touch the bar.
  shield_.updateBar(getMaxBlood());
}

void BossUltimate::createAI() {
  // The blood stays at or below zero after the shield falls; without the isUp() test each pass
  // would restart the crack and it would never finish.
  if (shield_.getBlood() <= 0 && shield_.isUp()) disableShield();
  if (getState() == STATE_NEW) entrance();
  if (windUpBroken(STATE_GET_ENERGY)) stun();
  if (getState() == STATE_READY_DIE) die();
}

// --- the entrance ---------------------------------------------------------------------------

void BossUltimate::entrance() {
  setState(STATE_ENTRANCE);
  // Stays in force until afterVibarteScreen() puts back APPLY_NORMAL; the paused background sound
  // is resumed there too.
  setTypeApply(APPLY_NONE);
  SoundManager::shareInstance()->pauseBackgroundSound();
  playSound("Dong dat.wav");
  shakeScreen(kEarthquakeShakes);
  runOnTimerNode(kEarthquakeSeconds, [this] { afterVibarteScreen(); });
  const engine::Size size = screen();
  setOpacity(0);
  setPosition(kAppearX * size.width, kAppearY * size.height);
  // She appears at a fixed point of the screen and in this lane, whichever lane create() was
  // given.
  setLaneOfMonster(LANE_1);
  setZOrderForLane(LANE_1);
  // One second unseen, then 15 blinks of 0.1 s out and 0.1 s in: 1 + 15 * 0.2 = 4 s, which ends a
  // second before the 5-second earthquake does. Each blink closes with the fade in, so she is left
  // visible.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kBlinkDelay),
      engine::Repeat::create(
          engine::Sequence::create(engine::FadeOut::create(kBlinkHalf), engine::FadeIn::create(kBlinkHalf)),
          kBlinks)));
}

void BossUltimate::afterVibarteScreen() {
  SoundManager::shareInstance()->resumeBackgroundSound();
  setTypeApply(APPLY_NORMAL);
  beforeStart();
}

void BossUltimate::beforeStart() {
  stopMovement();
  playOnce("The call", [this] { start(); });
}

void BossUltimate::start() { changeSkill(); }

// --- the choice -----------------------------------------------------------------------------

std::vector<int> BossUltimate::skillCandidates() {
  // The shield is offered only while it is down, so a standing one is not recharged. The used
  // flags are not looked at here.
  std::vector<int> skills{SKILL_POISON, SKILL_BUBBLE, SKILL_ENERGY, SKILL_CALL};
  if (!shield_.isUp()) skills.push_back(SKILL_SHIELD);
  return skills;
}

// The skills written in this class end by calling changeSkill(); a new one must do the same or she
// stops acting after it. A number without a case starts nothing.
void BossUltimate::useSkill(int skill) {
  switch (skill) {
    case SKILL_POISON:
      shootPoisonBall();
      break;
    case SKILL_BUBBLE:
      bubblePoison();
      break;
    case SKILL_ENERGY:
      getEnery();
      break;
    case SKILL_CALL:
      callZoombie();
      break;
    case SKILL_SHIELD:
      activeShield();
      break;
  }
}

// --- poison balls ---------------------------------------------------------------------------

void BossUltimate::shootPoisonBall() {
  setState(STATE_SHOOT);
  stopAllActionsAndMovement();
  onFrameEvent([this] { createPoisonBall(); }, true);
  playOnce("Poison", [this] { afterShootPoisonBall(); });
}

void BossUltimate::createPoisonBall() {
  playSound("weapon_firegun.wav");
  BattleContext* context = battle();
  engine::Sprite* ball = engine::Sprite::createWithSpriteFrameName("poison_ball_00.png");
  if (!context || !context->getBattleLayer() || !ball) return;
  const engine::Size size = getContentSize();
  const engine::Size window = screen();
  ball->setPosition(getPosition() + engine::Vec2(-0.35f * size.width, 0.45f * size.height));
  ball->setScale(kPoisonStartScale);
  context->getBattleLayer()->addChild(ball, kUltimateEffectZ);
  if (engine::Animation* animation = ultimateAnimation("poison_ball.plist"))
    ball->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  // A random height relative to the start, cut to whole pixels. On a screen 1000 high, 0.2 gives
  // -200 to -1 and 0.3 gives -200 to 99, so the ball may rise on its way but ends below where it
  // left her.
  auto drop = [&](float fraction) {
    return static_cast<float>(static_cast<int>(
        -0.2f * window.height + static_cast<float>(random(static_cast<long>(fraction * window.height)))));
  };
  engine::BezierConfig path;
  path.controlPoint1 = engine::Vec2(-0.2f * window.width, drop(0.2f));
  path.controlPoint2 = engine::Vec2(-0.4f * window.width, drop(0.3f));
  path.endPosition = engine::Vec2(-0.4f * window.width, drop(0.2f));
  // The ball lands even when she dies meanwhile.
  engine::RefPtr<BossUltimate> self(this);
  ball->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(kPoisonSeconds, 1),
                            engine::BezierBy::create(kPoisonSeconds, path)),
      engine::CallFuncN::create([self](engine::Node* node) { self->removePoisonBall(node); })));
}

// Runs as the last step of the ball's own action, so the gate is hit when the ball lands and not
// when it is spat.
void BossUltimate::removePoisonBall(engine::Node* ball) {
  hitGateBossShare(0, 10, 1);
  removeNode(ball);
}

void BossUltimate::afterShootPoisonBall() {
  clearSkillFlags();
  changeSkill();
}

// --- bubbles --------------------------------------------------------------------------------

void BossUltimate::bubblePoison() {
  setState(STATE_SHOOT);
  stopAllActionsAndMovement();
  onNamedFrameEvent([this](const std::string& event) { createBubblePoison(event); }, true);
  playOnce("Bubble Poison", [this] { afterBubblePoison(); });
}

// Launches the bubble whose row names the event; other events return before the sound. No gate
// damage is dealt here, since the bubble does that itself when it lands.
void BossUltimate::createBubblePoison(const std::string& event) {
  const BubbleShot* shot = nullptr;
  for (const BubbleShot& candidate : kBubbleShots)
    if (event == candidate.first || event == candidate.second) shot = &candidate;
  BattleContext* context = battle();
  if (!shot || !context || !context->getBattleLayer()) return;
  playSound("bubble.wav");
  BubblePoison* bubble = BubblePoison::create();
  if (!bubble) return;
  const engine::Size size = getContentSize();
  bubble->setScale(0.75f);
  // Anchored at its right edge, so the bubble starts wholly to the left of the launch point.
  bubble->setAnchorPoint(engine::Vec2(1, 0.5f));
  bubble->setPosition(getPosition() +
                      engine::Vec2(shot->offset.x * size.width, shot->offset.y * size.height));
  context->getBattleLayer()->addChild(bubble, kUltimateEffectZ);
  context->addBubblePoisonToList(bubble);
  bubble->fly(shot->distance);
}

void BossUltimate::afterBubblePoison() {
  disibleSkillUsed(SKILL_BUBBLE);
  changeSkill();
}

// --- the laser volley -----------------------------------------------------------------------

void BossUltimate::getEnery() {
  // Flagged before the wind-up and not after the volley, so an attempt that hits break still
  // counts as used.
  disibleSkillUsed(SKILL_ENERGY);
  startWindUp(STATE_GET_ENERGY, "Make Ready", [this] { afterGetEnery(); });
}

void BossUltimate::afterGetEnery() { finalSkill(); }

void BossUltimate::finalSkill() {
  setState(STATE_FINAL_SKILL);
  stopAllActionsAndMovement();
  onNamedFrameEvent([this](const std::string& event) { createLazers(event); }, true);
  playOnce("Final skill", [this] { afterFinalSkill(); });
}

// "startFinal" loads the seven targets and any other event fires one laser at one of them, so
// nothing is fired until the targets are loaded.
void BossUltimate::createLazers(const std::string& event) {
  const engine::Size window = screen();
  if (event == "startFinal") {
    // Drops what a volley cut short may have left behind.
    laserTargets_.clear();
    for (const engine::Vec2& target : kLaserTargets)
      laserTargets_.push_back(engine::Vec2(target.x * window.width, target.y * window.height));
    return;
  }
  // A volley has one laser per target; an event beyond them fires nothing.
  BattleContext* context = battle();
  if (laserTargets_.empty() || !context || !context->getBattleLayer()) return;
  playSound("banlaser_3.wav");
  const engine::Size size = getContentSize();
  const engine::Vec2 origin = getPosition() + engine::Vec2(-0.3f * size.width, 0.55f * size.height);
  // Shuffles what is left by swapping each entry with a random one at or before it (entry 3 with
  // one of 0 to 3), then takes the last. Removing it keeps a volley from using a target twice.
  for (std::size_t i = 1; i < laserTargets_.size(); ++i)
    std::swap(laserTargets_[i], laserTargets_[static_cast<std::size_t>(random(static_cast<long>(i) + 1))]);
  const engine::Vec2 target = laserTargets_.back();
  laserTargets_.pop_back();
  if (engine::Sprite* laser = engine::Sprite::createWithSpriteFrameName("laser_ultimate_00.png")) {
    laser->setAnchorPoint(engine::Vec2(0.97f, 0.5f));
    laser->setPosition(origin);
    // For a target 100 left and 100 up, d is (-100, 100) and the angle below is atan2(100, 100),
    // 45 degrees clockwise from straight left. The picture is stretched to the full distance: 600
    // away with a picture 200 wide gives a scale of 3.
    const engine::Vec2 d = target - origin;
    if (laser->getContentSize().width > 0)
      laser->setScaleX(origin.distance(target) / laser->getContentSize().width);
    // Unturned, the beam points left; clockwise degrees turn it onto the target.
    laser->setRotation(std::atan2(d.y, -d.x) * kUltimateRadiansToDegrees);
    context->getBattleLayer()->addChild(laser, kUltimateEffectZ);
    engine::Animation* animation = ultimateAnimation("laser_ultimate.plist");
    // Without the animation the beam is removed at once; otherwise it would stay on the field.
    laser->runAction(
        animation ? engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create())
                  : engine::Sequence::create(engine::RemoveSelf::create()));
  }
  playSound("banlaser_3.wav");
  // Outside the picture's block, so each target used costs the gate a hit even when the laser's
  // frame is missing.
  hitGateBossShare(2, kLaserCount, 5);
}

// SKILL_ENERGY was already flagged in getEnery(), so only the bubble flag is set here.
void BossUltimate::afterFinalSkill() {
  disibleSkillUsed(SKILL_BUBBLE);
  changeSkill();
}

// --- the shield -----------------------------------------------------------------------------

void BossUltimate::activeShield() {
  setState(STATE_SHIELD);
  // The blood must be in place before afterShield() raises the shield, because createAI() drops a
  // standing shield with none. Until the movement ends the shield is charged but not up, so it
  // does not yet count as standing.
  shield_.charge(getMaxBlood());
  stopAllActionsAndMovement();
  playOnce("Shield", [this] { afterShield(); });
}

void BossUltimate::afterShield() {
  shield_.raise();
  changeSkill();
}

void BossUltimate::disableShield() { shield_.drop(); }

// --- the end of the story -------------------------------------------------------------------

void BossUltimate::die() {
  // Also called when no shield stands; the crack then plays on a hidden picture and is not seen.
  disableShield();
  BossMonster::die();
}

void BossUltimate::removeAfterDie(engine::Armature*, engine::MovementEventType, const std::string&) {
  SoundManager* sound = SoundManager::shareInstance();
  sound->stopSoundBackground();
  sound->playSoundBackground("Main menu 2.mp3", true);
  // Two seconds of waiting and two of fading put the change of screen about four seconds after
  // this call.
  runAction(engine::Sequence::create(engine::DelayTime::create(kFadeSeconds),
                                     engine::CallFunc::create([this] { effectChangeScreen(); })));
}

void BossUltimate::effectChangeScreen() {
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  // Starts fully transparent so that FadeIn darkens the battle gradually.
  engine::LayerColor* black = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
  if (!black) return;
  context->getBattleLayer()->addChild(black, kFadeZ, kTagFade);
  // The action belongs to the black layer and not to her, so this reference keeps her alive until
  // the fade calls back.
  engine::RefPtr<BossUltimate> self(this);
  black->runAction(
      engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                               engine::CallFunc::create([self] { self->removeBossAfterTime(); })));
}

void BossUltimate::removeBossAfterTime() {
  // Leaving the monster list may release the last other reference while this method is still
  // running.
  engine::RefPtr<BossUltimate> self(this);
  BattleContext* context = battle();
  if (!context) return;
  context->getMonsters().eraseObject(this);
  context->leaveForNextVersionScreen();
}
