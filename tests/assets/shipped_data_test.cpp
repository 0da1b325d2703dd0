// The shipped tables and wave scripts, read the way the game reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/SearchPaths.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/MonsterKinds.h"
#include "data/TableFile.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

class ShippedData : public ::testing::Test {
 protected:
  // The root and search paths are set before a test body first calls
  // DataWareHouse::shareInstance(), and the store is opened in a temporary folder so that saved
  // data from elsewhere plays no part.
  void SetUp() override {
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
    engine::KeyValueStore::instance().open(storeDir_.string());
  }
  std::vector<std::string> complaints() const { return log_.messages(engine::LogLevel::Debug, "data"); }
  void TearDown() override {
    // Both data singletons are destroyed while the store is still open, and the next test starts
    // with new ones.
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
  }
  // GoogleTest calls TearDown before destroying the fixture's members, so the store is closed
  // before this folder object goes away.
  testsupport::TempDir storeDir_{"gd-shipped"};
  testsupport::LogCapture log_;
};

TEST_F(ShippedData, EveryTableHasItsRows) {
  ASSERT_EQ(buildSearchPaths().size(), 33u);
  for (const TableFormat& format : kTableFormats) {
    const std::size_t rows = TableFile::read(format).rowCount();
    // A format with rows set to 0 has no fixed count, so its table only has to be non-empty.
    if (format.rows) {
      EXPECT_EQ(rows, format.rows) << format.name;
    } else {
      EXPECT_GT(rows, 0u) << format.name;
    }
  }

  auto& data = *DataWareHouse::shareInstance();
  for (int kind = 0; kind < kMonsterCount; ++kind) EXPECT_GT(data.getHPMonster(kind), 0) << kind;
  for (int weapon = 0; weapon < kWeaponCount; ++weapon)
    EXPECT_GT(data.getDamgeUpgradeWeapon(weapon, 4), 0) << weapon;
  for (int boss = 0; boss < kBossCount; ++boss) {
    // One positive value among the three is enough: damages of 0, 0 and 30 would pass, while three
    // zeros would fail.
    EXPECT_GT(std::max({data.getDamgeBoss(boss, 0), data.getDamgeBoss(boss, 1), data.getDamgeBoss(boss, 2)}),
              0)
        << boss;
  }
  for (int row = 0; row < 4; ++row) EXPECT_GT(data.getTimeApplyDame(row), 0.0f) << row;
  EXPECT_GT(data.getBonusAtLevel(4, 5, 3), 0);
  EXPECT_GT(data.getGateBlood(3), data.getGateBlood(0));
  EXPECT_FALSE(data.getNameTextureActionPhase().empty());
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
}

TEST_F(ShippedData, EveryLevelHasAWaveScript) {
  auto& data = *DataWareHouse::shareInstance();
  for (int world = 0; world < kWorldCount; ++world) {
    for (int level = 0; level < kLevelsPerWorld; ++level) {
      // The getters below take no world or level, so they must follow this call to describe the
      // script just loaded.
      data.loadDataWave(world, level);
      EXPECT_GE(data.getTotalWave(), 1) << world << "/" << level;
      EXPECT_GT(data.getMaxScoreLevel(), 0.0f) << world << "/" << level;
      const auto kinds = data.getListAllTypeMonsterInLevel();
      const bool hasBoss =
          std::any_of(kinds.begin(), kinds.end(), [](TypeOfMonster k) { return monsterKindInfo(k).boss; });
      // Comparing the two booleans checks both directions: a boss in an earlier level fails, and
      // so does a last level without one.
      EXPECT_EQ(hasBoss, level == kLevelsPerWorld - 1) << "boss in world " << world << " level " << level;
    }
  }
  EXPECT_EQ(complaints(), std::vector<std::string>{});
  EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
}

}  // namespace
