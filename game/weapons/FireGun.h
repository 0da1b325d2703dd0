#pragma once
// The flame gun as it is shown on the battlefield under the finger; what it
// spits out is drawn by the battle each frame.

#include "weapons/Weapon.h"

class FireGun : public Weapon {
 public:
  static FireGun* create(int level);

 protected:
  FireGun() = default;
};
