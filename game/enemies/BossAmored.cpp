/*
 * Runs an armoured tank boss on the skill cycle it inherits from BossMonster. The per-frame
 * createAI watches the state for the entrance, a broken wind-up, a spent shield and death, while
 * changeSkill draws a candidate and useSkill starts it. A skill sets its state, stops what was
 * running and plays one movement; the movement's frame events do the damage, and its end leads
 * back to changeSkill. Skill flags and the shield are shared by these steps, so a skill that skips
 * disibleSkillUsed leaves the earlier flags standing.
 */
#include "enemies/BossAmored.h"

#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/sprite.h"

namespace {

BossProfile tankProfile() {
  BossProfile profile;
  profile.damageIndex = 3;
  profile.rows = 2;
  profile.firstColumn = 0.49f;
  profile.skillCount = BossAmored::SKILL_COUNT;
  profile.summonSkill = BossAmored::SKILL_CALL;
  // With no move skill set, moveDone leaves the flags alone. A tank that shoots and then moves
  // still can't shoot next.
  profile.moveSkill = BossMonster::kNoSkill;
  profile.stunThreshold = 15;
  profile.idleDelay = 1;
  profile.idleState = STATE_STUN;
  profile.walkMovement = "run";
  return profile;
}

constexpr float kEntranceLine = 0.8f;
// A hit glows the shield once and leaves it flickering; it breaks with the
// flicker once more.
const BossShieldLook kTankShield = {
    "shield_boss_tank_00.png",
    engine::Vec2(-0.05f, 0.55f),
    "shield_boss_tank.plist",
    "shield_tank_hit.plist",
    true,
    "shield_tank_hit.plist",
    "Shield active.wav",
};

}  // namespace

BossAmored::BossAmored() : BossMonster(kKind, tankProfile()), shield_(kTankShield) {}

BossAmored* BossAmored::create(Lane lane) {
  BossAmored* tank = build<BossAmored>(lane);
  if (!tank) return nullptr;
  // setUpBoss has to run before the shield is created, because it builds the blood bar whose frame
  // is handed to the shield.
  tank->setUpBoss();
  tank->shield_.setBlood(0);
  tank->shield_.create(*tank, tank->getBloodBarFrame());
  return tank;
}

// The base call comes first because it clears every flag and would wipe a block set before it.
// Only the kNoSkill call made during set-up gets past the return; later calls leave the shield as
// it is.
void BossAmored::disibleSkillUsed(int type) {
  BossMonster::disibleSkillUsed(type);
  if (type != kNoSkill) return;
  // A tank starts unable to call and without its shield.
  setSkillBlocked(SKILL_CALL, true);
  shield_.drop();
}

// --- the frame ------------------------------------------------------------------------------

void BossAmored::updateMonster(float dt) {
  BossMonster::updateMonster(dt);
  const engine::Vec2 p = getPosition();
  const engine::Size size = getContentSize();
  // While the shield is up its own box takes the hits; otherwise the box is centred on x and rises
  // from the tank's y by its full height.
  if (shield_.isUp() && shield_.getSprite()) {
    setMrect(shield_.box(p, size.height));
  } else {
    setMrect(engine::Rect(p.x - size.width / 2, p.y, size.width, size.height));
  }
  shield_.updateBar(getMaxBlood());
}

// The tests share one state and run in order, so a new tank is already in STATE_WALK when the
// entrance test reads it. That test passes once, since changeSkill leaves STATE_WALK.
void BossAmored::createAI() {
  if (shield_.getBlood() <= 0 && shield_.isUp()) disableShield();
  if (getState() == STATE_NEW) gotoStartPos();
  if (getState() == STATE_WALK && getPositionX() < kEntranceLine * screen().width) changeSkill();
  if (windUpBroken(STATE_GET_ENERGY)) stun();
  if (getState() == STATE_READY_DIE) die();
}

// --- the skills ---------------------------------------------------------------------------

std::vector<int> BossAmored::skillCandidates() {
  // Moving is on offer in every draw and no call here blocks it, so the choice can't come up
  // empty.
  std::vector<int> skills{SKILL_MOVE, SKILL_CALL, SKILL_SHOOT, SKILL_ROCKET};
  // The flame thrower reaches the gate from the front row only.
  if (getBoardRow() == 0) skills.push_back(SKILL_FLAME);
  if (!shield_.isUp()) skills.push_back(SKILL_SHIELD);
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
        // Each frame event takes a ninth of the damage in whole numbers: 300 gives 33 a shot.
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
  // The rocket flies in the battle layer, so its callback holds a reference that keeps the tank
  // alive until the rocket lands.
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
    // Clearing the tag first keeps a repeated "startFire" from leaving a second flame that
    // "endFire" would miss.
    removeChildByTag(kFlameTag);
    const float height = getContentSize().height;
    // The right edge is pinned to the tank, so the flame stretches out to the left.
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
  shield_.charge(getMaxBlood());
  stopAllActionsAndMovement();
  playOnce("shield", [this] { afterShield(); });
}

void BossAmored::afterShield() {
  // The shield was charged when the movement began but goes up only here, at its end. No flag is
  // set: skillCandidates withholds the skill while the shield is up.
  shield_.raise();
  changeSkill();
}

void BossAmored::disableShield() { shield_.drop(); }

void BossAmored::die() {
  // A flame cut off by death must not burn on the wreck.
  removeChildByTag(kFlameTag);
  BossMonster::die();
}
