#pragma once
// A thrown grenade, spinning from the moment it is made. Its flight and blast
// are the battle's.

#include "weapons/Weapon.h"

class Grenade : public Weapon {
 public:
  static Grenade* create(int level);

 protected:
  Grenade() = default;
};
