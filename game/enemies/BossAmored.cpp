#include "enemies/BossAmored.h"

#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

namespace {

BossProfile tankProfile() {
  BossProfile profile;
  profile.damageIndex = 3;
  profile.rows = 2;
  profile.firstColumn = 0.49f;
  profile.skillCount = BossAmored::SKILL_COUNT;
  profile.summonSkill = BossAmored::SKILL_CALL;
  profile.moveSkill = BossMonster::kNoSkill;
  profile.stunThreshold = 15;
  profile.idleDelay = 1;
  profile.idleState = STATE_STUN;
  profile.walkMovement = "run";
  return profile;
}

constexpr float kEntranceLine = 0.8f;
constexpr float kShieldShare = 0.1f;
constexpr int kTagShieldDisabled = 1;
constexpr int kTagShieldBar = 2;
constexpr const char* kShieldSheet = "shield_boss_tank.plist";
constexpr const char* kShieldHitSheet = "shield_tank_hit.plist";

engine::Animate* animationOnce(const char* sheet) {
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(sheet);
  return animation ? engine::Animate::create(animation) : nullptr;
}

}  // namespace

BossAmored::BossAmored() : BossMonster(kKind, tankProfile()) {}

BossAmored* BossAmored::create(Lane lane) {
  BossAmored* tank = build<BossAmored>(lane);
  if (!tank) return nullptr;
  tank->setUpBoss();
  tank->bloodShield_ = 0;
  tank->createShield();
  tank->createBloodShield();
  return tank;
}

void BossAmored::disibleSkillUsed(int type) {
  BossMonster::disibleSkillUsed(type);
  if (type != kNoSkill) return;
  // A tank starts unable to call and without its shield.
  setSkillBlocked(SKILL_CALL, true);
  isShield_ = false;
}

// --- the shield's pictures ----------------------------------------------------------------

void BossAmored::createShield() {
  shield_ = engine::Sprite::createWithSpriteFrameName("shield_boss_tank_00.png");
  if (!shield_) return;
  const float height = getContentSize().height;
  addChild(shield_, 100);
  shield_->setPosition(getAnchorPointInPoints() + engine::Vec2(-0.05f * height, 0.55f * height));
  shield_->setVisible(false);
  if (engine::Animate* glow = animationOnce(kShieldSheet))
    shield_->runAction(engine::RepeatForever::create(glow));
}

void BossAmored::createBloodShield() {
  BattleContext* context = battle();
  engine::Sprite* bloodFrame = getBloodBarFrame();
  if (!context || !context->getBattleLayer() || !bloodFrame) return;
  engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("boss_shield_boder.png");
  engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName("boss_shield_bar.png");
  engine::Sprite* disabled = engine::Sprite::createWithSpriteFrameName("boss_shield_bode_disable.png");
  if (!frame || !fill || !disabled) return;
  const engine::Size bloodSize = bloodFrame->getContentSize();
  frame->setPosition(bloodFrame->getPosition() +
                     engine::Vec2(0.34f * bloodSize.width, 0.335f * bloodSize.height));
  context->getBattleLayer()->addChild(frame, 6);
  const engine::Size size = frame->getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  engine::ProgressTimer* bar = engine::ProgressTimer::create(fill);
  bar->setType(engine::ProgressTimer::Type::Bar);
  bar->setMidpoint(engine::Vec2(1, 0));
  bar->setBarChangeRate(engine::Vec2(0, 1));
  bar->setPercentage(0);
  bar->setPosition(centre + engine::Vec2(-0.175f * size.width, 0.045f * size.height));
  bar->setVisible(false);
  frame->addChild(bar, 1, kTagShieldBar);
  disabled->setPosition(centre);
  disabled->setVisible(false);
  frame->addChild(disabled, 1, kTagShieldDisabled);
  shieldBarFrame_ = frame;
  shieldBar_ = bar;
}

float BossAmored::getPercentageBloodShield() const {
  const float full = static_cast<float>(getMaxBlood()) * kShieldShare;
  return full > 0 ? bloodShield_ * 100 / full : 0;
}

void BossAmored::updateBloodShield() {
  if (shieldBar_) shieldBar_->setPercentage(getPercentageBloodShield());
}

// --- the frame ------------------------------------------------------------------------------

void BossAmored::updateMonster(float dt) {
  BossMonster::updateMonster(dt);
  const engine::Vec2 p = getPosition();
  const engine::Size size = getContentSize();
  if (isShield_ && shield_) {
    const engine::Size s = shield_->getContentSize();
    setMrect(engine::Rect(p.x - s.width / 2, p.y - (s.height / 2 - size.height / 2), s.width, s.height));
  } else {
    setMrect(engine::Rect(p.x - size.width / 2, p.y, size.width, size.height));
  }
  updateBloodShield();
}

void BossAmored::createAI() {
  if (bloodShield_ <= 0 && isShield_) disableShield();
  if (getState() == STATE_NEW) gotoStartPos();
  if (getState() == STATE_WALK && getPositionX() < kEntranceLine * screen().width) changeSkill();
  if (windUpBroken(STATE_GET_ENERGY)) stun();
  if (getState() == STATE_READY_DIE) die();
}

// --- the skills ---------------------------------------------------------------------------

std::vector<int> BossAmored::skillCandidates() {
  std::vector<int> skills{SKILL_MOVE, SKILL_CALL, SKILL_SHOOT, SKILL_ROCKET};
  // The flame thrower reaches the gate from the front row only.
  if (getBoardRow() == 0) skills.push_back(SKILL_FLAME);
  if (!isShield_) skills.push_back(SKILL_SHIELD);
  return skills;
}

void BossAmored::useSkill(int skill) {
  switch (skill) {
    case SKILL_MOVE:
      move();
      break;
    case SKILL_CALL:
      callZoombie();
      break;
    case SKILL_SHOOT:
      shoot();
      break;
    case SKILL_ROCKET:
      getEnery();
      break;
    case SKILL_FLAME:
      flame();
      break;
    case SKILL_SHIELD:
      activeShield();
      break;
  }
}

void BossAmored::shoot() {
  setState(STATE_SHOOT);
  stopAllActionsAndMovement();
  onFrameEvent(
      [this] {
        playSound("aka.wav");
        hitGateBossShare(0, 9, 1);
        createBurst("burst_bullet_00.png", "burst_bullet.plist",
                    engine::Vec2(gateX(), getPositionY() + 0.37f * getContentSize().height));
      },
      true);
  playOnce("attack AK", [this] { afterShoot(); });
}

void BossAmored::afterShoot() {
  disibleSkillUsed(SKILL_SHOOT);
  changeSkill();
}

void BossAmored::getEnery() {
  // The flame is barred from the start of the wind-up, the salvo after it.
  disibleSkillUsed(SKILL_FLAME);
  startWindUp(STATE_GET_ENERGY, "prepare rocket", [this] { afterGetEnery(); });
}

void BossAmored::afterGetEnery() { rocket(); }

void BossAmored::rocket() {
  setState(STATE_FINAL_SKILL);
  stopAllActionsAndMovement();
  onNamedFrameEvent(
      [this](const std::string& event) {
        if (event == "rocket") createRocket();
      },
      true);
  playOnce("rocket", [this] { afterRocket(); });
}

void BossAmored::createRocket() {
  playSound("weapon_grenade.wav");
  const float height = getContentSize().height;
  engine::RefPtr<BossAmored> self(this);
  launchMissile("rocket_boss_tank.png", getPosition() + engine::Vec2(-0.05f * height, 0.35f * height), 0.5f,
                [self](engine::Node* rocket) { self->rocketMoveDone(rocket); });
}

void BossAmored::rocketMoveDone(engine::Node* rocket) {
  playSound("weapon_grenade.wav");
  hitGateBoss(2, 0.25f, 5);
  createBurst("burst_rocket_tank_00.png", "burst_rocket_tank.plist", rocket->getPosition());
}

void BossAmored::afterRocket() {
  disibleSkillUsed(SKILL_ROCKET);
  changeSkill();
}

void BossAmored::flame() {
  setState(STATE_SHOOT);
  stopAllActionsAndMovement();
  onNamedFrameEvent([this](const std::string& event) { createFire(event); }, true);
  playOnce("fire", [this] { afterFlame(); });
}

void BossAmored::createFire(const std::string& event) {
  if (event == "startFire") {
    engine::Sprite* fire = engine::Sprite::createWithSpriteFrameName("flame_tank_00.png");
    engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation("flame_tank.plist");
    if (!fire || !animation) return;
    removeChildByTag(kFlameTag);
    const float height = getContentSize().height;
    fire->setAnchorPoint(engine::Vec2(1, 0.5f));
    fire->setPosition(getAnchorPointInPoints() + engine::Vec2(-0.35f * height, 0.45f * height));
    addChild(fire, 100, kFlameTag);
    fire->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  } else if (event == "fire") {
    playSound("weapon_firegun.wav");
    hitGateBossShare(1, 12, 5);
  } else if (event == "endFire") {
    removeChildByTag(kFlameTag);
  }
}

void BossAmored::afterFlame() {
  disibleSkillUsed(SKILL_FLAME);
  changeSkill();
}

// --- the shield -------------------------------------------------------------------------------

void BossAmored::activeShield() {
  setState(STATE_SHIELD);
  bloodShield_ = static_cast<float>(getMaxBlood()) * kShieldShare;
  stopAllActionsAndMovement();
  playOnce("shield", [this] { afterShield(); });
}

void BossAmored::afterShield() {
  isShield_ = true;
  if (shieldBarFrame_) {
    if (engine::Node* disabled = shieldBarFrame_->getChildByTag(kTagShieldDisabled))
      disabled->setVisible(false);
  }
  if (shieldBar_) shieldBar_->setVisible(true);
  if (shield_) {
    shield_->setVisible(true);
    shield_->stopAllActions();
    if (engine::Animate* glow = animationOnce(kShieldSheet))
      shield_->runAction(engine::RepeatForever::create(glow));
  }
  changeSkill();
  playSound("Shield active.wav");
}

void BossAmored::createEffectShieldHit() {
  if (!shield_) return;
  shield_->stopAllActions();
  engine::Animate* glow = animationOnce(kShieldSheet);
  if (!glow) return;
  shield_->runAction(engine::Sequence::create(glow, engine::CallFunc::create([this] {
                                                if (engine::Animate* flicker = animationOnce(kShieldHitSheet))
                                                  shield_->runAction(engine::RepeatForever::create(flicker));
                                              })));
}

void BossAmored::disableShield() {
  isShield_ = false;
  if (shieldBar_) shieldBar_->setVisible(false);
  if (shieldBarFrame_) {
    if (engine::Node* disabled = shieldBarFrame_->getChildByTag(kTagShieldDisabled))
      disabled->setVisible(true);
  }
  if (!shield_) return;
  shield_->stopAllActions();
  engine::Animate* crack = animationOnce(kShieldHitSheet);
  if (!crack) {
    afterCrackShield();
    return;
  }
  shield_->runAction(
      engine::Sequence::create(crack, engine::CallFunc::create([this] { afterCrackShield(); })));
}

void BossAmored::afterCrackShield() {
  if (shield_) shield_->setVisible(false);
}

void BossAmored::die() {
  // A flame cut off by death must not burn on the wreck.
  removeChildByTag(kFlameTag);
  BossMonster::die();
}
