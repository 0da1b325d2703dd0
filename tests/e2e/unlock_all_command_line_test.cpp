// --unlock-all opens everything on the store it is given, through the
// progress object, so that the game reads it back as its own progress.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app/SearchPaths.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "desktop_identity.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "support/temp_dir.h"

namespace {

// Runs the game as a separate process through the shell and returns its exit code, with both its
// output streams appended to output. The result is -1 when the pipe cannot be opened or the
// process did not exit by itself, for example when a signal ended it.
int runGame(const std::string& args, std::string& output) {
  const std::string command = std::string("'") + GD_GATEDEFENCE_EXE + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // The pipe is read to its end first, as pclose waits for the process, which could itself be
  // waiting for room in a full pipe.
  const int raw = pclose(pipe);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class UnlockAll : public ::testing::Test {
 protected:
  // The store as the next start of the game reads it.
  DataUser& reopen() {
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
    // Directory and file name have to match what the game wrote, and the store has to be open
    // before the two data objects are first asked for.
    engine::KeyValueStore::instance().open((dir_ / "store").string(), desktop::kStoreFileName);
    DataWareHouse::shareInstance();
    return *DataUser::shareInstance();
  }
  void TearDown() override {
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
  }
  // Google Test builds a new fixture for each test, so each gets its own directory.
  testsupport::TempDir dir_{"gd-unlock-all"};
};

TEST_F(UnlockAll, EveryWeaponAtItsTopLevelFullTheGateAtItsTopAndEveryLevelOpenAreSaved) {
  std::string output;
  ASSERT_EQ(
      runGame("--headless --frames 5 --unlock-all --data-dir '" + (dir_ / "store").string() + "'", output), 0)
      << output;
  DataUser& user = reopen();
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
    SCOPED_TRACE(weapon);
    EXPECT_TRUE(user.getWeaponUnlocked(weapon));
    EXPECT_EQ(user.getCurrentWeaponLevel(weapon), 3) << "upgrade levels run 0..3";
    EXPECT_EQ(user.getCurrentWeaponAmmo(weapon), DataWareHouse::shareInstance()->getMaxAmmoWeapon(weapon));
    // Without this check a maximum of 0 in the table would match an ammunition of 0 and pass for a
    // full weapon.
    if (user.isWeaponHasAmmo(weapon)) {
      EXPECT_GT(user.getCurrentWeaponAmmo(weapon), 0);
    }
  }
  // Player levels count from 0, hence the plus one: a player at 11 stands for level 12, which
  // opens weapons up to unlock level 12.
  for (int weapon = 0; weapon < kWeaponCount; ++weapon)
    EXPECT_GE(user.getCurUserLevel() + 1, DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(weapon))
        << "the tray offers weapon " << weapon;
  EXPECT_EQ(user.getCurGateBoodLevel(), 3) << "gate levels run 0..3";
  EXPECT_EQ(user.getCurGateBood(), DataWareHouse::shareInstance()->getGateBlood(3));
  for (int world = 0; world < kWorldCount; ++world)
    for (int level = 0; level < kLevelsPerWorld; ++level) EXPECT_TRUE(user.getStageUnlocked(world, level));
  EXPECT_EQ(output.find("missing"), std::string::npos) << output;
}

TEST_F(UnlockAll, WithoutTheOptionAFreshStoreStartsWithTheKnifeAndTheHandgunOnly) {
  std::string output;
  ASSERT_EQ(runGame("--headless --frames 5 --data-dir '" + (dir_ / "store").string() + "'", output), 0)
      << output;
  DataUser& user = reopen();
  EXPECT_TRUE(user.getWeaponUnlocked(HANDGUN));
  EXPECT_FALSE(user.getWeaponUnlocked(HYDROBOMB));
  EXPECT_FALSE(user.getStageUnlocked(4, 5));
  EXPECT_EQ(user.getCurGateBoodLevel(), 0);
}

}  // namespace
