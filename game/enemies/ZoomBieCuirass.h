#pragma once
// The armoured zombie: strikes at the attack's frame event, then rests 3 s.

#include "enemies/Monster.h"

class ZoomBieCuirass : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_CUIRASS;

  static ZoomBieCuirass* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;

 private:
  friend class Monster;
  ZoomBieCuirass() : Monster(kKind) {}
  void Attack();
  void enableReadyAttack();
};
