#pragma once
// The records of the balance tables, one per data row, with the column layout
// of each file. Fixed-size lists hold exactly the entries the queries index.

#include <array>
#include <string>
#include <vector>

#include "data/RowReader.h"

constexpr int kWeaponLevels = 4;  // upgrade levels 0..3
constexpr int kGateLevels = 4;

// "MonsterData.csv"
struct DataMonster {
  int identifier = 0;
  std::string name;
  int power = 0;
  float speed = 0.0f;
  int strength = 0;
  int defence = 0;
  int damage = 0;
  int hitPoints = 0;
  int maxCoinDrop = 0;
  int score = 0;
  int experience = 0;
  static DataMonster fromRow(RowReader& row);
};

// "WeaponVulnerable.csv": one flag per weapon from column 2 on.
struct DataWeaponVulnerable {
  int identifier = 0;
  std::string name;
  std::vector<bool> vulnerable;
  static DataWeaponVulnerable fromRow(RowReader& row);
};

// "UpgradeWeapon.csv": entry 4 repeats level 3, so asking for the level after
// the top one stays inside the list.
struct DataUpgradeWeapon {
  std::array<int, kWeaponLevels + 1> damage{};
  std::array<int, kWeaponLevels + 1> cash{};
  static DataUpgradeWeapon fromRow(RowReader& row);
};

// "BuyAmmo.csv"
struct DataAmmoWeapon {
  std::array<int, kWeaponLevels> ammoPerPurchase{};
  std::array<int, kWeaponLevels> maxAmmo{};
  std::array<int, kWeaponLevels> price{};
  static DataAmmoWeapon fromRow(RowReader& row);
};

// "TimeWeaponData.csv", in seconds.
struct DataTimeWeapon {
  float timeApplyDame = 0.0f;
  float timePendingRegenEnergy = 0.0f;
  float durationRegenEnergy = 0.0f;
  float durationDecreaseEnergy = 0.0f;
  static DataTimeWeapon fromRow(RowReader& row);
};

// "WeaponApplyDamge.csv": the percentage of each weapon's damage the kind takes.
struct DataWeaponApplyDamge {
  int identifier = 0;
  std::string name;
  std::vector<int> percentage;
  static DataWeaponApplyDamge fromRow(RowReader& row);
};

// "Bonus.csv": cash for one, two and three stars.
struct DataBonus {
  std::array<int, 3> cashForStars{};
  static DataBonus fromRow(RowReader& row);
};

// "WeaponUpgrade.csv": player levels (counted from 1) from columns 1..4;
// entry L + 1 is needed to upgrade from level L.
struct DataWeaponUpgrade {
  std::array<int, kWeaponLevels> playerLevels{};
  static DataWeaponUpgrade fromRow(RowReader& row);
};

// "DamgeBoss.csv": the base damage of each of the boss's attacks.
struct DataDamgeBoss {
  int identifier = 0;
  std::vector<int> damage;
  static DataDamgeBoss fromRow(RowReader& row);
};

// "NameTextureMonster.csv" and "NameTextureByWeapon.csv": the sprite sheets a
// monster kind or a weapon needs in battle.
struct DataNameTextureByMonster {
  std::vector<std::string> sheets;
  std::string name;
  int identifier = 0;
  static DataNameTextureByMonster fromRow(RowReader& row);
};
using DataNameTextureByWeapon = DataNameTextureByMonster;

// A sheet-name cell: a carriage return and everything after it is cut off;
// false when nothing is left.
bool cleanSheetName(std::string& cell);
