#pragma once
// The predator: walks in, then walks or teleports between the points of
// three rows, saws at the gate from the front row, fires its shoulder gun
// from the rows behind and burns the gate with a laser after a wind-up that
// hits can break. Its death leaves the other monsters alive, and it takes
// its body and blood bar off the field.

#include "enemies/BossMonster.h"

class BossPredator : public BossMonster {
 public:
  static constexpr TypeOfMonster kKind = BOSS_PREDATOR;
  enum Skill {
    SKILL_MOVE = 1,
    SKILL_TELEPORT,
    SKILL_SAW,
    SKILL_SHOOT,
    SKILL_LASER,
    SKILL_COUNT = SKILL_LASER
  };
  // The laser's pictures on the predator while it fires.
  enum LaserTag { kTagLaserStart = 10000, kTagLaserEnd, kTagLaserBody, kTagLaserGlow };
  static constexpr int kZLaser = 10000;
  // Gone after a teleport before it shows up again.
  static constexpr float kHiddenSeconds = 2;

  static BossPredator* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void die() override;
  void removeAfterDie(engine::Armature* armature, engine::MovementEventType type,
                      const std::string& id) override;

 protected:
  std::vector<int> skillCandidates() override;
  void useSkill(int skill) override;
  // Faces the way it walks.
  void move() override;
  void removeBossAfterTime() override;

 private:
  friend class Monster;
  BossPredator();
  void teleport();
  void afterTele();
  void advent();
  void afterAdvent();
  void saw();
  void sawHitGate(const std::string& event);
  void afterSaw();
  void shoot();
  void createBullet();
  void afterShoot();
  void getEnery();
  void afterGetEnery();
  void lazer();
  void createLazer(const std::string& event);
  void afterLazer();
  void removeLaser();
  void stopSounds();

  unsigned sawSoundId_ = 0;
  unsigned laserSoundId_ = 0;
};
