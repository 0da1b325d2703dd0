#pragma once
// The speed buffer: walks to 80 % of the screen width and from there, every 2 seconds, speeds up the rearmost
// walker that has no speed buff yet.

#include "enemies/Monster.h"

class ZoomBieBuff : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_BUFF;

  static ZoomBieBuff* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  // It walks only once, to its post (move()).
  void monsterMove() override {}

 private:
  friend class Monster;
  ZoomBieBuff() : Monster(kKind) {}
  void move();
  void buff();
  void endBuff();
};
