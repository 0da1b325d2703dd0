#pragma once
// The machine gun as it is shown on the battlefield under the finger.

#include "weapons/CasingGun.h"

class MachineGun : public CasingGun {
 public:
  static MachineGun* create(int level);

 protected:
  MachineGun();
};
