#pragma once
// The skateboarder: swerves to a neighbouring lane every few seconds while it
// is far from the gate, then strikes in bursts of four.

#include "enemies/Monster.h"

class ZoomBieSkateBoard : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_SKATEBOARD;

  static ZoomBieSkateBoard* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void monsterMove() override;

  // Attacks since the last long pause.
  virtual int getCountAttack() const { return countAttack_; }
  virtual void setCountAttack(int value) { countAttack_ = value; }

 private:
  friend class Monster;
  ZoomBieSkateBoard() : Monster(kKind) {}
  void attack();
  void changeLane();
  void afterAttack();

  int countAttack_ = 0;
};
