#pragma once
// The handgun as it is shown on the battlefield under the finger.

#include "weapons/CasingGun.h"

class HandGun : public CasingGun {
 public:
  static HandGun* create(int level);

 protected:
  HandGun();
};
