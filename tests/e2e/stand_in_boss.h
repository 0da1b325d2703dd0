#pragma once
// A boss as the hit rules see it, until the bosses themselves arrive: a
// worker's body with a kind of the boss range and the boss hooks, counting
// what is done to it.

#include "battle/BossHitReceiver.h"
#include "enemies/Monster.h"

namespace battletest {

class StandInBoss : public Monster, public BossHitReceiver {
 public:
  // The worker's resources must be loaded.
  static StandInBoss* create(TypeOfMonster kind, bool shield, Lane lane = LANE_1) {
    nextKind_ = kind;
    StandInBoss* boss = build<StandInBoss>("Worker", lane);
    if (boss) boss->shield_ = shield;
    return boss;
  }
  StandInBoss() : Monster(nextKind_) {}
  void updateCountHit() override { ++countHits; }
  bool getIsShield() override { return shield_; }
  float getBloodShield() override { return bloodShield; }
  void setBloodShield(float value) override { bloodShield = value; }
  void createEffectShieldHit() override { ++shieldEffects; }

  int countHits = 0;
  int shieldEffects = 0;
  float bloodShield = 0;

 private:
  static inline TypeOfMonster nextKind_ = BOSS_AMORED;
  bool shield_ = false;
};

}  // namespace battletest
