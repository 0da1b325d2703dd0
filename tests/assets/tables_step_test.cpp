// The generated Data folder against the repository's plain tables, and the
// balance rules the game silently depends on (row counts, positive divisors,
// damage that never heals, boss levels that load what their boss summons).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/EncodedText.h"
#include "data/MonsterKinds.h"
#include "data/TableFormats.h"
#include "engine/plist.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(GD_TEST_SOURCE_DIR) / "assets";
const fs::path kTablesRoot = GD_TEST_ASSET_ROOT;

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

std::vector<Row> rows(const TableFormat& table) { return rows(std::string(table.name), table.headerLines); }

// A wave script's path under the repository's data folder.
std::string waveName(int world, int level) {
  return fs::path(waveScriptName(world, level)).lexically_relative("Data").string();
}

int num(const Row& row, std::size_t column) {
  return column < row.size() ? std::atoi(row[column].c_str()) : 0;
}

TEST(TablesStep, GeneratedTablesDecodeToTheRepositoryText) {
  for (const TableFormat& table : kTableFormats) {
    const std::string name(table.name);
    SCOPED_TRACE(name);
    const std::string plain = readFile(kSource / "data" / name);
    ASSERT_TRUE(fs::exists(kTablesRoot / "Data" / name));
    const std::string generated = readFile(kTablesRoot / "Data" / name);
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
  for (int world = 0; world < kWorldCount; ++world)
    for (int level = 0; level < kLevelsPerWorld; ++level) {
      const std::string name = waveName(world, level);
      SCOPED_TRACE(name);
      ASSERT_TRUE(fs::exists(kTablesRoot / "Data" / name));
      EXPECT_EQ(readFile(kTablesRoot / "Data" / name), readFile(kSource / "data" / name));
    }
  EXPECT_EQ(readFile(kTablesRoot / "1024x768 Tiny/UI/UI_About/aboutInfo.plist"),
            readFile(kSource / "credits/aboutInfo.plist"));
}

struct GeneratorRun {
  int status;
  std::string output;
};

// The tables step alone, from a copy of the repository's tables with one file
// replaced by `text` (nothing replaced when `file` is empty).
GeneratorRun runTablesStep(const std::string& file, const std::string& text) {
  const testsupport::TempDir dir("gd-tables-step");
  fs::create_directories(dir / "source");
  fs::copy(kSource / "data", dir / "source/data", fs::copy_options::recursive);
  fs::copy(kSource / "credits", dir / "source/credits", fs::copy_options::recursive);
  if (!file.empty()) std::ofstream(dir / "source/data" / file, std::ios::binary) << text;
  const std::string command = std::string("'") + GD_ASSETGEN_EXE + "' --only tables --source '" +
                              (dir / "source").string() + "' --out '" + (dir / "out").string() + "' 2>&1";
  GeneratorRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// A table short of rows or fields would only show in the game, as zeros.
TEST(TablesStep, TheGeneratorRefusesASourceTableShortOfItsFormat) {
  const std::string monsters = readFile(kSource / "data/MonsterData.csv");
  const std::string withoutLastRow = monsters.substr(0, monsters.rfind('\n', monsters.size() - 2) + 1);
  const std::string wave = readFile(kSource / "data" / waveName(2, 3));
  const struct {
    std::string file, text, complaint;
  } cases[] = {
      {"MonsterData.csv", withoutLastRow, "MonsterData.csv has 22 rows, 23 needed"},
      {"MonsterData.csv", monsters + "23,Extra,1,1\n", "MonsterData.csv line 26 has 4 fields, 11 needed"},
      {waveName(2, 3), wave + "9,0,1.0,0,1,1.0,14\n", "Level3.csv line"},
      {"BuyAmmo.csv", "h\nh\n", "BuyAmmo.csv has 0 rows, 10 needed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.complaint);
    const GeneratorRun run = runTablesStep(c.file, c.text);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.complaint), std::string::npos) << run.output;
  }
  const GeneratorRun whole = runTablesStep("", "");
  EXPECT_EQ(whole.status, 0) << whole.output;
}

TEST(TablesData, EveryTableHasItsRowsAndColumns) {
  for (const TableFormat& table : kTableFormats) {
    const std::string name(table.name);
    SCOPED_TRACE(name);
    const auto data = rows(name, table.headerLines);
    if (table.rows) {
      EXPECT_EQ(data.size(), table.rows);
    }
    EXPECT_FALSE(data.empty());
    for (const Row& row : data) EXPECT_GE(row.size(), table.columns) << row.front();
  }
}

// The game divides by these: a zero would crash or show nonsense.
TEST(TablesData, DivisorsArePositive) {
  for (const Row& monster : rows(table_formats::kMonsterData)) EXPECT_GT(num(monster, 7), 0) << monster[1];
  for (const Row& ammo : rows(table_formats::kBuyAmmo))
    for (int level = 0; level < 4; ++level) EXPECT_GT(num(ammo, 3 * level + 2), 0) << ammo[0];
  const auto gate = rows(table_formats::kGateBlood);
  ASSERT_FALSE(gate.empty());
  for (int level = 0; level < 4; ++level) EXPECT_GT(num(gate[0], level + 1), 0);
}

// Damage is (power - defence) x percentage with no lower bound, so a weapon
// weaker than a defence it may hit would heal the monster.
TEST(TablesData, NoVulnerableHitHeals) {
  const auto monsters = rows(table_formats::kMonsterData);
  const auto vulnerable = rows(table_formats::kWeaponVulnerable);
  const auto percent = rows(table_formats::kWeaponApplyDamge);
  const auto weapons = rows(table_formats::kUpgradeWeapon);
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
  const auto unlock = rows(table_formats::kWeaponUnlock);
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

bool isBoss(int kind) { return kind >= 0 && kind < kMonsterCount && kMonsterKinds[kind].boss; }

std::vector<Group> waveGroups(int world, int level) {
  std::vector<Group> groups;
  for (const Row& row : rows(waveName(world, level), table_formats::kWaveScript.headerLines))
    groups.push_back({num(row, 0), num(row, 3), num(row, 4), row.size() < 6 ? 0 : row.size() - 6});
  return groups;
}

TEST(WaveScripts, WellFormed) {
  for (int world = 0; world < kWorldCount; ++world)
    for (int level = 0; level < kLevelsPerWorld; ++level) {
      SCOPED_TRACE(waveName(world, level));
      const auto groups = waveGroups(world, level);
      ASSERT_FALSE(groups.empty());
      int wave = 0;
      for (const Group& g : groups) {
        // waves must run 0, 1, 2 ... in file order for the grouping rule
        EXPECT_TRUE(g.wave == wave || g.wave == wave + 1) << g.wave;
        wave = g.wave;
        EXPECT_GE(g.kind, 0);
        EXPECT_LT(g.kind, kMonsterCount);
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
      {0, {BOSS_ORC_GAINT}, {ZOOMBIE_WORKER}},
      {1, {BOSS_BIOHAZZAS}, {ZOOMBIE_CUIRASS}},
      {2, {BOSS_NINJA}, {ZOOMBIE_POLICE}},
      {3, {BOSS_AMORED}, {ZOOMBIE_BOOMB}},
      {4, {BOSS_PREDATOR, BOSS_ULTIMATE}, {ZOOMBIE_LAVA_SWORM}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    std::set<int> kinds;
    for (const Group& g : waveGroups(c.world, kLevelsPerWorld - 1)) kinds.insert(g.kind);
    for (int boss : c.bosses) EXPECT_TRUE(kinds.count(boss)) << boss;
    for (int kind : c.summoned) EXPECT_TRUE(kinds.count(kind)) << kind;
    for (int kind : kinds)
      if (isBoss(kind)) {
        EXPECT_NE(std::find(c.bosses.begin(), c.bosses.end(), kind), c.bosses.end()) << kind;
      }
  }
  for (int world = 0; world < kWorldCount; ++world)
    for (int level = 0; level < kLevelsPerWorld - 1; ++level)
      for (const Group& g : waveGroups(world, level)) EXPECT_FALSE(isBoss(g.kind));
}

// The first level is fought with the knife and the handgun alone.
TEST(WaveScripts, FirstLevelNeedsOnlyTheStartingWeapons) {
  const auto vulnerable = rows(table_formats::kWeaponVulnerable);
  for (const Group& g : waveGroups(0, 0)) {
    ASSERT_LT(static_cast<std::size_t>(g.kind), vulnerable.size());
    EXPECT_NE(num(vulnerable[g.kind], 2), 0);
    EXPECT_NE(num(vulnerable[g.kind], 4), 0);
  }
}

}  // namespace
