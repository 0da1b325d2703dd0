#pragma once
// The worker: walks to the gate, winds up once, then strikes without pause.

#include "enemies/Monster.h"

class ZoomBieWorker : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_WORKER;

  static ZoomBieWorker* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;

 private:
  friend class Monster;
  ZoomBieWorker() : Monster(kKind) {}
  void prepareAttack();
  void attack();
};
