// Balance tables, wave scripts and credits: the repository keeps them as
// readable text; the game reads most tables in the encoded text form.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/EncodedText.h"
#include "step.h"

namespace {

struct TableFile {
  const char* name;
  std::size_t headerLines;
  bool encoded;
};

// Header lines stay readable in the encoded files: the game skips them unread.
constexpr TableFile kTables[] = {
    {"MonsterData.csv", 2, true},
    {"WeaponVulnerable.csv", 1, true},
    {"GateBlood.csv", 1, true},
    {"UpgradeWeapon.csv", 2, true},
    {"BuyAmmo.csv", 2, true},
    {"TimeWeaponData.csv", 1, true},
    {"WeaponUnlock.csv", 1, true},
    {"WeaponApplyDamge.csv", 1, true},
    {"Bonus.csv", 2, true},
    {"WeaponUpgrade.csv", 1, true},
    {"DamgeBoss.csv", 1, true},
    {"NameTextureMonster.csv", 0, false},
    {"NameTextureByWeapon.csv", 1, false},
    {"NameTextureActionPhase.csv", 0, false},
    {"NameTextureSelectLevel.csv", 0, false},
    {"NameTextureUpgarade.csv", 0, false},
    {"NameTextureCollection.csv", 0, false},
};

constexpr int kWorlds = 5;
constexpr int kLevelsPerWorld = 6;

// A missing source is an authoring mistake: stop the build instead of
// shipping a game that silently loads an empty table.
std::string readSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetgen tables: missing source %s\n", path.string().c_str());
    std::exit(1);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string waveFile(int world, int level) {
  return "Waves/World" + std::to_string(world) + "/Level" + std::to_string(level) + ".csv";
}

void writeTables(const assetgen::Context& ctx) {
  const auto source = ctx.source / "data";
  for (const TableFile& table : kTables) {
    std::string text = readSource(source / table.name);
    if (table.encoded) text = encodeText(text, table.headerLines);
    assetgen::writeFileIfChanged(ctx.data() / table.name, text);
  }
  // Waves are read plain, from "Data/Waves/World%i/Level%i.csv" counted from 0.
  for (int world = 0; world < kWorlds; ++world) {
    for (int level = 0; level < kLevelsPerWorld; ++level) {
      const std::string name = waveFile(world, level);
      assetgen::writeFileIfChanged(ctx.data() / name, readSource(source / name));
    }
  }
  assetgen::writeFileIfChanged(ctx.tiny("UI/UI_About") / "aboutInfo.plist",
                               readSource(ctx.source / "credits" / "aboutInfo.plist"));
}

}  // namespace

ASSETGEN_STEP(tables, "tables", 0, writeTables);
