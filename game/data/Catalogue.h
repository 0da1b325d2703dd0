#pragma once
// The small enumerations every subsystem shares. Their values are stored in
// the player's progress, index the table files and appear in asset names, so
// they never change.

#include <array>
#include <string>

enum TypeOfWeapons {
  KNIFE = 0,
  CHAINSAW = 1,
  HANDGUN = 2,
  SHOTGUN = 3,
  MACHINEGUN = 4,
  FIREGUN = 5,
  SHOCKGUN = 6,
  GRENADE = 7,
  DRONE = 8,
  HYDROBOMB = 9,
};
constexpr int kWeaponCount = 10;

enum TypeOfMonster {
  ZOOMBIE_WORKER = 0,
  ZOOMBIE_SKATEBOARD = 1,
  ZOOMBIE_HARLEY = 2,
  GOBLIN = 3,
  ZOOMBIE_JAVELIN = 4,
  ZOOMBIE_CUIRASS = 5,
  ZOOMBIE_RAMBO_HAMMER = 6,
  ZOOMBIE_MARINE = 7,
  ZOOMBIE_BUFF = 8,
  ZOOMBIE_HEALER = 9,
  ZOOMBIE_BOOMB = 10,
  ZOOMBIE_ZERG = 11,
  ZOOMBIE_SLING = 12,
  ZOOMBIE_DRACULA = 13,
  ZOOMBIE_KITE = 14,
  ZOOMBIE_POLICE = 15,
  BOSS_ORC_GAINT = 16,
  BOSS_BIOHAZZAS = 17,
  BOSS_NINJA = 18,
  BOSS_AMORED = 19,
  BOSS_PREDATOR = 20,
  BOSS_ULTIMATE = 21,
  ZOOMBIE_LAVA_SWORM = 22,
};
constexpr int kMonsterCount = 23;
constexpr int kBossCount = 6;

enum TypeOfItem {
  ITEM_AMMO_HANDGUN = 0,
  ITEM_AMMO_SHOTGUN = 1,
  ITEM_AMMO_MACHINEGUN = 2,
  ITEM_AMMO_FIREGUN = 3,
  ITEM_AMMO_SHOCKGUN = 4,
  ITEM_GATE_BLOOD = 5,
  ITEM_CASH = 6,
};
constexpr int kItemCount = 7;

enum Lane {
  LANE_0 = 0,
  LANE_1 = 1,
  LANE_2 = 2,
  LANE_3 = 3,
};
constexpr int kLaneCount = 4;

enum StatusButton {
  STATUS_NORMAL = 0,
  STATUS_SELECTED = 1,
  STATUS_DISABLED = 2,
};

constexpr int kWorldCount = 5;
constexpr int kLevelsPerWorld = 6;

// The four name tables, filled before anything else runs and never changed.
extern const std::string arrGuns[kWeaponCount];
extern const std::string arrWeaponNames[kWeaponCount];
// The monster picture stems come from the kinds' records (data/MonsterKinds.h).
extern const std::array<std::string, kMonsterCount + 1> arrMonsImgCollection;
extern const std::string arrWorldImages[kWorldCount];
