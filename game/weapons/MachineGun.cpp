/*
 * Names the machine gun's casing file and returns null from create when initGun fails.
 */
#include "weapons/MachineGun.h"

#include "weapons/WeaponFactory.h"

MachineGun::MachineGun() : CasingGun("case_machine.plist", "") {}

MachineGun* MachineGun::create(int level) {
  return weapons::made(new MachineGun(),
                       [level](MachineGun* gun) { return gun->initGun(level, MACHINEGUN); });
}
