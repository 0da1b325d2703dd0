#pragma once
// What the speed buffer and the healer share: they walk to 80 % of the screen
// width and stay there, playing "buff" every 2 seconds; each "buff" ends
// with the kind's own gift to another monster.

#include "enemies/Monster.h"

class SupportZombie : public Monster {
 public:
  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  // It walks only once, to its post (move()).
  void monsterMove() override {}

 protected:
  explicit SupportZombie(TypeOfMonster kind) : Monster(kind) {}
  // As "buff" starts, and as it ends with the gift.
  virtual void startBuff() {}
  virtual void endBuff() = 0;

 private:
  void move();
  void buff();
};
