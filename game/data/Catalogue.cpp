/*
 * Turns weapon, monster and world numbers into names and file names by position, so an entry's
 * place must match its enum value.
 */
#include "data/Catalogue.h"

#include "data/MonsterKinds.h"

const std::string arrGuns[kWeaponCount] = {
    "KNIFE",   "CHAINSAW", "HANDGUN", "SHOTGUN", "MACHINEGUN",
    "FIREGUN", "SHOCKGUN", "GRENADE", "DRONE",   "HYDROBOMB",
};

const std::string arrWeaponNames[kWeaponCount] = {
    "Knife",    "Saw",         "Handgun", "Shotgun",     "Machinegun",
    "FlameGun", "ElectricGun", "Grenade", "Laser Drone", "Atomic Bomb",
};

// Index 23 exists and is empty: it names no kind.
const std::array<std::string, kMonsterCount + 1> arrMonsImgCollection = [] {
  std::array<std::string, kMonsterCount + 1> names;
  // Filed by info.kind, so the records may stand in any order; a kind without a record keeps an
  // empty name.
  for (const MonsterKindInfo& info : kMonsterKinds) names[info.kind] = info.collectionName;
  return names;
}();

const std::string arrWorldImages[kWorldCount] = {
    "01_graven.png", "02_silent meadow.png", "03_norther.png", "04_genera bridge.png", "05_genera city.png",
};
