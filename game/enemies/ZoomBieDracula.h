#pragma once
// The vampire: shows up at a random place, throws two to five fire balls at
// the gate, hides for 6 seconds and shows up again. It can be hurt only
// between the end of "show" and the start of "hide".

#include "enemies/Monster.h"

class ZoomBieDracula : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_DRACULA;

  static ZoomBieDracula* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  // It never walks: it appears.
  void monsterMove() override {}

  int getShots() const { return shots_; }
  int getShotsFired() const { return shotsFired_; }

 private:
  friend class Monster;
  ZoomBieDracula() : Monster(kKind) {}
  void show();
  void randomPos();
  void attack();
  void endAttack();
  void throwFireBall();
  void advent();

  int shots_ = 0;
  int shotsFired_ = 0;
};
