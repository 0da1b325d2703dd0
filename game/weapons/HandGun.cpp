/*
 * Gives the casing gun its handgun casing: a named picture and a tumbling sheet.
 */
#include "weapons/HandGun.h"

#include "weapons/WeaponFactory.h"

HandGun::HandGun() : CasingGun("case_machine.plist", "case_machine_00.png") {}

HandGun* HandGun::create(int level) {
  return weapons::made(new HandGun(), [level](HandGun* gun) { return gun->initGun(level, HANDGUN); });
}
