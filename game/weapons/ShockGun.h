#pragma once
// The electric gun as it is shown on the battlefield under the finger; what it
// spits out is drawn by the battle each frame.

#include "weapons/Weapon.h"

class ShockGun : public Weapon {
 public:
  static ShockGun* create(int level);

 protected:
  ShockGun() = default;
};
