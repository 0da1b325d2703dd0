// A process killed at any moment must leave a store that opens, passes
// SQLite's own integrity check, and holds for every key a value that was
// really written: every write that returned is there, nothing half-written.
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

#include "engine/key_value_store.h"
#include "engine/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Forks a writer process again and again, kills it with SIGKILL after a random delay of up to 120
// ms, then reopens the store in the parent and checks what survived. The writer publishes the
// iteration it is starting and the one it has completed through a shared mapping, so both numbers
// outlive it. They bound what a key may hold: at least the last finished iteration, at most the
// last started one. The parent closes the store before each fork, and again before a separate
// SQLite connection checks the file.
constexpr int kKeys = 6;
constexpr int kCrashRounds = 60;

// Shared with the writer: the last iteration it began and the last it finished.
struct CrashProgress {
  // Zero means that no iteration has begun; numbering starts at 1.
  std::atomic<int64_t> started{0};
  std::atomic<int64_t> finished{0};
};

// The tail length follows the number, so successive values differ in size as well as in digits:
// 300 gives "v300-" and 302 gives "v302-xx".
std::string padded(int64_t iteration) {
  std::string text = std::to_string(iteration);
  text.insert(text.begin(), 'v');
  text.push_back('-');
  text.append(size_t(iteration % 300), 'x');
  return text;
}

// -1 when `text` is not exactly what padded() writes for some iteration.
int64_t iterationOf(const std::string& text) {
  size_t dash = text.find('-');
  if (text.size() < 3 || text[0] != 'v' || dash == std::string::npos) return -1;
  int64_t n = std::atoll(text.substr(1, dash - 1).c_str());
  // Rendering the number again and comparing the whole text also catches a wrong tail: "v302-x"
  // parses as 302, but padded(302) ends in two x's, so the result is -1.
  return padded(n) == text ? n : -1;
}

[[noreturn]] void writeForever(const std::string& dir, CrashProgress* progress, int64_t first) {
  // The loop below has no exit, so the kernel must end the writer if the test process dies first.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  KeyValueStore& store = KeyValueStore::instance();
  store.open(dir);
  for (int64_t it = first;; ++it) {
    // Raised before the first write, because a kill in mid-iteration may leave some keys already
    // holding this number.
    progress->started.store(it);
    for (int k = 0; k < kKeys; ++k) {
      std::string n = std::to_string(k);
      store.setInteger("int" + n, int(it));
      store.setBool("bool" + n, it & 1);
      store.setString("str" + n, padded(it));
    }
    // Raised only once the writes of all keys have returned, which makes it a lower bound for each
    // of them.
    progress->finished.store(it);
  }
}

bool crashIntegrityOk(const std::string& file) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    // The statement must go before the connection, since sqlite3_close refuses to close while one
    // is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return ok;
}

TEST(StoreCrash, KilledWriterNeverLosesAReturnedWriteOrLeavesGarbage) {
  char pattern[] = "/tmp/gd_crash_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  // MAP_SHARED lets the parent see the child's stores after the fork; with a private mapping its
  // counters would stay at zero.
  auto* progress = static_cast<CrashProgress*>(
      mmap(nullptr, sizeof(CrashProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(progress, MAP_FAILED);
  new (progress) CrashProgress;

  std::random_device seeder;
  const unsigned seed = seeder();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 120000);
  SCOPED_TRACE("seed " + std::to_string(seed));
  setLogSink([](LogLevel, std::string_view, std::string_view) {});

  KeyValueStore& store = KeyValueStore::instance();
  int64_t lowest = 0;  // every key holds at least this once it is > 0
  for (int round = 0; round < kCrashRounds; ++round) {
    store.close();  // the writer must not inherit an open connection
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Numbers go on rising across rounds and skip the interrupted one: if 58 was started but not
    // finished, the next writer begins at 59.
    if (child == 0) writeForever(dir, progress, progress->started.load() + 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own in round " << round;

    // Read after waitpid, when the writer is gone and the counters can no longer move.
    const int64_t highest = progress->started.load();
    lowest = std::max(lowest, progress->finished.load());
    SCOPED_TRACE("round " + std::to_string(round) + ", values in [" + std::to_string(lowest) + ", " +
                 std::to_string(highest) + "]");
    ASSERT_TRUE(store.open(dir));
    for (int k = 0; k < kKeys; ++k) {
      const std::string n = std::to_string(k);
      // Before the first finished iteration a key may not be written yet.
      auto present = [&](const std::string& key) { return lowest > 0 || store.hasKey(key); };
      if (present("int" + n)) {
        int64_t v = store.getInteger("int" + n, -1);
        EXPECT_TRUE(v >= lowest && v <= highest) << "int" << n << " = " << v;
      }
      if (present("str" + n)) {
        int64_t v = iterationOf(store.getString("str" + n, "<wrong kind>"));
        EXPECT_TRUE(v >= lowest && v <= highest)
            << "str" << n << " = " << store.getString("str" + n).substr(0, 20);
      }
      if (present("bool" + n)) {
        bool b = store.getBool("bool" + n, false);
        // Read with both defaults: a read that fell back on its default would give false here and
        // true there.
        EXPECT_EQ(b, store.getBool("bool" + n, true)) << "bool" << n << " is not a boolean";
        // The parity is known only when the bounds meet; between 57 and 58 either value is right.
        if (lowest == highest) {
          EXPECT_EQ(b, bool(lowest & 1)) << "bool" << n;
        }
      }
    }
    store.close();
    ASSERT_TRUE(crashIntegrityOk(dir + "/" + KeyValueStore::kFileName));
  }
  // Without one finished iteration the lower bound stays zero and the checks above would prove
  // little.
  EXPECT_GT(lowest, 0) << "no writer finished a single iteration";
  std::printf("%d kills, %lld iterations written\n", kCrashRounds, (long long)lowest);
  setLogSink({});
  munmap(progress, sizeof(CrashProgress));
  fs::remove_all(dir);
}

}  // namespace
