#include "data/Catalogue.h"

const std::string arrGuns[kWeaponCount] = {
    "KNIFE",   "CHAINSAW", "HANDGUN", "SHOTGUN", "MACHINEGUN",
    "FIREGUN", "SHOCKGUN", "GRENADE", "DRONE",   "HYDROBOMB",
};

const std::string arrWeaponNames[kWeaponCount] = {
    "Knife",    "Saw",         "Handgun", "Shotgun",     "Machinegun",
    "FlameGun", "ElectricGun", "Grenade", "Laser Drone", "Atomic Bomb",
};

// Index 23 exists and is empty: it names no kind.
const std::string arrMonsImgCollection[kMonsterCount + 1] = {
    "ZOOMBIE_WORKER",  "ZOOMBIE_SKATEBOARD", "ZOOMBIE_HARLEY",       "GOBLIN",
    "ZOOMBIE_JAVELIN", "ZOOMBIE_CUIRASS",    "ZOOMBIE_RAMBO_HAMMER", "ZOOMBIE_MARINE",
    "ZOOMBIE_BUFF",    "ZOOMBIE_HEALER",     "ZOOMBIE_BOOMB",        "ZOOMBIE_ZERG",
    "ZOOMBIE_SLING",   "ZOOMBIE_DRACULA",    "ZOOMBIE_KITE",         "ZOOMBIE_POLICE",
    "BOSS_ORC_GAINT",  "BOSS_BIOHAZZAS",     "BOSS_NINJA",           "BOSS_AMORED",
    "BOSS_PREDATOR",   "BOSS_ULTIMATE",      "ZOOMBIE_LAVA_SWORM",   "",
};

const std::string arrWorldImages[kWorldCount] = {
    "01_graven.png", "02_silent meadow.png", "03_norther.png", "04_genera bridge.png", "05_genera city.png",
};
