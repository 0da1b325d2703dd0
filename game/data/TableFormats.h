#pragma once
// The layout of every table file: its name, the header lines before the
// data, whether the data lines are encoded, how many rows the game indexes
// and the fewest fields a row needs. The game reads the files by these
// definitions, the asset generator writes them by the same ones and the tests
// check both against them. Header-only, so the generator needs no game
// library.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/Catalogue.h"

struct TableFormat {
  std::string_view name;
  std::size_t headerLines;
  bool encoded;         // header lines stay readable; only data lines are encoded
  std::size_t rows;     // rows the game indexes; 0 for a list of any length
  std::size_t columns;  // the fewest fields every data row has
};

namespace table_formats {

inline constexpr TableFormat kMonsterData = {"MonsterData.csv", 2, true, kMonsterCount, 11};
inline constexpr TableFormat kWeaponVulnerable = {"WeaponVulnerable.csv", 1, true, kMonsterCount, 12};
// Three lines (blood, repair price, restore price), one column per gate level.
inline constexpr TableFormat kGateBlood = {"GateBlood.csv", 1, true, 3, 5};
inline constexpr TableFormat kUpgradeWeapon = {"UpgradeWeapon.csv", 2, true, kWeaponCount, 9};
inline constexpr TableFormat kBuyAmmo = {"BuyAmmo.csv", 2, true, kWeaponCount, 13};
inline constexpr TableFormat kTimeWeaponData = {"TimeWeaponData.csv", 1, true, 4, 5};
inline constexpr TableFormat kWeaponUnlock = {"WeaponUnlock.csv", 1, true, kWeaponCount, 2};
inline constexpr TableFormat kWeaponApplyDamge = {"WeaponApplyDamge.csv", 1, true, kMonsterCount, 12};
inline constexpr TableFormat kBonus = {"Bonus.csv", 2, true, kWorldCount* kLevelsPerWorld, 4};
inline constexpr TableFormat kWeaponUpgrade = {"WeaponUpgrade.csv", 1, true, kWeaponCount, 5};
inline constexpr TableFormat kDamgeBoss = {"DamgeBoss.csv", 1, true, kBossCount, 4};
inline constexpr TableFormat kNameTextureMonster = {"NameTextureMonster.csv", 0, false, kMonsterCount, 3};
inline constexpr TableFormat kNameTextureByWeapon = {"NameTextureByWeapon.csv", 1, false, kWeaponCount, 2};
inline constexpr TableFormat kNameTextureActionPhase = {"NameTextureActionPhase.csv", 0, false, 0, 1};
inline constexpr TableFormat kNameTextureSelectLevel = {"NameTextureSelectLevel.csv", 0, false, 0, 1};
inline constexpr TableFormat kNameTextureUpgrade = {"NameTextureUpgarade.csv", 0, false, 0, 1};
inline constexpr TableFormat kNameTextureCollection = {"NameTextureCollection.csv", 0, false, 0, 1};

// A level's wave script; `name` is the pattern waveScriptName fills. Six
// group fields, then one drop rate per item kind.
inline constexpr TableFormat kWaveScript = {"Data/Waves/World%i/Level%i.csv", 1, false, 0,
                                            6 + static_cast<std::size_t>(kItemCount)};

}  // namespace table_formats

// Every table file under "Data", in the order the game loads them.
inline constexpr std::array<TableFormat, 17> kTableFormats = {
    table_formats::kMonsterData,
    table_formats::kWeaponVulnerable,
    table_formats::kGateBlood,
    table_formats::kUpgradeWeapon,
    table_formats::kBuyAmmo,
    table_formats::kTimeWeaponData,
    table_formats::kWeaponUnlock,
    table_formats::kWeaponApplyDamge,
    table_formats::kBonus,
    table_formats::kWeaponUpgrade,
    table_formats::kDamgeBoss,
    table_formats::kNameTextureMonster,
    table_formats::kNameTextureByWeapon,
    table_formats::kNameTextureActionPhase,
    table_formats::kNameTextureSelectLevel,
    table_formats::kNameTextureUpgrade,
    table_formats::kNameTextureCollection,
};

// The format of the table file called `name`, or null for a name that is
// not one.
constexpr const TableFormat* tableFormatNamed(std::string_view name) {
  for (const TableFormat& format : kTableFormats)
    if (format.name == name) return &format;
  return nullptr;
}

// "Data/Waves/World%i/Level%i.csv" under the asset root, world and level
// counted from 0.
inline std::string waveScriptName(int world, int level) {
  return "Data/Waves/World" + std::to_string(world) + "/Level" + std::to_string(level) + ".csv";
}
