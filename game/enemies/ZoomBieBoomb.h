#pragma once
// The kamikaze: walks to its trigger line near the gate and blows up against it.
// Once it has started it can no longer be hurt, and it leaves the field
// without dying: no reward, no experience, no item.

#include "enemies/Monster.h"

class ZoomBieBoomb : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_BOOMB;

  static ZoomBieBoomb* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;

 private:
  friend class Monster;
  ZoomBieBoomb() : Monster(kKind) {}
  void explosive();
  void endExplosive();
};
