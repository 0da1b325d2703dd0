#pragma once
// The kite flyer: flies in 15 % of the screen height above its lane and bombs
// the gate from the air every 2 seconds once it is close enough.

#include "enemies/Monster.h"

class ZoomBieKite : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_KITE;

  static ZoomBieKite* create(Lane lane);

  void updateMonster(float dt) override;
  // The base death, then the kite falls onto its shadow.
  void die() override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  void monsterMove() override;

 private:
  friend class Monster;
  ZoomBieKite() : Monster(kKind) {}
  void throwboom();
};
