#pragma once
// The shotgun as it is shown on the battlefield under the finger.

#include "weapons/CasingGun.h"

class ShotGun : public CasingGun {
 public:
  static ShotGun* create(int level);

 protected:
  ShotGun();
};
