#pragma once
// The hammer zombie: strikes at the attack's frame event, then rests 3 s.

#include "enemies/Monster.h"

class ZoomBieRamboHammer : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_RAMBO_HAMMER;

  static ZoomBieRamboHammer* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;

 private:
  friend class Monster;
  ZoomBieRamboHammer() : Monster(kKind) {}
  void attack();
  void enableReadyAttack();
};
