#pragma once
// The insect: bursts against the gate.

#include "enemies/KamikazeZombie.h"

class ZoomBieZerg : public KamikazeZombie {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_ZERG;

  static ZoomBieZerg* create(Lane lane);

 private:
  friend class Monster;
  ZoomBieZerg() : KamikazeZombie(kKind, "attack") {}
};
