#pragma once
// The healer: walks to 80 % of the screen width and from there, every 2 seconds, gives the most injured
// monster 5 % of its maximum blood.

#include "enemies/Monster.h"

class ZoomBieHealer : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_HEALER;

  static ZoomBieHealer* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  // It walks only once, to its post (move()).
  void monsterMove() override {}

  // Whether it is giving blood now: from the start of "buff" to its end.
  virtual bool getIsBuff() const { return isBuff_; }
  virtual void setIsBuff(bool value) { isBuff_ = value; }

 private:
  friend class Monster;
  ZoomBieHealer() : Monster(kKind) {}
  void move();
  void buff();
  void endBuff();

  bool isBuff_ = false;
};
