// The game on top of the store, killed at random moments while it plays and
// saves: every start after a kill finds a sound store (no damage to report),
// DataUser reads progress that was really saved (every save point that
// returned is there), and the last good copy is whole and never ahead of
// the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "app/AppDelegate.h"
#include "app/PlatformHost.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "desktop_host.h"
#include "engine/audio.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/recording_audio.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 30;
// Saved cash is this base plus the round number, so a cash of 100042 read back means round 42.
constexpr int kCashBase = 100000;

// Lives in memory shared by the test and the forked game, so the counts outlast the kill.
// `started` is stored before a round's writes and `finished` after them, which brackets what the
// store may hold.
struct Progress {
  std::atomic<int64_t> started{0};
  std::atomic<int64_t> finished{0};
  std::atomic<int64_t> playing{0};  // the game had started in some round
};

// Plays the menus and saves like the end of a battle, round after round.
[[noreturn]] void playAndSave(const std::string& dir, Progress* progress, int64_t first) {
  // The loop below has no end, so the kernel is asked to kill this process if the test itself
  // dies.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Replaces the sink inherited through fork, which would only fill the child's own copy of the
  // test's error list.
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
  engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
  engine::KeyValueStore::instance().open(dir);
  engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
  setPlatformHost(std::make_unique<DesktopHost>("test", false));
  AppDelegate app;
  engine::HeadlessRunner runner(app);
  // _exit skips the exit handlers inherited from the test process. The parent sees a normal exit
  // instead of a signal and fails the round.
  if (!runner.start()) _exit(3);
  DataUser* user = DataUser::shareInstance();
  progress->playing.store(1);
  for (int64_t it = first;; ++it) {
    progress->started.store(it);
    runner.step(2);
    if (it % 25 == 0) runner.tap({70, 700});  // the settings button unfolds and folds
    engine::KeyValueStore::instance().setInteger("GateBlood", int(it));  // a write during play
    user->setCurMoneyMc(kCashBase + int(it));
    user->setMoneyUserToData(user->getCurMoneyMc());
    user->setCurUserExp(int(it));
    user->setExpUserToData(user->getCurUserExp());
    progress->finished.store(it);
  }
}

// Opened read-only without the create flag, so a missing file gives false instead of a new empty
// database. A sound database answers with the single row "ok"; other text is a description of
// damage.
bool integrityOk(const std::string& file) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return ok;
}

// The cash the last good copy holds, read as DataUser reads it; -1 if none.
int copiedCash(const std::string& copy) {
  sqlite3* db = nullptr;
  int cash = -1;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    // Keys and values are stored encoded, so the key is encoded before the lookup and the value
    // decoded after it.
    const std::string key = encodeLine("CurMoneyUser");
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      // SQLITE_STATIC means SQLite does not copy the bytes, so `key` has to live until the
      // statement is finalized.
      sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
      if (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string plain;
        decodeLine(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), plain);
        cash = std::atoi(plain.c_str());
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return cash;
}

// Each round forks a game on the same directory, kills it after 0 to 900 ms, then opens the store
// in this process and compares it with the shared counters. The store is never open here while a
// child runs.
TEST(GameKill, KilledWhilePlayingAndSavingTheProgressIsAlwaysThere) {
  char pattern[] = "/tmp/gd_gamekill_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string file = dir + "/" + engine::KeyValueStore::kFileName;
  // MAP_SHARED is what lets the parent see the child's counts; in ordinary memory the child would
  // change its own copy after the fork.
  auto* progress = static_cast<Progress*>(
      mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(progress, MAP_FAILED);
  new (progress) Progress;

  std::random_device seeder;
  const unsigned seed = seeder();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, 900);
  // The seed is shown on failure so that the same delays can be drawn again, though the scheduling
  // will still differ.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::vector<std::string> errors;
  engine::setLogSink([&](engine::LogLevel level, std::string_view, std::string_view message) {
    if (level >= engine::LogLevel::Error) errors.push_back(std::string(message));
  });
  engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);

  auto& store = engine::KeyValueStore::instance();
  int64_t lowest = 0;
  int copiesChecked = 0;
  for (int round = 0; round < kRounds; ++round) {
    store.close();  // the child must not inherit a connection or its thread
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Going on from the last round started keeps the saved numbers rising over all children: a
    // child killed in 42 is followed by one that begins at 43.
    if (child == 0) playAndSave(dir, progress, progress->started.load() + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the child is gone, so the counters and files read below can no longer
    // change under the test.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended on its own in round " << round;

    const int64_t highest = progress->started.load();
    // With 41 finished and a kill in 42, the bounds are 41 and 42. If the next child dies just
    // after starting 43, they become 41 and 43, and any of the three is right.
    lowest = std::max(lowest, progress->finished.load());
    SCOPED_TRACE("round " + std::to_string(round) + ", saves in [" + std::to_string(lowest) + ", " +
                 std::to_string(highest) + "]");
    errors.clear();
    ASSERT_TRUE(store.open(dir));
    EXPECT_TRUE(errors.empty()) << errors.front();
    DataUser* user = DataUser::shareInstance();
    // Before the first finished round no save is promised, so there is nothing to compare.
    if (lowest > 0) {
      const int64_t cash = user->getCurMoneyMc() - kCashBase, exp = user->getCurUserExp();
      EXPECT_TRUE(cash >= lowest && cash <= highest) << "cash " << cash;
      EXPECT_TRUE(exp >= lowest && exp <= highest) << "experience " << exp;
      const int64_t blood = store.getInteger("GateBlood", -1);
      // The lower bound is one looser for this value, which is not written through a DataUser save
      // point: with 41 finished, 40 still passes.
      EXPECT_TRUE(blood >= lowest - 1 && blood <= highest) << "gate blood " << blood;
    }
    // Read now, because the DataUser is destroyed before the copy is compared.
    const int cashInStore = user->getCurMoneyMc();
    // Dropped so that neither the next child nor the next check starts from values already loaded
    // in this process.
    DataUser::destroy();
    store.close();
    EXPECT_TRUE(integrityOk(file));
    const std::string copy = file + engine::KeyValueStore::kLastGoodSuffix;
    // A kill can come before the first copy is made, so a missing copy is accepted; the printed
    // count shows how many were looked at.
    if (fs::exists(copy)) {
      EXPECT_TRUE(integrityOk(copy));
      EXPECT_LE(copiedCash(copy), cashInStore) << "the copy is ahead of the store";
      ++copiesChecked;
    }
  }
  // Without this, a run where each kill came before the first save would pass with the comparisons
  // skipped.
  EXPECT_GT(lowest, 0) << "the game never saved once";
  EXPECT_GT(progress->playing.load(), 0);
  std::printf("%d kills of the game, %lld save rounds, %d last good copies checked\n", kRounds,
              (long long)lowest, copiesChecked);
  DataWareHouse::destroy();
  // The sink holds a reference to the local `errors`, so it must be removed before the test
  // returns.
  engine::setLogSink({});
  munmap(progress, sizeof(Progress));
  fs::remove_all(dir);
}

}  // namespace
