#pragma once
// What the kamikaze and the insect share: they walk to their trigger line
// near the gate and blow up against it. Once the blast has started they can
// no longer be hurt, and they leave the field without dying: no reward, no
// experience, no item. Only the blast's movement differs.

#include "enemies/Monster.h"

class KamikazeZombie : public Monster {
 public:
  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;

 protected:
  KamikazeZombie(TypeOfMonster kind, const char* blastMovement)
      : Monster(kind), blastMovement_(blastMovement) {}

 private:
  void explosive();
  void endExplosive();

  const char* blastMovement_;
};
