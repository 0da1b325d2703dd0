#pragma once
// The marine: stops at 80 % of the screen width and fires every 2 seconds.

#include "enemies/Monster.h"

class ZoomBieMarine : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_MARINE;

  static ZoomBieMarine* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;

 private:
  friend class Monster;
  ZoomBieMarine() : Monster(kKind) {}
  void attack();
};
