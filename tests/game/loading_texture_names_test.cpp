/*
 * Checks the list of texture names to be loaded ahead of a battle. The list opens with the common
 * textures, the monster kinds of the loaded level follow directly, unlocked weapons add theirs,
 * and the map, column and gate pictures close it. The fixture loads one wave from the shipped
 * tables, and the tests then change the user data and build the list again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/SearchPaths.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "screens/LoadingTextureNames.h"
#include "support/temp_dir.h"

namespace {

// The shipped tables and waves, and a fresh progress store.
class BattleTextures : public ::testing::Test {
 protected:
  // The asset root and search paths come before the first shareInstance(), because the data files
  // are found through them. Loading wave 0, 0 gives the level its monster kinds, without which the
  // order test would have nothing to compare.
  void SetUp() override {
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
    engine::KeyValueStore::instance().open(store_.string());
    DataWareHouse::shareInstance()->loadDataWave(0, 0);
  }
  void TearDown() override {
    // Both singletons go before the store is closed, so that the next test starts with new ones on
    // its own store.
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
  }
  static bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  testsupport::TempDir store_{"gd-loading"};
};

}  // namespace

TEST_F(BattleTextures, WeaponsAddTheirSheetsAndLevelPictures) {
  struct Case {
    TypeOfWeapons weapon;
    int level;
    const char* present;  // "" for none
    const char* absent;
  };
  // The two naming styles count differently. Chainsaw level 2 gives "chainsaw_lv3.png", counted
  // from one, while shotgun level 1 gives "SHOTGUN_INGAME1_PLIST.png", counted from zero.
  const Case cases[] = {
      {CHAINSAW, 2, "chainsaw_lv3.png", "chainsaw_lv1.png"},
      {GRENADE, 0, "granade_lv1.png", "granade_lv2.png"},
      {SHOTGUN, 1, "SHOTGUN_INGAME1_PLIST.png", "SHOTGUN_INGAME0_PLIST.png"},
      {HYDROBOMB, 0, "", "HYDROBOMB_INGAME0_PLIST.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    auto* user = DataUser::shareInstance();
    user->setWeaponUnlocked(c.weapon, true);
    user->setCurrentWeaponLevel(c.weapon, c.level);
    const auto names = textureNamesForMainGame();
    if (*c.present) {
      EXPECT_TRUE(has(names, c.present)) << c.present;
    }
    EXPECT_FALSE(has(names, c.absent)) << c.absent;
    for (const auto& name : DataWareHouse::shareInstance()->getNameTextureByWeapon(c.weapon))
      EXPECT_TRUE(has(names, name)) << name;
    // Locking the weapon again also keeps it out of the next case's list.
    user->setWeaponUnlocked(c.weapon, false);
    EXPECT_FALSE(has(textureNamesForMainGame(), c.present)) << "locked weapons bring nothing";
  }
}

TEST_F(BattleTextures, ListStartsWithTheCommonTexturesAndEndsWithTheWorldAndGate) {
  struct Case {
    int storedWorld, gateLevel;
    const char *map, *column, *gate;
  };
  for (Case c : {Case{1, 0, "mapBatchNode_2.png", "columnBatchNode_2.png", "gateWorld2Lv1BatchNode.png"},
                 Case{4, 3, "mapBatchNode_5.png", "columnBatchNode_5.png", "gateWorld5Lv4BatchNode.png"}}) {
    engine::KeyValueStore::instance().setInteger("CurrentWorld", c.storedWorld);
    DataUser::shareInstance()->setCurGateBoodLevel(c.gateLevel);
    const auto names = textureNamesForMainGame();
    const auto common = DataWareHouse::shareInstance()->getNameTextureActionPhase();
    // Guards the three look-ups from the end below, which would wrap around on a list shorter than
    // three.
    ASSERT_GE(names.size(), common.size() + 3);
    EXPECT_TRUE(std::equal(common.begin(), common.end(), names.begin()));
    EXPECT_EQ(names[names.size() - 3], c.map);
    EXPECT_EQ(names[names.size() - 2], c.column);
    EXPECT_EQ(names.back(), c.gate);
  }
}

TEST_F(BattleTextures, MonsterKindsOfTheLevelBringTheirTexturesInTheLevelsOrder) {
  auto* data = DataWareHouse::shareInstance();
  const auto kinds = data->getListAllTypeMonsterInLevel();
  ASSERT_FALSE(kinds.empty());
  const auto names = textureNamesForMainGame();
  // The comparison starts right after the common block, so nothing may come between it and the
  // first kind's textures.
  auto at = names.begin() + static_cast<long>(data->getNameTextureActionPhase().size());
  for (TypeOfMonster kind : kinds)
    for (const auto& name : data->getNameTextureByMonster(kind)) {
      ASSERT_NE(at, names.end());
      // The position moves on for each expected name, so a texture shared by two kinds has to
      // appear once for each of them.
      EXPECT_EQ(*at++, name);
    }
}
