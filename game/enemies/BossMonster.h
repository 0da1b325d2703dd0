#pragma once
// What every boss shares: a board of standing points in front of the gate,
// an entrance, a cycle of skills picked at random among those not blocked,
// a wind-up that enough hits break into a stun, summons through the battle,
// gate hits from the boss damage table, the boss blood bar, and a death that
// kills the field and spills the bag of items a second after its movement.
//
// How a boss uses it:
//   - give the constructor its BossProfile and number its skills from 1
//     (0 is kNoSkill, "at creation"); the profile names the summon and move
//     skills so the framework can run them;
//   - in create(): build<Kind>(lane), then setUpBoss() (board, flags, hit
//     count, board cell, blood bar) and whatever else the boss owns;
//   - createAI(): its own state tests, using gotoStartPos(), changeSkill(),
//     windUpBroken() and stun();
//   - skillCandidates(): its skills in their fixed order, leaving out what
//     the boss itself rules out now (flags are applied by changeSkill);
//   - useSkill(skill): starts one skill; move() and callZoombie() are here,
//     the rest are the boss's own, ending in disibleSkillUsed() and
//     changeSkill() from their completion handlers;
//   - gate hits go through hitGateBoss / hitGateBossShare; frame events
//     through onFrameEvent / onNamedFrameEvent, "once" (keep = false) or
//     "every" (keep = true, until the next skill registers its own).
// The battle's hit rule calls updateCountHit() and, for a shielded boss, the
// shield operations of BossHitReceiver.

#include <functional>
#include <string>
#include <vector>

#include "battle/BossHitReceiver.h"
#include "enemies/Monster.h"

// The figures that set one boss apart within the framework.
struct BossProfile {
  int damageIndex = 0;        // row of the boss damage table
  int rows = 2;               // board rows; row 0 is nearest the gate
  float firstColumn = 0.49f;  // x of row 0, lane 0, as a fraction of W
  int skillCount = 0;         // skills are numbered 1..skillCount
  int summonSkill = 0;        // the call's flag; kNoSkill for a boss that never calls
  int summonWave = 1;         // the wave stamp of its summons
  int moveSkill = 0;          // the flag move() sets on arrival; kNoSkill for none
  bool resetScaleOnArrival = true;
  int stunThreshold = 15;  // a wind-up breaks once the hit count exceeds this
  float idleDelay = 1;     // seconds of idle after a stun
  StateMonter idleState = STATE_STUN;
  bool resetHitsOnIdle = true;
  bool killsAllOnDeath = true;
  const char* walkMovement = "walk";
  const char* idleMovement = "idle";
  const char* stunMovement = "stuned";
  const char* callMovement = "call zombie";
  int summonCount = 3;
};

class BossMonster : public Monster, public BossHitReceiver {
 public:
  static constexpr int kNoSkill = 0;
  // How long the bag waits after the death movement.
  static constexpr float kBagDelaySeconds = 1;

  void updateCountHit() override { ++countHit_; }
  virtual int getCountHit() const { return countHit_; }
  virtual void setCountHit(int value) { countHit_ = value; }

  // Bosses take no hit movement and have no walk of the regular kinds.
  void getHit() override {}
  void monsterMove() override {}
  void die() override;
  // Completion of the death movement: the bag follows after a second.
  void removeAfterDie(engine::Armature* armature, engine::MovementEventType type,
                      const std::string& id) override;

  const BossProfile& getProfile() const { return profile_; }
  const std::vector<std::vector<engine::Vec2>>& getBoard() const { return board_; }
  engine::Vec2 getTargetPoint() const { return target_; }
  // (row, lane) of the last point chosen.
  engine::Vec2 getBoardCell() const { return boardCell_; }
  int getBoardRow() const { return static_cast<int>(boardCell_.x); }
  // True while the skill may not be chosen next.
  bool isSkillBlocked(int skill) const;
  // The kind its call brings; the boss's record names it.
  TypeOfMonster getSummonKind() const;
  // The skill changeSkill() last started; kNoSkill before the first.
  int getLastSkill() const { return lastSkill_; }
  // How many skills changeSkill() has started.
  int getSkillTurns() const { return skillTurns_; }

 protected:
  BossMonster(TypeOfMonster kind, const BossProfile& profile);

  // Board, disibleSkillUsed(kNoSkill), hit count 0, board cell (2, lane)
  // and the blood bar.
  void setUpBoss();
  void createBoard();

  // Clears every flag; except at creation, sets the summon flag while others
  // are alive, then the flag of `type`.
  virtual void disibleSkillUsed(int type);
  void setSkillBlocked(int skill, bool blocked);

  // Stops everything, then starts the last of the unblocked candidates after
  // a shuffle: a uniform choice.
  virtual void changeSkill();
  // The boss's skills in their fixed order, without what it rules out now.
  virtual std::vector<int> skillCandidates() = 0;
  virtual void useSkill(int skill) = 0;
  // Records the skill as the last one started, then useSkill().
  void startSkill(int skill);
  // The unblocked candidates shuffled; the last is the pick. Empty when
  // every candidate is blocked.
  std::vector<int> shuffledSkills(const std::vector<int>& candidates);

  // The entrance: the endless walk from the right edge.
  virtual void gotoStartPos();
  virtual void randomTargetPos();
  void setTargetCell(int row, int lane);
  float getSpeedMove() const;
  virtual void move();
  virtual void moveDone();

  virtual void callZoombie();
  virtual void afterCallZoombie();
  void createZoombie(engine::Node* node);

  // A wind-up: hit count 0, `movement` once, the warning; `then` on its end.
  void startWindUp(StateMonter state, const std::string& movement, std::function<void()> then);
  void showWarning();
  // In `windUpState` with more hits than the threshold.
  bool windUpBroken(StateMonter windUpState) const;
  virtual void stun();
  virtual void afterStun();
  virtual void idle();

  // The gate takes getDamgeBoss(index, skill) × times, or ÷ shares, cut to a
  // whole number; then the shake when `shakes` > 0. Nothing without a gate.
  void hitGateBoss(int skill, float times, int shakes);
  void hitGateBossShare(int skill, int shares, int shakes);
  void shakeScreen(int shakes);
  // A sprite playing a frame animation once in the battle layer at z 6.
  void createBurst(const char* firstFrame, const char* sheet, engine::Vec2 at);
  // A picture flying from `from` to the gate's x at its own y in `seconds`;
  // `arrived` runs at the end with the picture, which then leaves.
  void launchMissile(const char* picture, engine::Vec2 from, float seconds,
                     std::function<void(engine::Node*)> arrived);
  float gateX() const;
  void playSound(const char* name);

  // The bag: every item spills around the boss; it leaves the roster.
  virtual void removeBossAfterTime();

 private:
  BossProfile profile_;
  std::vector<std::vector<engine::Vec2>> board_;
  engine::Vec2 target_;
  engine::Vec2 boardCell_;
  std::vector<bool> skillBlocked_;
  int countHit_ = 0;
  int lastSkill_ = kNoSkill;
  int skillTurns_ = 0;
};
