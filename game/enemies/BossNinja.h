#pragma once
// The ninja: it never walks. It shows up at the points of three rows, leaps
// or vanishes in smoke between them, slashes the gate with its katana from
// the front row, throws timed bombs from the rows behind, throws a volley of
// kunai after a wind-up that hits call off, and calls policemen.

#include "enemies/BossMonster.h"

class BossNinja : public BossMonster {
 public:
  static constexpr TypeOfMonster kKind = BOSS_NINJA;
  enum Skill {
    SKILL_JUMP = 1,
    SKILL_INVISIBLE,
    SKILL_CUT,
    SKILL_KUNAI,
    SKILL_BOOM,
    SKILL_CALL,
    SKILL_COUNT = SKILL_CALL
  };
  // Hidden after its smoke before it shows up again.
  static constexpr float kHiddenSeconds = 2;

  static BossNinja* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void die() override;

 protected:
  void disibleSkillUsed(int type) override;
  std::vector<int> skillCandidates() override;
  void useSkill(int skill) override;
  // Always another row: its first appearance is in row 0 or 1.
  void randomTargetPos() override;
  void callZoombie() override;
  void afterCallZoombie() override;

 private:
  friend class Monster;
  BossNinja();
  void advent();
  void afterAdvent();
  // Gone in smoke, it shows up elsewhere after a while.
  void reappearLater();
  void jump();
  void startJump();
  void afterJump();
  void invi();
  void afterInvi();
  void cut();
  void gateHit();
  void afterCut();
  void throwBoom();
  void createBoom();
  void afterThrowBoom();
  void getEnery();
  void afterGetEnery();
  void jumpDarts();
  void createBullet();
  void bulletMoveDone(engine::Node* kunai);
  void afterJumpDarts();

  bool inAir_ = false;  // between a leap's take-off and its landing
};
