// The game executable stopped at the worst moments: killed while the result
// board is up, and sent the two stop signals `timeout` sends. What the
// battle earned is in the store either way, and a stopped run still writes
// its report.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "support/temp_dir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kFirstLaunchCash = 1000;

// The shipped asset root with stage 1-2 emptied of monsters: the banners,
// then the level is won at once with one star.
fs::path rootWithAnEmptyLevel(const fs::path& where) {
  const fs::path shipped(GD_TEST_ASSET_ROOT), root = where / "assets";
  fs::create_directories(root / "Data");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Data")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Data")) {
    if (entry.path().filename() == "Waves")
      fs::copy(entry.path(), root / "Data" / "Waves", fs::copy_options::recursive);
    else
      fs::create_symlink(entry.path(), root / "Data" / entry.path().filename());
  }
  std::ifstream shippedWaves(root / "Data" / "Waves" / "World0" / "Level1.csv");
  std::string header;
  std::getline(shippedWaves, header);
  std::ofstream(root / "Data" / "Waves" / "World0" / "Level1.csv", std::ios::trunc) << header << "\n";
  return root;
}

pid_t spawnGame(std::vector<std::string> args) {
  args.insert(args.begin(), GD_GATEDEFENCE_EXE);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// A value of the store file as another process reads it; empty if absent.
std::string storedText(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM entries WHERE key = ?", -1, &query,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(query) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

int storedCash(const fs::path& file) {
  std::string plain;
  decodeLine(storedText(file, encodeLine("CurMoneyUser")), plain);
  return plain.empty() ? -1 : std::atoi(plain.c_str());
}

bool waitForKey(const fs::path& file, const std::string& key) {
  for (int i = 0; i < 6000; ++i) {
    if (!storedText(file, key).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The bonus for one star on 1-2, from the game's own table.
int oneStarBonus(const fs::path& root) {
  engine::KeyValueStore::instance().open((root.parent_path() / "tables-store").string());
  auto& files = engine::FileLookup::instance();
  files.setAssetRoot(root.string());
  files.setSearchPaths({"Data"});
  const int bonus = DataWareHouse::shareInstance()->getBonusAtLevel(0, 1, 1);
  DataWareHouse::destroy();
  DataUser::destroy();
  files.setSearchPaths({});
  files.setAssetRoot(GD_TEST_ASSET_ROOT);
  engine::KeyValueStore::instance().close();
  return bonus;
}

TEST(RunStop, KilledWhileTheResultBoardIsUpTheBattlesCashAndBonusAreKeptWithItsStars) {
  testsupport::TempDir dir("gd-board-kill");
  const fs::path root = rootWithAnEmptyLevel(dir.path());
  const fs::path file = dir / "store" / "progress.sqlite";
  const int bonus = oneStarBonus(root);
  ASSERT_GT(bonus, 0);
  // The board stays up: a second battle that never comes keeps the run going.
  const pid_t game =
      spawnGame({"--headless", "--level", "1-2", "--battles", "2", "--frames", "1000000", "--seed", "3",
                 "--assets", root.string(), "--data-dir", (dir / "store").string()});
  ASSERT_GT(game, 0);
  const bool starsWritten = waitForKey(file, "Reward_World0_Level1");
  kill(game, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(starsWritten) << "the board never came";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(storedText(file, "Reward_World0_Level1"), "1");
  EXPECT_EQ(storedText(file, "UnLock_World0_Level2"), "1");
  EXPECT_EQ(storedCash(file), kFirstLaunchCash + bonus);
}

TEST(RunStop, TwoStopSignalsInARowEndTheRunSavedAndReported) {
  testsupport::TempDir dir("gd-two-signals");
  const fs::path root = rootWithAnEmptyLevel(dir.path());
  const fs::path file = dir / "store" / "progress.sqlite", report = dir / "report.json";
  const pid_t game =
      spawnGame({"--headless", "--level", "1-2", "--battles", "2", "--frames", "1000000", "--assets",
                 root.string(), "--data-dir", (dir / "store").string(), "--report", report.string()});
  ASSERT_GT(game, 0);
  const bool boardCame = waitForKey(file, "Reward_World0_Level1");
  // What `timeout` does: the process, then its group, a moment later; here
  // the repeat comes a few times while the first is being handled.
  kill(game, SIGTERM);
  for (int repeat = 0; repeat < 10; ++repeat) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(game, SIGTERM);
  }
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(boardCame);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Closed whole, and the report names the battle it ended in.
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  std::ifstream in(report);
  ASSERT_TRUE(in.good());
  const auto json = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(json.is_discarded());
  ASSERT_TRUE(json.contains("battles")) << json.dump();
  ASSERT_EQ(json["battles"].size(), 1u) << json.dump();
  EXPECT_EQ(json["battles"][0]["result"], "won");
}

}  // namespace
