#pragma once
// The biohazard mutant: walks in and stands, then walks or leaps between
// the points of two rows, fires machine-gun bursts, a rocket volley after a
// wind-up that hits can break, and calls armoured zombies.

#include "enemies/BossMonster.h"

class BossBiohazas : public BossMonster {
 public:
  static constexpr TypeOfMonster kKind = BOSS_BIOHAZZAS;
  enum Skill {
    SKILL_MOVE = 1,
    SKILL_JUMP,
    SKILL_MACHINE_GUN,
    SKILL_ROCKET,
    SKILL_CALL,
    SKILL_COUNT = SKILL_CALL
  };
  // How long it stands after its entrance and after a stun.
  static constexpr float kStandSeconds = 2;

  static BossBiohazas* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void die() override;

 protected:
  std::vector<int> skillCandidates() override;
  void useSkill(int skill) override;
  void idle() override;

 private:
  friend class Monster;
  BossBiohazas();
  void readyJump();
  void jump();
  void afterJump();
  void shootLikeAMachine();
  void createBullet();
  void afterShootBullet();
  void prepareShootRocket();
  void afterPrepareShootRocket();
  void shootRocket();
  void createRocket();
  void rocketMoveDone(engine::Node* rocket);
  void afterShootRocket();

  bool inTheAir_ = false;  // from the leap's frame event to the end of "Jump"
};
