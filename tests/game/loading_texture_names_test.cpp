/*
 * Checks the texture names that textureNamesForMainGame collects for a battle, both their presence
 * and their order. The common textures come first, the level's monster kinds follow directly, and
 * the map, column and gate close the list. The result depends on the unlocked weapons and gate
 * level in DataUser, the world in the store and the wave loaded in DataWareHouse. Each test
 * therefore changes one of these and asks for the list again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
  // The asset root, search paths and store have to be set before the data singletons are used.
  // Loading level 0 of world 0 gives the list its monster kinds.
  void SetUp() override {
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
    engine::KeyValueStore::instance().open(store_.string());
    DataWareHouse::shareInstance()->loadDataWave(0, 0);
  }
  // The singletons go while the store is still open, and the next test gets new ones.
  void TearDown() override {
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
  }
  static bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  // As a member it outlives TearDown, so the store is closed before its directory goes.
  testsupport::TempDir store_{"gd-loading"};
};

}  // namespace

// Level pictures count from 1 and in-game sheets from 0: a chainsaw at level 2 brings
// chainsaw_lv3.png, while a shotgun at level 1 brings SHOTGUN_INGAME1_PLIST.png.
TEST_F(BattleTextures, WeaponsAddTheirSheetsAndLevelPictures) {
  struct Case {
    TypeOfWeapons weapon;
    int level;
    const char* present;  // "" for none
    const char* absent;
  };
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
    // Locking the weapon again proves that its picture goes, and keeps it out of the next case.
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
    // Guards the checks below: a shorter list would let std::equal read past its end or make the
    // index size() - 3 wrap around.
    ASSERT_GE(names.size(), common.size() + 3);
    EXPECT_TRUE(std::equal(common.begin(), common.end(), names.begin()));
    EXPECT_EQ(names[names.size() - 3], c.map);
    EXPECT_EQ(names[names.size() - 2], c.column);
    EXPECT_EQ(names.back(), c.gate);
  }
}

// Walks the list with one iterator, so any other name between two kinds fails. Names are not
// merged across kinds: a texture used by two kinds is expected twice.
TEST_F(BattleTextures, MonsterKindsOfTheLevelBringTheirTexturesInTheLevelsOrder) {
  auto* data = DataWareHouse::shareInstance();
  const auto kinds = data->getListAllTypeMonsterInLevel();
  ASSERT_FALSE(kinds.empty());
  const auto names = textureNamesForMainGame();
  auto at = names.begin() + static_cast<long>(data->getNameTextureActionPhase().size());
  for (TypeOfMonster kind : kinds)
    for (const auto& name : data->getNameTextureByMonster(kind)) {
      // Stops the test before the next line could dereference the end of the list.
      ASSERT_NE(at, names.end());
      EXPECT_EQ(*at++, name);
    }
}

// A boss can call in a kind that the level's waves do not list, and its textures must be loaded
// too. The level files are written here so that the summoned kind can only come from the boss.
TEST_F(BattleTextures, ABossLevelAlsoLoadsWhatItsBossCalls) {
  struct Case {
    int world;
    TypeOfMonster boss;
    TypeOfMonster summon;
  };
  const Case cases[] = {
      {0, BOSS_ORC_GAINT, ZOOMBIE_WORKER},    {1, BOSS_BIOHAZZAS, ZOOMBIE_CUIRASS},
      {2, BOSS_NINJA, ZOOMBIE_POLICE},        {3, BOSS_AMORED, ZOOMBIE_BOOMB},
      {4, BOSS_ULTIMATE, ZOOMBIE_LAVA_SWORM},
  };
  // Each boss level of a root of our own names its boss and one harley only.
  namespace fs = std::filesystem;
  const fs::path shipped(GD_TEST_ASSET_ROOT);
  const fs::path root = store_.path() / "root";
  // Data and Waves are real directories in the temporary root and everything around them is
  // linked. The level files written below thus never go through a link into the shipped assets.
  fs::create_directories(root / "Data");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Data")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Data"))
    if (entry.path().filename() != "Waves")
      fs::create_symlink(entry.path(), root / "Data" / entry.path().filename());
  for (const Case& c : cases) {
    const fs::path dir = root / "Data" / "Waves" / ("World" + std::to_string(c.world));
    fs::create_directories(dir);
    // The row with kind 2 is read back as ZOOMBIE_HARLEY. The unnamed stream closes at the end of
    // the statement, so the file is complete before it is loaded.
    std::ofstream(dir / "Level5.csv")
        << "wave,group,group delay,kind,count,monster delay,r0,r1,r2,r3,r4,r5,r6\n"
        << "0,0,1.0,2,1,1.0,0,0,0,0,0,0,0\n"
        << "1,0,1.0," << static_cast<int>(c.boss) << ",1,1.0,0,0,0,0,0,0,0\n";
  }
  engine::FileLookup::instance().setAssetRoot(root.string());
  // Keeps a path already found under the shipped root from being used for the new one.
  engine::FileLookup::instance().purgeCache();
  auto* data = DataWareHouse::shareInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    data->loadDataWave(c.world, 5);
    ASSERT_EQ(data->getListAllTypeMonsterInLevel(), (std::vector<TypeOfMonster>{ZOOMBIE_HARLEY, c.boss}));
    std::vector<TypeOfMonster> expected{ZOOMBIE_HARLEY, c.boss, c.summon};
    // The list to load is ordered by enum value, unlike the level's own list, which follows the
    // waves.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(data->getListTypeMonsterToLoad(), expected);
    const auto names = textureNamesForMainGame();
    const auto summonNames = data->getNameTextureByMonster(c.summon);
    // Without this, an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(summonNames.empty());
    for (const auto& name : summonNames) EXPECT_TRUE(has(names, name)) << name;
  }
  // A level without a boss loads just its own kinds.
  engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
  // Needed again on the way back, so that lookups stop finding files in the temporary root.
  engine::FileLookup::instance().purgeCache();
  data->loadDataWave(0, 0);
  EXPECT_EQ(data->getListTypeMonsterToLoad(), data->getListAllTypeMonsterInLevel());
}
