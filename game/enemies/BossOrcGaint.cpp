/*
 * Runs a boss that comes in from the right, closes on the gate row by row and attacks from row 0.
 * createAI() tests the states in sequence, so a state set by an earlier test is acted on in the
 * same pass. The row decides how the next skill is picked: behind the front, changeSkill() chooses
 * between moving and calling, and at row 0 the base class draws from skillCandidates().
 */
#include "enemies/BossOrcGaint.h"

#include <algorithm>

namespace {

BossProfile orcProfile() {
  BossProfile profile;
  profile.damageIndex = 0;
  profile.rows = 3;
  profile.firstColumn = 0.225f;
  profile.skillCount = BossOrcGaint::SKILL_COUNT;
  profile.summonSkill = BossOrcGaint::SKILL_CALL;
  profile.moveSkill = BossOrcGaint::SKILL_MOVE;
  profile.stunThreshold = 20;
  profile.idleDelay = 2;
  profile.idleState = STATE_BOSS_IDLE;
  return profile;
}

constexpr float kOrcEntranceLine = 0.8f;

}  // namespace

BossOrcGaint::BossOrcGaint() : BossMonster(kKind, orcProfile()) {}

BossOrcGaint* BossOrcGaint::create(Lane lane) {
  BossOrcGaint* orc = build<BossOrcGaint>(lane);
  if (!orc) return nullptr;
  orc->setUpBoss();
  orc->scheduleOnce([orc](float dt) { orc->updateCallMonster(dt); }, kCallSeconds, "updateCallMonster");
  return orc;
}

void BossOrcGaint::updateCallMonster(float) {
  if (getState() == STATE_WALK) setState(STATE_READY_CALL);
}

void BossOrcGaint::updateMonster(float dt) {
  BossMonster::updateMonster(dt);
  const engine::Rect box = getBoundingBox();
  // The rectangle is centred on x and rises from y: a box 200 wide at x 500 covers 400 to 600.
  setMrect(
      engine::Rect(getPositionX() - box.size.width / 2, getPositionY(), box.size.width, box.size.height));
}

void BossOrcGaint::createAI() {
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) gotoStartPos();
  if (getState() == STATE_WALK && getPositionX() < kOrcEntranceLine * screen().width) changeSkill();
  // Still walking in after its timer: the skill cycle starts where it is.
  if (getState() == STATE_READY_CALL) changeSkill();
  if (getState() == STATE_READY_DIE) die();
  if (windUpBroken(STATE_PREPARE_AXE)) setState(STATE_READY_STUN);
  if (getState() == STATE_READY_STUN) stun();
}

// Behind the front a blocked call leads to a move even when the move's own flag is set, or an orc
// in row 1 with others alive would have nothing to start. With the call free, it calls right after
// a move and otherwise tosses a coin.
void BossOrcGaint::changeSkill() {
  if (getBoardRow() == 0) {
    BossMonster::changeSkill();
    return;
  }
  stopAllActionsAndMovement();
  setState(STATE_CHANGE_SKILL);
  if (isSkillBlocked(SKILL_CALL)) {
    startSkill(SKILL_MOVE);
  } else if (!isSkillBlocked(SKILL_MOVE)) {
    startSkill(random(2) == 0 ? SKILL_MOVE : SKILL_CALL);
  } else {
    startSkill(SKILL_CALL);
  }
}

// Serves the choice at row 0, so the move is left out. While others are alive the call is blocked,
// and a finished punch leaves only the super attack, a finished super attack only the punch.
std::vector<int> BossOrcGaint::skillCandidates() { return {SKILL_CALL, SKILL_PUNCH, SKILL_SUPER}; }

void BossOrcGaint::useSkill(int skill) {
  switch (skill) {
    case SKILL_CALL:
      callZoombie();
      break;
    case SKILL_PUNCH:
      puncAxe();
      break;
    case SKILL_SUPER:
      prepareCutAxe();
      break;
    case SKILL_MOVE:
      move();
      break;
  }
}

void BossOrcGaint::randomTargetPos() {
  const int lane = static_cast<int>(random(kLaneCount));
  // One row nearer at each move, held at 0: from row 2 it takes two moves to reach the gate.
  setTargetCell(std::max(getBoardRow() - 1, 0), lane);
}

void BossOrcGaint::puncAxe() {
  setState(STATE_PUNCH_AXE);
  stopAllActionsAndMovement();
  onFrameEvent([this] {
    playSound("cut.mp3");
    hitGateBoss(1, 1, 2);
  });
  playOnce("attack", [this] { afterPuncAxe(); });
}

void BossOrcGaint::afterPuncAxe() {
  disibleSkillUsed(SKILL_PUNCH);
  changeSkill();
}

void BossOrcGaint::prepareCutAxe() {
  startWindUp(STATE_PREPARE_AXE, "prepare", [this] { cutAxe(); });
}

void BossOrcGaint::cutAxe() {
  setState(STATE_CUT_AXE);
  stopAllActionsAndMovement();
  onFrameEvent([this] {
    playSound("cut.mp3");
    hitGateBoss(2, 1, 3);
  });
  playOnce("super attack", [this] { afterCutAxe(); });
}

void BossOrcGaint::afterCutAxe() {
  disibleSkillUsed(SKILL_SUPER);
  changeSkill();
}
