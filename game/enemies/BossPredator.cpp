/*
 * Runs a boss that walks or teleports about a three-row board and attacks the gate with a saw, a
 * gun or a laser. createAI() handles the entrance, the step from wind-up to laser, the stun and
 * death; the other steps follow from the ends of movements, which set the skill flags and call
 * changeSkill(). The saw and the laser start sounds, and the laser attaches sprites to the
 * predator, so their ids and tags are kept for the normal end of the skill and for die().
 */
#include "enemies/BossPredator.h"

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattleContext.h"
#include "battle/DataResourceManager.h"
#include "battle/GateLane.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/sprite.h"

namespace {

BossProfile predatorProfile() {
  BossProfile profile;
  profile.damageIndex = 4;
  profile.rows = 3;
  profile.firstColumn = 0.19f;
  profile.skillCount = BossPredator::SKILL_COUNT;
  profile.summonSkill = BossMonster::kNoSkill;
  profile.moveSkill = BossPredator::SKILL_MOVE;
  profile.stunThreshold = 15;
  profile.idleDelay = 1;
  profile.idleState = STATE_STUN;
  profile.killsAllOnDeath = false;
  profile.walkMovement = "Walk";
  profile.idleMovement = "Stand";
  profile.stunMovement = "Stun";
  return profile;
}

constexpr float kPredatorEntranceLine = 0.8f;

struct LaserPart {
  int tag;
  const char* frame;
  const char* sheet;
};
// The order matters: createLazer() unpacks the sprites by position as start, end, body and glow,
// so swapping two rows would put the wrong picture in each place.
constexpr LaserPart kLaserParts[] = {
    {BossPredator::kTagLaserStart, "laser_start_00.png", "laser_start.plist"},
    {BossPredator::kTagLaserEnd, "laser_end_00.png", "laser_end.plist"},
    {BossPredator::kTagLaserBody, "laser_body_00.png", "laser_body.plist"},
    {BossPredator::kTagLaserGlow, "laser_effect_00.png", "laser_effect.plist"},
};

}  // namespace

BossPredator::BossPredator() : BossMonster(kKind, predatorProfile()) {}

BossPredator* BossPredator::create(Lane lane) {
  BossPredator* predator = build<BossPredator>(lane);
  if (!predator) return nullptr;
  predator->setUpBoss();
  return predator;
}

void BossPredator::updateMonster(float dt) {
  BossMonster::updateMonster(dt);
  updateRect(0.5f);
}

void BossPredator::createAI() {
  // These are separate tests, so a new predator becomes ready and starts walking in the same pass.
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) gotoStartPos();
  if (getState() == STATE_WALK && getPositionX() < kPredatorEntranceLine * screen().width) changeSkill();
  if (getState() == STATE_READY_LASER) lazer();
  // Fifteen hits hold and the sixteenth stuns. Once the wind-up ends in STATE_READY_LASER this
  // test no longer applies, and hits cannot stop the laser.
  if (windUpBroken(STATE_GET_ENERGY)) stun();
  if (getState() == STATE_READY_DIE) die();
}

// --- the choice -----------------------------------------------------------------------------

std::vector<int> BossPredator::skillCandidates() {
  // After a walk or a teleport it always attacks.
  const bool justMoved = isSkillBlocked(SKILL_MOVE) || isSkillBlocked(SKILL_TELEPORT);
  std::vector<int> skills;
  if (!justMoved) skills = {SKILL_MOVE, SKILL_TELEPORT};
  // After a move into row 0 the saw is the only entry. After the saw its own flag is set and only
  // the two moves are left, so it does not saw twice in a row.
  if (getBoardRow() == 0) {
    skills.push_back(SKILL_SAW);
  } else {
    skills.push_back(SKILL_SHOOT);
    skills.push_back(SKILL_LASER);
  }
  return skills;
}

void BossPredator::useSkill(int skill) {
  switch (skill) {
    case SKILL_MOVE:
      move();
      break;
    case SKILL_TELEPORT:
      teleport();
      break;
    case SKILL_SAW:
      saw();
      break;
    case SKILL_SHOOT:
      shoot();
      break;
    case SKILL_LASER:
      getEnery();
      break;
  }
}

// --- moving ------------------------------------------------------------------------------------

void BossPredator::move() {
  BossMonster::move();
  // Done after the base move(), so the facing fits the target that leaves. Going from x 500 to 700
  // gives -1, the mirrored picture; a target to the left gives 1.
  setScaleX(getTargetPoint().x > getPositionX() ? -1 : 1);
}

void BossPredator::teleport() {
  setState(STATE_JUMP);
  stopAllActionsAndMovement();
  playOnce("Teleport", [this] { afterTele(); });
}

void BossPredator::afterTele() {
  setVisible(false);
  setTypeApply(APPLY_NONE);
  runAction(engine::Sequence::create(engine::DelayTime::create(kHiddenSeconds),
                                     engine::CallFunc::create([this] { advent(); })));
}

void BossPredator::advent() {
  randomTargetPos();
  setPosition(getTargetPoint());
  setState(STATE_ADVENT);
  playOnce("Appear", [this] { afterAdvent(); });
  setVisible(true);
}

void BossPredator::afterAdvent() {
  setTypeApply(APPLY_NORMAL);
  // The flag has to be in place before changeSkill() looks at it, or a second move could follow
  // the teleport.
  disibleSkillUsed(SKILL_TELEPORT);
  changeSkill();
}

// --- the saw and the gun -----------------------------------------------------------------------

void BossPredator::saw() {
  setState(STATE_SAW);
  stopAllActionsAndMovement();
  onNamedFrameEvent([this](const std::string& event) { sawHitGate(event); }, true);
  playOnce("Melee Attack", [this] { afterSaw(); });
}

void BossPredator::sawHitGate(const std::string& event) {
  // Only "saw1" starts the sound, whose id afterSaw() and die() need to stop it. Every named
  // event, "saw1" included, hits the gate for a quarter of the table's figure: 50 gives 12.
  if (event == "saw1") sawSoundId_ = SoundManager::shareInstance()->playSoundEffect("saw_cut_3.wav");
  hitGateBoss(0, 0.25f, 10);
}

void BossPredator::afterSaw() {
  SoundManager::shareInstance()->stopSoundEffectByID(sawSoundId_);
  disibleSkillUsed(SKILL_SAW);
  changeSkill();
}

void BossPredator::shoot() {
  setState(STATE_SHOOT);
  stopAllActionsAndMovement();
  onFrameEvent([this] { createBullet(); }, true);
  playOnce("Machine gun", [this] { afterShoot(); });
}

void BossPredator::createBullet() {
  playSound("aka.wav");
  // No missile flies: the gate is hit as the shot sounds, and the burst is drawn there. A figure
  // of 100 in 12 shares gives 8.
  hitGateBossShare(1, 12, 1);
  createBurst("burst_bullet_00.png", "burst_bullet.plist",
              engine::Vec2(gateX(), getPositionY() + 0.37f * getContentSize().height));
}

void BossPredator::afterShoot() {
  disibleSkillUsed(SKILL_SHOOT);
  changeSkill();
}

// --- the laser ---------------------------------------------------------------------------------

void BossPredator::getEnery() {
  // Set before the wind-up, unlike the other skills' flags, so a laser broken off by hits counts
  // as used too. afterLazer() relies on this and sets no flag itself.
  disibleSkillUsed(SKILL_LASER);
  startWindUp(STATE_GET_ENERGY, "Prepare", [this] { afterGetEnery(); });
}

void BossPredator::afterGetEnery() { setState(STATE_READY_LASER); }

void BossPredator::lazer() {
  setState(STATE_LASER);
  stopAllActionsAndMovement();
  onNamedFrameEvent([this](const std::string& event) { createLazer(event); }, true);
  playOnce("Laser Skill", [this] { afterLazer(); });
}

void BossPredator::createLazer(const std::string& event) {
  if (event == "laser") {
    laserSoundId_ = SoundManager::shareInstance()->playSoundEffect("drone.wav");
    hitGateBoss(2, 0.25f, 5);
    return;
  }
  if (event == "endLaser") {
    removeLaser();
    return;
  }
  if (event != "addlaser") return;
  removeLaser();
  engine::Sprite* parts[std::size(kLaserParts)] = {};
  // All four sprites are made before one is attached, so a missing frame leaves no partial beam.
  // The gate still takes its hits, which come from the "laser" events.
  for (std::size_t i = 0; i < std::size(kLaserParts); ++i) {
    parts[i] = engine::Sprite::createWithSpriteFrameName(kLaserParts[i].frame);
    if (!parts[i]) return;
  }
  auto [start, end, body, glow] = parts;
  // Offsets from where the predator stands, in its own space.
  const engine::Vec2 origin = getAnchorPointInPoints();
  const engine::Size size = getContentSize();
  BattleContext* context = battle();
  GateLane* gate = context ? context->getGate() : nullptr;
  const float gateAt = gate ? gate->getLanePoint(getLaneOfMonster()).x : 0;
  const float endWidth = end->getContentSize().width;
  start->setPosition(origin + engine::Vec2(-0.38f * size.width, 0.62f * size.height));
  // The gate's x is turned into an offset from the predator. At x 800 with the gate at 200 and an
  // end picture 100 wide, that is -600 - 20 = -620. Without a gate the beam runs to x 0.
  end->setPosition(origin + engine::Vec2(gateAt - getPositionX() - 0.2f * endWidth, 0.62f * size.height));
  // Both ends share one height, so this is a plain x distance. With the start at -114 and the end
  // at -620 it is 506, less 70 makes 436, and a body picture 109 wide is stretched four times.
  const float length = start->getPosition().distance(end->getPosition()) - 0.7f * endWidth;
  body->setPosition((start->getPosition() + end->getPosition()) * 0.5f);
  if (body->getContentSize().width > 0) body->setScaleX(length / body->getContentSize().width);
  glow->setPosition(body->getPosition());
  if (glow->getContentSize().width > 0)
    glow->setScaleX((length + endWidth + start->getContentSize().width) / glow->getContentSize().width);
  for (std::size_t i = 0; i < std::size(kLaserParts); ++i) {
    addChild(parts[i], kZLaser, kLaserParts[i].tag);
    // Without its animation a part stays up as a still picture.
    if (engine::Animation* animation = AnimationManager::sharedInstance()->getAnimation(kLaserParts[i].sheet))
      parts[i]->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  }
}

void BossPredator::removeLaser() {
  for (const LaserPart& part : kLaserParts) removeChildByTag(part.tag);
}

void BossPredator::afterLazer() {
  SoundManager::shareInstance()->stopSoundEffectByID(laserSoundId_);
  changeSkill();
}

// --- death ---------------------------------------------------------------------------------------

void BossPredator::stopSounds() {
  SoundManager* sound = SoundManager::shareInstance();
  sound->stopSoundEffectByID(sawSoundId_);
  sound->stopSoundEffectByID(laserSoundId_);
}

void BossPredator::die() {
  // Cut off by death, neither the beam nor the saw goes on.
  removeLaser();
  stopSounds();
  BossMonster::die();
}

void BossPredator::removeAfterDie(engine::Armature* armature, engine::MovementEventType type,
                                  const std::string& id) {
  DataResourceManager::shareInstance()->removeDataBossPredator();
  BossMonster::removeAfterDie(armature, type, id);
}

void BossPredator::removeBossAfterTime() {
  // The roster may hold the last reference but one; the scene lets go below.
  engine::RefPtr<BossPredator> self(this);
  // The bag spills around the boss, so this comes while the predator is still on the field;
  // leaving the scene is the last step.
  BossMonster::removeBossAfterTime();
  removeBloodBar();
  removeFromParentAndCleanup(true);
}
