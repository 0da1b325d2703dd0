#pragma once
// The biker: rides faster every frame, whatever its table speed, and strikes
// the gate at the start of every attack.

#include "enemies/Monster.h"

class ZoomBieHarley : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_HARLEY;

  static ZoomBieHarley* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  // One frame of riding: the pace grows by 0.1 point and the biker moves by it.
  void monsterMove() override;

  float getPace() const { return pace_; }

 private:
  friend class Monster;
  ZoomBieHarley() : Monster(kKind) {}
  void attack();

  float pace_ = 5.0f;
};
