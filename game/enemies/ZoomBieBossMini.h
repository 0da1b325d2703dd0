#pragma once
// The lava swarm creature: from its first attack on, every frame event of its
// movements strikes the gate, and so does the end of each attack.

#include "enemies/Monster.h"

class ZoomBieBossMini : public Monster {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_LAVA_SWORM;

  static ZoomBieBossMini* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;
  // "get_hit" once, whatever the element, while the walk goes on.
  void getHit() override;
  void monsterMove() override;

 private:
  friend class Monster;
  ZoomBieBossMini() : Monster(kKind) {}
  void attack();
};
