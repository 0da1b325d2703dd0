// A store that is gone or holds nothing beside a last good copy is restored
// from the copy, so the next save point cannot replace the copy with less;
// and a save moment keeps its writes whole: all of them or none, in one save
// point.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/key_value_store.h"
#include "store_entry.h"
#include "store_files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kProgressKeys = 52;

std::string momentKey(int i) { return "Reward_World0_Level" + std::to_string(i); }

// What another process reading the file would see for `key`, or -1.
int integerInFile(const std::string& file, const std::string& key) {
  StoreRows rows;
  std::string problem;
  readRows(file, false, rows, problem);
  for (const auto& [k, e] : rows)
    if (k == key) return int(e.number);
  return -1;
}

class StoreRestore : public ::testing::Test {
 protected:
  void TearDown() override { store().close(); }
  static KeyValueStore& store() { return KeyValueStore::instance(); }
  std::string file() const { return (dir_ / KeyValueStore::kFileName).string(); }
  std::string copy() const { return file() + KeyValueStore::kLastGoodSuffix; }

  // A player's progress, saved: the store and its last good copy hold it.
  void saveProgress() {
    ASSERT_TRUE(store().open(dir_.string()));
    for (int i = 0; i < kProgressKeys; ++i) store().setInteger(momentKey(i), 3);
    ASSERT_TRUE(store().savePoint());
    store().close();
  }

  testsupport::TempDir dir_{"gd-store-restore"};
  testsupport::LogCapture log_;
};

struct LossCase {
  const char* name;
  const char* said;  // what the one log line says of the file
  std::function<void(const std::string& file)> lose;
};

void emptyBesideItsLog(const std::string& file) {
  // A log left from a session that was killed after the file was emptied.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "INSERT OR REPLACE INTO entries VALUES ('late', 0, 9)", nullptr, nullptr, nullptr);
  fs::copy_file(file + "-wal", file + "-wal.kept");
  sqlite3_close(db);
  fs::rename(file + "-wal.kept", file + "-wal");
  std::ofstream(file, std::ios::trunc);
}

const LossCase kLosses[] = {
    {"Missing", "was missing", [](const std::string& f) { fs::remove(f); }},
    {"Emptied", "was empty", [](const std::string& f) { std::ofstream(f, std::ios::trunc); }},
    {"EmptiedBesideItsLog", "was empty", emptyBesideItsLog},
    {"NoValuesLeft", "held no values",
     [](const std::string& f) {
       sqlite3* db = nullptr;
       ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
       ASSERT_EQ(sqlite3_exec(db, "DELETE FROM entries", nullptr, nullptr, nullptr), SQLITE_OK);
       sqlite3_close(db);
     }},
};

class StoreLosses : public StoreRestore, public ::testing::WithParamInterface<LossCase> {};

TEST_P(StoreLosses, TheLastGoodCopyIsRestoredAndNeverReplacedWithLess) {
  const LossCase& c = GetParam();
  saveProgress();
  c.lose(file());
  log_.clear();
  ASSERT_TRUE(store().open(dir_.string()));
  for (int i = 0; i < kProgressKeys; ++i) EXPECT_EQ(store().getInteger(momentKey(i)), 3) << momentKey(i);
  const auto errors = log_.messages(LogLevel::Warning);
  ASSERT_EQ(errors.size(), 1u) << errors.back();
  EXPECT_NE(errors[0].find("\"" + file() + "\" " + c.said), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("last good copy"), std::string::npos) << errors[0];
  // The first save point of the session (the menu makes one) keeps it all.
  store().setInteger("firstlauch", 1);
  ASSERT_TRUE(store().savePoint());
  store().close();
  EXPECT_EQ(integerInFile(copy(), momentKey(kProgressKeys - 1)), 3);
  EXPECT_EQ(integerInFile(file(), momentKey(0)), 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, StoreLosses, ::testing::ValuesIn(kLosses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreRestore, AFirstStartWithoutACopyIsFreshAndQuiet) {
  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_FALSE(store().hasKey(momentKey(0)));
  EXPECT_TRUE(store().savePoint());
  store().close();
  // A copy that holds nothing gives nothing to restore either.
  fs::remove(file());
  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_TRUE(log_.messages(LogLevel::Warning).empty()) << log_.messages(LogLevel::Warning).front();
}

TEST_F(StoreRestore, AMomentsWritesReachTheFileTogetherWithOneSavePointAtItsEnd) {
  ASSERT_TRUE(store().open(dir_.string()));
  store().setInteger("cash", 100);
  ASSERT_TRUE(store().savePoint());
  {
    KeyValueStore::SaveMoment moment;
    store().setInteger("cash", 250);
    store().setInteger(momentKey(0), 2);
    EXPECT_TRUE(store().savePoint());
    {
      KeyValueStore::SaveMoment inner;
      store().setInteger("exp", 40);
    }
    store().setInteger("gate", 1);
    EXPECT_TRUE(store().savePoint());
    // Still one moment: nothing of it in the file or the copy yet, but the
    // game reads its own writes.
    EXPECT_EQ(integerInFile(file(), "cash"), 100);
    EXPECT_EQ(integerInFile(file(), "exp"), -1);
    EXPECT_EQ(integerInFile(copy(), "cash"), 100);
    EXPECT_EQ(store().getInteger("exp"), 40);
  }
  for (const std::string& f : {file(), copy()}) {
    EXPECT_EQ(integerInFile(f, "cash"), 250) << f;
    EXPECT_EQ(integerInFile(f, momentKey(0)), 2) << f;
    EXPECT_EQ(integerInFile(f, "exp"), 40) << f;
    EXPECT_EQ(integerInFile(f, "gate"), 1) << f;
  }
  EXPECT_TRUE(log_.messages(LogLevel::Warning).empty()) << log_.messages(LogLevel::Warning).front();
}

// Killed in the middle of a moment, the process leaves the values from
// before it, every one of them: never stars without the cash that came
// with them.
TEST_F(StoreRestore, AKillInsideAMomentKeepsNoneOfItsWrites) {
  const std::string dir = dir_.string();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto& s = KeyValueStore::instance();
    if (!s.open(dir)) _exit(3);
    s.setInteger("cash", 100);
    s.setInteger(momentKey(0), 0);
    if (!s.savePoint()) _exit(4);
    KeyValueStore::SaveMoment moment;
    s.setInteger(momentKey(0), 3);
    s.setInteger("cash", 900);
    raise(SIGKILL);
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  ASSERT_TRUE(store().open(dir));
  EXPECT_EQ(store().getInteger("cash"), 100);
  EXPECT_EQ(store().getInteger(momentKey(0), -1), 0);
}

}  // namespace
