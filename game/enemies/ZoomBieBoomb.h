#pragma once
// The kamikaze: blows up against the gate.

#include "enemies/KamikazeZombie.h"

class ZoomBieBoomb : public KamikazeZombie {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_BOOMB;

  static ZoomBieBoomb* create(Lane lane);

 private:
  friend class Monster;
  ZoomBieBoomb() : KamikazeZombie(kKind, "boom") {}
};
