#pragma once
// The insect: walks to its trigger line near the gate and bursts against it.
// Once it has started it can no longer be hurt, and it leaves the field
// without dying: no reward, no experience, no item.

#include "enemies/Monster.h"

class ZoomBieZerg : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_ZERG;

  static ZoomBieZerg* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;

 private:
  friend class Monster;
  ZoomBieZerg() : Monster(kKind) {}
  void explosive();
  void endExplosive();
};
