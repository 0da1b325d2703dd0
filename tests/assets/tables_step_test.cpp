// The generated Data folder against the repository's plain tables, and the
// balance rules the game silently depends on (row counts, positive divisors,
// damage that never heals, boss levels that load what their boss summons).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/EncodedText.h"
#include "engine/plist.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(GD_TEST_SOURCE_DIR) / "assets";
const fs::path kRoot = GD_TEST_ASSET_ROOT;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using Row = std::vector<std::string>;

// The game's splitting rule: no trimming, empty inner fields kept, no final
// empty field after a trailing comma.
Row split(const std::string& line) {
  Row fields;
  std::string field;
  for (char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

// Data rows of a repository table, header lines skipped.
std::vector<Row> rows(const std::string& name, std::size_t headerLines) {
  std::vector<Row> out;
  std::istringstream in(readFile(kSource / "data" / name));
  std::string line;
  for (std::size_t i = 0; std::getline(in, line); ++i)
    if (i >= headerLines) out.push_back(split(line));
  return out;
}

int num(const Row& row, std::size_t column) {
  return column < row.size() ? std::atoi(row[column].c_str()) : 0;
}

struct Table {
  const char* name;
  std::size_t headerLines;
  bool encoded;
  std::size_t rows;     // 0: any number (sheet lists)
  std::size_t columns;  // the fewest columns every row needs
};

const Table kTables[] = {
    {"MonsterData.csv", 2, true, 23, 11},
    {"WeaponVulnerable.csv", 1, true, 23, 12},
    {"GateBlood.csv", 1, true, 3, 5},
    {"UpgradeWeapon.csv", 2, true, 10, 9},
    {"BuyAmmo.csv", 2, true, 10, 13},
    {"TimeWeaponData.csv", 1, true, 4, 5},
    {"WeaponUnlock.csv", 1, true, 10, 2},
    {"WeaponApplyDamge.csv", 1, true, 23, 12},
    {"Bonus.csv", 2, true, 30, 4},
    {"WeaponUpgrade.csv", 1, true, 10, 5},
    {"DamgeBoss.csv", 1, true, 6, 4},
    {"NameTextureMonster.csv", 0, false, 23, 3},
    {"NameTextureByWeapon.csv", 1, false, 10, 2},
    {"NameTextureActionPhase.csv", 0, false, 0, 1},
    {"NameTextureSelectLevel.csv", 0, false, 0, 1},
    {"NameTextureUpgarade.csv", 0, false, 0, 1},
    {"NameTextureCollection.csv", 0, false, 0, 1},
};

std::string waveName(int world, int level) {
  return "Waves/World" + std::to_string(world) + "/Level" + std::to_string(level) + ".csv";
}

TEST(TablesStep, GeneratedTablesDecodeToTheRepositoryText) {
  for (const Table& table : kTables) {
    SCOPED_TRACE(table.name);
    const std::string plain = readFile(kSource / "data" / table.name);
    ASSERT_TRUE(fs::exists(kRoot / "Data" / table.name));
    const std::string generated = readFile(kRoot / "Data" / table.name);
    if (!table.encoded) {
      EXPECT_EQ(generated, plain);
      continue;
    }
    EXPECT_NE(generated, plain);
    std::string decoded;
    EXPECT_TRUE(decodeText(generated, table.headerLines, decoded));
    EXPECT_EQ(decoded, plain);
  }
}

TEST(TablesStep, WavesAndCreditsAreCopiedWhereTheGameLooks) {
  for (int world = 0; world < 5; ++world)
    for (int level = 0; level < 6; ++level) {
      const std::string name = waveName(world, level);
      SCOPED_TRACE(name);
      ASSERT_TRUE(fs::exists(kRoot / "Data" / name));
      EXPECT_EQ(readFile(kRoot / "Data" / name), readFile(kSource / "data" / name));
    }
  EXPECT_EQ(readFile(kRoot / "1024x768 Tiny/UI/UI_About/aboutInfo.plist"),
            readFile(kSource / "credits/aboutInfo.plist"));
}

TEST(TablesData, EveryTableHasItsRowsAndColumns) {
  for (const Table& table : kTables) {
    SCOPED_TRACE(table.name);
    const auto data = rows(table.name, table.headerLines);
    if (table.rows) {
      EXPECT_EQ(data.size(), table.rows);
    }
    EXPECT_FALSE(data.empty());
    for (const Row& row : data) EXPECT_GE(row.size(), table.columns) << row.front();
  }
}

// The game divides by these: a zero would crash or show nonsense.
TEST(TablesData, DivisorsArePositive) {
  for (const Row& monster : rows("MonsterData.csv", 2)) EXPECT_GT(num(monster, 7), 0) << monster[1];
  for (const Row& ammo : rows("BuyAmmo.csv", 2))
    for (int level = 0; level < 4; ++level) EXPECT_GT(num(ammo, 3 * level + 2), 0) << ammo[0];
  const auto gate = rows("GateBlood.csv", 1);
  ASSERT_FALSE(gate.empty());
  for (int level = 0; level < 4; ++level) EXPECT_GT(num(gate[0], level + 1), 0);
}

// Damage is (power - defence) x percentage with no lower bound, so a weapon
// weaker than a defence it may hit would heal the monster.
TEST(TablesData, NoVulnerableHitHeals) {
  const auto monsters = rows("MonsterData.csv", 2);
  const auto vulnerable = rows("WeaponVulnerable.csv", 1);
  const auto percent = rows("WeaponApplyDamge.csv", 1);
  const auto weapons = rows("UpgradeWeapon.csv", 2);
  ASSERT_EQ(monsters.size(), vulnerable.size());
  ASSERT_EQ(monsters.size(), percent.size());
  for (const Row& weapon : weapons)
    for (int level = 1; level < 4; ++level)
      EXPECT_LT(num(weapon, 2 * level - 1), num(weapon, 2 * level + 1))
          << weapon[0] << " grows with upgrades";
  for (std::size_t kind = 0; kind < monsters.size(); ++kind)
    for (std::size_t weapon = 0; weapon < weapons.size(); ++weapon) {
      const int weakest = num(weapons[weapon], 1);
      EXPECT_GT(num(percent[kind], weapon + 2), 0) << monsters[kind][1];
      if (weapon == 9 || num(vulnerable[kind], weapon + 2) != 0) {  // the bomb skips the test
        EXPECT_GT(weakest, num(monsters[kind], 5)) << monsters[kind][1] << " / " << weapons[weapon][0];
      }
    }
}

TEST(TablesData, OnlyTheKnifeAndHandgunAreThereFromTheStart) {
  const auto unlock = rows("WeaponUnlock.csv", 1);
  for (std::size_t weapon = 0; weapon < unlock.size(); ++weapon)
    EXPECT_EQ(num(unlock[weapon], 1) == 1, weapon == 0 || weapon == 2) << unlock[weapon][0];
}

// The about screen reads "Line %i" entries 0..count-1 and skips unknown types.
TEST(Credits, EveryLineHasAShownTypeAndText) {
  const std::string xml = readFile(kSource / "credits/aboutInfo.plist");
  const engine::Value credits = engine::parsePlist(xml, "aboutInfo.plist");
  const std::size_t count = credits.asMap().size();
  ASSERT_GT(count, 0u);
  for (std::size_t k = 0; k < count; ++k) {
    const engine::Value& line = credits["Line " + std::to_string(k)];
    SCOPED_TRACE(k);
    EXPECT_GE(line["type"].asInt(), 1);
    EXPECT_LE(line["type"].asInt(), 4);
    EXPECT_FALSE(line["text"].asString().empty());
  }
}

struct Group {
  int wave, kind, count;
  std::size_t rates;
};

std::vector<Group> waveGroups(int world, int level) {
  std::vector<Group> groups;
  for (const Row& row : rows(waveName(world, level), 1))
    groups.push_back({num(row, 0), num(row, 3), num(row, 4), row.size() < 6 ? 0 : row.size() - 6});
  return groups;
}

TEST(WaveScripts, WellFormed) {
  for (int world = 0; world < 5; ++world)
    for (int level = 0; level < 6; ++level) {
      SCOPED_TRACE(waveName(world, level));
      const auto groups = waveGroups(world, level);
      ASSERT_FALSE(groups.empty());
      int wave = 0;
      for (const Group& g : groups) {
        // waves must run 0, 1, 2 ... in file order for the grouping rule
        EXPECT_TRUE(g.wave == wave || g.wave == wave + 1) << g.wave;
        wave = g.wave;
        EXPECT_GE(g.kind, 0);
        EXPECT_LE(g.kind, 22);
        EXPECT_GE(g.count, 1);
        EXPECT_GE(g.rates, 7u);
      }
      EXPECT_EQ(groups.front().wave, 0);
      EXPECT_LE(wave + 1, 8) << "the largest wave count the banners are drawn for";
    }
}

// A boss summons through the battle's factory, which only has the resources
// of the kinds the level's script names.
TEST(WaveScripts, BossLevelsBringTheirBossAndWhatItSummons) {
  struct Case {
    int world;
    std::vector<int> bosses;
    std::vector<int> summoned;
  };
  const Case cases[] = {
      {0, {16}, {0}}, {1, {17}, {5}}, {2, {18}, {15}}, {3, {19}, {10}}, {4, {20, 21}, {22}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    std::set<int> kinds;
    for (const Group& g : waveGroups(c.world, 5)) kinds.insert(g.kind);
    for (int boss : c.bosses) EXPECT_TRUE(kinds.count(boss)) << boss;
    for (int kind : c.summoned) EXPECT_TRUE(kinds.count(kind)) << kind;
    for (int kind : kinds)
      if (kind >= 16 && kind <= 21) {
        EXPECT_NE(std::find(c.bosses.begin(), c.bosses.end(), kind), c.bosses.end()) << kind;
      }
  }
  for (int world = 0; world < 5; ++world)
    for (int level = 0; level < 5; ++level)
      for (const Group& g : waveGroups(world, level)) EXPECT_FALSE(g.kind >= 16 && g.kind <= 21);
}

// The first level is fought with the knife and the handgun alone.
TEST(WaveScripts, FirstLevelNeedsOnlyTheStartingWeapons) {
  const auto vulnerable = rows("WeaponVulnerable.csv", 1);
  for (const Group& g : waveGroups(0, 0)) {
    ASSERT_LT(static_cast<std::size_t>(g.kind), vulnerable.size());
    EXPECT_NE(num(vulnerable[g.kind], 2), 0);
    EXPECT_NE(num(vulnerable[g.kind], 4), 0);
  }
}

}  // namespace
