#pragma once
// The riot policeman: carries a shield that breaks at the first hit that
// finds it below half blood; its attack timer runs on a child node, so hits
// do not delay the next strike.

#include "enemies/Monster.h"

class ZoomBiePolice : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_POLICE;

  static ZoomBiePolice* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  void getHit() override;
  void afterGetHit(engine::Armature* armature, engine::MovementEventType type,
                   const std::string& id) override;
  void monsterMove() override;

  bool hasShield() const { return shield_; }

 private:
  friend class Monster;
  ZoomBiePolice() : Monster(kKind) {}
  void Attack();
  void enableReadyAttack();
  bool belowHalfBlood() const { return getBlood() < getMaxBlood() / 2; }

  bool shield_ = true;
};
