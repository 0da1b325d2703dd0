/*
 * Names the shotgun's casing file and picture and returns null from create when initGun fails.
 */
#include "weapons/ShotGun.h"

#include "weapons/WeaponFactory.h"

ShotGun::ShotGun() : CasingGun("cartouche_shortgun.plist", "cartouche_shortgun_00.png") {}

ShotGun* ShotGun::create(int level) {
  return weapons::made(new ShotGun(), [level](ShotGun* gun) { return gun->initGun(level, SHOTGUN); });
}
