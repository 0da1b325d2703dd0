// The shipped tables and wave scripts, read the way the game reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/SearchPaths.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/MonsterKinds.h"
#include "data/MonsterRatings.h"
#include "data/TableFile.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Gives each test its own store directory and log capture, with the engine pointed at the
// generated assets before any table is read.
class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
    engine::KeyValueStore::instance().open(storeDir_.string());
  }
  // Tests compare the whole list with an empty one, so a single captured message fails them and
  // its text appears in the failure.
  std::vector<std::string> complaints() const { return log_.messages(engine::LogLevel::Debug, "data"); }
  void TearDown() override {
    // The shared instances would outlive the test, and the next one would start with the wave data
    // loaded here.
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
  }
  // Members are built before SetUp and destroyed after TearDown, so the directory exists for as
  // long as the store is open.
  testsupport::TempDir storeDir_{"gd-shipped"};
  testsupport::LogCapture log_;
};

TEST_F(ShippedData, EveryTableHasItsRows) {
  // Stops the test at once, since a different path list could make the reads below fail for
  // reasons unrelated to the tables.
  ASSERT_EQ(buildSearchPaths().size(), 33u);
  for (const TableFormat& format : kTableFormats) {
    const std::size_t rows = TableFile::read(format).rowCount();
    // A format with a row count of zero sets no exact number, so its table only has to be
    // non-empty.
    if (format.rows) {
      EXPECT_EQ(rows, format.rows) << format.name;
    } else {
      EXPECT_GT(rows, 0u) << format.name;
    }
  }

  // Row counts alone would pass a table full of zeros, so sample figures are also read through the
  // getters the game uses.
  auto& data = *DataWareHouse::shareInstance();
  for (int kind = 0; kind < kMonsterCount; ++kind) EXPECT_GT(data.getHPMonster(kind), 0) << kind;
  for (int weapon = 0; weapon < kWeaponCount; ++weapon)
    EXPECT_GT(data.getDamgeUpgradeWeapon(weapon, 4), 0) << weapon;
  for (int boss = 0; boss < kBossCount; ++boss) {
    // A boss may have zero for some of its three damage figures, but the largest must be positive.
    EXPECT_GT(std::max({data.getDamgeBoss(boss, 0), data.getDamgeBoss(boss, 1), data.getDamgeBoss(boss, 2)}),
              0)
        << boss;
  }
  for (int row = 0; row < 4; ++row) EXPECT_GT(data.getTimeApplyDame(row), 0.0f) << row;
  EXPECT_GT(data.getBonusAtLevel(4, 5, 3), 0);
  EXPECT_GT(data.getGateBlood(3), data.getGateBlood(0));
  EXPECT_FALSE(data.getNameTextureActionPhase().empty());
  // Checked after all the reads above, so a message logged by any of them is caught.
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
}

TEST_F(ShippedData, EveryLevelHasAWaveScript) {
  auto& data = *DataWareHouse::shareInstance();
  for (int world = 0; world < kWorldCount; ++world) {
    for (int level = 0; level < kLevelsPerWorld; ++level) {
      // The getters below take no world or level, so the script must be loaded first for them to
      // describe this one.
      data.loadDataWave(world, level);
      EXPECT_GE(data.getTotalWave(), 1) << world << "/" << level;
      EXPECT_GT(data.getMaxScoreLevel(), 0.0f) << world << "/" << level;
      const auto kinds = data.getListAllTypeMonsterInLevel();
      const bool hasBoss =
          std::any_of(kinds.begin(), kinds.end(), [](TypeOfMonster k) { return monsterKindInfo(k).boss; });
      // Equality checks both directions: a last level without a boss fails, and so does an earlier
      // level with one.
      EXPECT_EQ(hasBoss, level == kLevelsPerWorld - 1) << "boss in world " << world << " level " << level;
    }
  }
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST_F(ShippedData, TheBoardsRatingsFollowEachKindsRealFiguresAndTellTheFirstKindsApart) {
  const DataWareHouse& data = *DataWareHouse::shareInstance();
  for (int a = 0; a < kMonsterCount; ++a) {
    const MonsterRatings ra = monsterRatings(a);
    SCOPED_TRACE(data.getNameMonster(a));
    // Holds both ways: a kind that does damage must show at least one pip, and one that does none
    // must show zero.
    EXPECT_EQ(ra.power == 0, data.getDameMonster(a) <= 0)
        << "no pip of power only for a kind that never strikes";
    for (int value : {ra.power, ra.speed, ra.strength}) {
      EXPECT_GE(value, 0);
      EXPECT_LE(value, 6);
    }
    // Speed and strength start at one pip, unlike power, which may be zero.
    EXPECT_GE(ra.speed, 1);
    EXPECT_GE(ra.strength, 1);
    // More damage, blood or pace never shows fewer pips.
    for (int b = 0; b < kMonsterCount; ++b) {
      const MonsterRatings rb = monsterRatings(b);
      // Both orders of a pair come up in the loops, so testing one direction is enough. Damages of
      // 10 and 20 may both show 2 pips, but 3 for the weaker and 2 for the stronger fails. Equal
      // figures are not compared.
      if (data.getDameMonster(a) < data.getDameMonster(b)) {
        EXPECT_LE(ra.power, rb.power) << b;
      }
      if (data.getHPMonster(a) < data.getHPMonster(b)) {
        EXPECT_LE(ra.strength, rb.strength) << b;
      }
      if (data.getSpeedMonster(a) < data.getSpeedMonster(b)) {
        EXPECT_LE(ra.speed, rb.speed) << b;
      }
    }
  }
  // The worker and the skater, met first, differ where their figures do
  // (the skater has more blood and walks faster), and the bosses top the rows.
  const MonsterRatings worker = monsterRatings(ZOOMBIE_WORKER), skater = monsterRatings(ZOOMBIE_SKATEBOARD);
  // Strict, because the loop above accepts ties and would pass ratings that gave these two kinds
  // the same pips.
  EXPECT_LT(worker.speed, skater.speed);
  EXPECT_LT(worker.strength, skater.strength);
  // Pins the ends of the scale, which the range check alone would not show to be reached.
  EXPECT_EQ(monsterRatings(GOBLIN).power, 0);
  EXPECT_EQ(monsterRatings(BOSS_ULTIMATE).strength, 6);
  // Some kinds shrug off some weapons, so the "hurt by" row lights less than all ten.
  int immune = 0;
  // Counts the kinds whose list of effective weapons is shorter than the full set; one such kind
  // is enough to pass.
  for (int kind = 0; kind < kMonsterCount; ++kind)
    immune += static_cast<int>(data.getLsWeaponVulMons(kind).size()) < kWeaponCount;
  EXPECT_GT(immune, 0);
}

}  // namespace
