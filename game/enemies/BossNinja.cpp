/*
 * Runs a boss that fights from a three-row board without walking, as a chain of callbacks.
 * createAI() only starts the first appearance and watches for a broken wind-up and for death.
 * After that a skill plays a movement whose frame events or end do the work, the skill flags are
 * set along the way, and the chain comes back to changeSkill(), which picks among
 * skillCandidates(). The flags are the memory between skills, so they must be right before
 * changeSkill() reads them.
 */
#include "enemies/BossNinja.h"

#include "battle/BattleContext.h"
#include "data/MonsterKinds.h"
#include "enemies/BoomNinja.h"
#include "engine/actions.h"
#include "engine/sprite.h"

namespace {

BossProfile ninjaProfile() {
  BossProfile profile;
  profile.damageIndex = 2;
  profile.rows = 3;
  profile.firstColumn = 0.19f;
  profile.skillCount = BossNinja::SKILL_COUNT;
  profile.summonSkill = BossNinja::SKILL_CALL;
  profile.moveSkill = BossMonster::kNoSkill;
  profile.stunThreshold = 15;
  profile.callMovement = "Smoke bom";
  return profile;
}

constexpr int kFirstRow = 2;
constexpr int kFirstLane = 2;
constexpr float kNinjaJumpSeconds = 0.75f;
constexpr float kNinjaJumpHeight = 0.2f;
constexpr float kKunaiSeconds = 0.3f;
constexpr float kKunaiHeight = 0.37f;
constexpr int kNinjaEffectZ = 6;

}  // namespace

BossNinja::BossNinja() : BossMonster(kKind, ninjaProfile()) {}

BossNinja* BossNinja::create(Lane lane) {
  BossNinja* ninja = build<BossNinja>(lane);
  if (!ninja) return nullptr;
  // Runs after construction, since a virtual call from a constructor would miss the ninja's own
  // disibleSkillUsed().
  ninja->setUpBoss();
  return ninja;
}

void BossNinja::disibleSkillUsed(int type) {
  BossMonster::disibleSkillUsed(type);
  if (type != kNoSkill) return;
  // Even at creation the ninja does not call while others are alive.
  if (BattleContext* context = battle(); context && context->getMonsters().size() > 1)
    setSkillBlocked(SKILL_CALL, true);
}

void BossNinja::updateMonster(float dt) {
  BossMonster::updateMonster(dt);
  updateRect(0.5f);
}

void BossNinja::createAI() {
  if (getState() == STATE_NEW) {
    setTargetCell(kFirstRow, kFirstLane);
    advent();
  }
  // Enough hits call the volley off; the ninja is never stunned.
  if (windUpBroken(STATE_GET_ENERGY)) changeSkill();
  if (getState() == STATE_READY_DIE) die();
}

// From row 2 a draw of 2 is redrawn from 0 and 1, which gives both an even chance. From row 0 or 1
// the redraw cannot return 2, so the other front row comes up with 2/3 and row 2 with 1/3.
void BossNinja::randomTargetPos() {
  const int current = getBoardRow();
  int row = static_cast<int>(random(3));
  while (row == current) row = static_cast<int>(random(2));
  setTargetCell(row, static_cast<int>(random(kLaneCount)));
}

// --- appearing and the choice ---------------------------------------------------------------

void BossNinja::advent() {
  randomTargetPos();
  // Placed before it is made visible, so that it does not flash at the spot it left.
  setPosition(getTargetPoint());
  stopAllActionsAndMovement();
  setState(STATE_ADVENT);
  playOnce("Appear", [this] { afterAdvent(); });
  setVisible(true);
}

void BossNinja::afterAdvent() {
  setTypeApply(APPLY_NORMAL);
  changeSkill();
}

// Both the smoke and the call end here. APPLY_NONE, set by either, lasts through the hiding until
// afterAdvent() gives APPLY_NORMAL back.
void BossNinja::reappearLater() {
  setVisible(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kHiddenSeconds),
                                     engine::CallFunc::create([this] { advent(); })));
}

std::vector<int> BossNinja::skillCandidates() {
  // Right after a leap or a smoke it attacks or calls: never a third move.
  const bool justMoved = isSkillBlocked(SKILL_JUMP) || isSkillBlocked(SKILL_INVISIBLE);
  std::vector<int> skills;
  if (!justMoved) skills = {SKILL_JUMP, SKILL_INVISIBLE};
  // After a leap into row 0 the list is the cut and the call; while others are alive the call is
  // blocked, which leaves the cut.
  if (getBoardRow() == 0) {
    skills.push_back(SKILL_CUT);
  } else {
    skills.push_back(SKILL_BOOM);
    skills.push_back(SKILL_KUNAI);
  }
  skills.push_back(SKILL_CALL);
  return skills;
}

void BossNinja::useSkill(int skill) {
  switch (skill) {
    case SKILL_JUMP:
      jump();
      break;
    case SKILL_INVISIBLE:
      invi();
      break;
    case SKILL_CUT:
      cut();
      break;
    case SKILL_KUNAI:
      getEnery();
      break;
    case SKILL_BOOM:
      throwBoom();
      break;
    case SKILL_CALL:
      callZoombie();
      break;
  }
}

// --- leaps and smoke -------------------------------------------------------------------------

void BossNinja::jump() {
  setState(STATE_JUMP);
  stopAllActionsAndMovement();
  // The frame event is the take-off. playOnce() gets no completion here, because the landing in
  // afterJump() leads on to the next skill.
  onFrameEvent([this] { startJump(); }, true);
  playOnce("Jump");
}

void BossNinja::startJump() {
  inAir_ = true;
  // Target and board row change at take-off, so die() can read the landing point in mid-leap.
  randomTargetPos();
  runAction(engine::Sequence::create(
      engine::JumpTo::create(kNinjaJumpSeconds, getTargetPoint(), kNinjaJumpHeight * screen().height, 1),
      engine::CallFunc::create([this] { afterJump(); })));
}

void BossNinja::afterJump() {
  inAir_ = false;
  disibleSkillUsed(SKILL_JUMP);
  changeSkill();
}

void BossNinja::invi() {
  setState(STATE_INVISIBLE);
  stopAllActionsAndMovement();
  playOnce("Smoke bom", [this] { afterInvi(); });
}

void BossNinja::afterInvi() {
  setTypeApply(APPLY_NONE);
  disibleSkillUsed(SKILL_INVISIBLE);
  reappearLater();
}

void BossNinja::callZoombie() {
  // It calls from inside its smoke, out of reach.
  setTypeApply(APPLY_NONE);
  BossMonster::callZoombie();
}

void BossNinja::afterCallZoombie() { reappearLater(); }

// --- the katana --------------------------------------------------------------------------------

void BossNinja::cut() {
  setState(STATE_CUT);
  stopAllActionsAndMovement();
  onFrameEvent([this] { gateHit(); }, true);
  playOnce("Katana Slash", [this] { afterCut(); });
}

void BossNinja::gateHit() {
  playSound("weapon_knife1.wav");
  // The first argument is a place in the damage table, not a Skill value: the cut is 0 here and 3
  // in the enum. Half of a figure of 25 comes to 12.
  hitGateBoss(0, 0.5f, 2);
}

void BossNinja::afterCut() {
  disibleSkillUsed(SKILL_CUT);
  changeSkill();
}

// --- bombs -------------------------------------------------------------------------------------

void BossNinja::throwBoom() {
  setState(STATE_THROW_BOOM);
  stopAllActionsAndMovement();
  onFrameEvent(
      [this] {
        playSound("darst.mp3");
        createBoom();
      },
      true);
  playOnce("Burst Bom", [this] { afterThrowBoom(); });
}

void BossNinja::createBoom() {
  BattleContext* context = battle();
  if (!context || !context->getBattleLayer()) return;
  BoomNinja* bomb = BoomNinja::create();
  if (!bomb) return;
  const engine::Size size = getContentSize();
  bomb->setPosition(getPosition() + engine::Vec2(-0.6f * size.width, 0.5f * size.height));
  context->getBattleLayer()->addChild(bomb, kNinjaEffectZ);
  context->addBoomNinja(bomb);
  bomb->fly(getLaneOfMonster());
}

void BossNinja::afterThrowBoom() {
  // No second salvo, volley or call straight after the bombs.
  disibleSkillUsed(SKILL_BOOM);
  // These two come after disibleSkillUsed(), which would wipe them. Bombs are thrown from rows 1
  // and 2, where only the leap and the smoke are now left, so it moves away next.
  setSkillBlocked(SKILL_KUNAI, true);
  setSkillBlocked(SKILL_CALL, true);
  changeSkill();
}

// --- the kunai volley ----------------------------------------------------------------------------

void BossNinja::getEnery() {
  // Hits that break this wind-up leave the flags as they were, since only afterJumpDarts() sets
  // them, so the volley may be picked again at once.
  startWindUp(STATE_GET_ENERGY, "Van cong", [this] { afterGetEnery(); });
}

void BossNinja::afterGetEnery() { jumpDarts(); }

void BossNinja::jumpDarts() {
  setState(STATE_THROW_KUNAI);
  stopAllActionsAndMovement();
  // It throws from the air: no shadow under it.
  if (shadow_) shadow_->setVisible(false);
  onFrameEvent(
      [this] {
        playSound("darst.mp3");
        createBullet();
      },
      true);
  playOnce("Throw Kunai", [this] { afterJumpDarts(); });
}

void BossNinja::createBullet() {
  // The picture flies on its own for 0.3 seconds; this reference keeps the ninja alive until the
  // callback has run.
  engine::RefPtr<BossNinja> self(this);
  launchMissile("darts.png", getPosition() + engine::Vec2(0, kKunaiHeight * getContentSize().height),
                kKunaiSeconds, [self](engine::Node* kunai) { self->bulletMoveDone(kunai); });
}

// Each kunai deals a tenth of the table's figure, cut to a whole number: 125 gives 12.
void BossNinja::bulletMoveDone(engine::Node*) { hitGateBossShare(2, 10, 2); }

void BossNinja::afterJumpDarts() {
  // The recoil shifts only the body; the board cell stays, so the row tests still see the row it
  // threw from.
  setPositionX(getPositionX() + kNinjaKunaiRecoil * screen().width);
  disibleSkillUsed(SKILL_KUNAI);
  setSkillBlocked(SKILL_CALL, true);
  changeSkill();
  if (shadow_) shadow_->setVisible(true);
}

void BossNinja::die() {
  // Killed in mid-leap, it comes down where it was going (the death stops
  // the leap), its shadow under it.
  if (inAir_) setPosition(getTargetPoint());
  inAir_ = false;
  // Death during the volley skips afterJumpDarts(), the other place that shows the shadow again.
  if (shadow_) shadow_->setVisible(true);
  BossMonster::die();
}
