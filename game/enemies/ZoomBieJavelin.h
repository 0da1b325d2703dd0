#pragma once
// The javelin thrower: stops at 80 % of the screen width and throws; the next
// throw starts when the javelin lands on the gate.

#include "enemies/Monster.h"

class ZoomBieJavelin : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_JAVELIN;

  static ZoomBieJavelin* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;

 private:
  friend class Monster;
  ZoomBieJavelin() : Monster(kKind) {}
  void attack();
  void throwJavelin();
};
