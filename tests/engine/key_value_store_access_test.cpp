// A store that can be read but not written, and the write-ahead log under a
// writer that never pauses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "store_checkpointer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gd_access_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    file_ = dir_ + "/" + KeyValueStore::kFileName;
    resetDiagnostics();
    setLogSink([this](LogLevel level, std::string_view, std::string_view message) {
      if (level >= LogLevel::Warning) errors_.push_back(std::string(message));
    });
  }
  void TearDown() override {
    KeyValueStore::instance().close();
    setLogSink({});
    resetDiagnostics();
    chmod(dir_.c_str(), 0700);
    fs::remove_all(dir_);
  }
  static KeyValueStore& store() { return KeyValueStore::instance(); }

  void saveProgress() {
    ASSERT_TRUE(store().open(dir_));
    store().setInteger("cash", 1500);
    store().setString("name", "player");
    store().setBool("UnLock_World0_Level1", true);
    store().close();
  }

  // What the player sees when the file cannot be written: the saved values,
  // changes that hold for the session, and one line saying they are not kept.
  // Returns a failure text, empty when all holds (it may run in a child).
  std::string checkReadOnlySession() {
    errors_.clear();
    std::string failure;
    auto expect = [&](bool ok, const char* what) {
      if (!ok && failure.empty()) failure = what;
    };
    expect(!store().open(dir_), "open() says changes are kept");
    expect(store().isReadOnly(), "not read-only");
    expect(store().getInteger("cash") == 1500, "cash not read");
    expect(store().getString("name") == "player", "name not read");
    expect(store().getBool("UnLock_World0_Level1"), "flag not read");
    store().setInteger("cash", 10);
    expect(store().getInteger("cash") == 10, "change not held in memory");
    store().setInteger("more", 1);
    expect(store().getInteger("more") == 1, "new key not held in memory");
    expect(!store().savePoint(), "a save point says it kept something");
    expect(errors_.size() == 2, "not exactly one line, plus one at the save point");
    expect(!errors_.empty() && errors_[0].find("will not be kept") != std::string::npos, "no word of it");
    store().close();
    return failure;
  }

  std::string dir_, file_;
  std::vector<std::string> errors_;
};

// Runs `check` as a user that cannot write `dir_` (root writes anywhere, so a
// root test runs it in a child that gives up its rights).
std::string runUnprivileged(const std::string& dir, const std::function<std::string()>& check) {
  if (geteuid() != 0) {
    chmod(dir.c_str(), 0555);
    std::string failure = check();
    chmod(dir.c_str(), 0700);
    return failure;
  }
  chmod(dir.c_str(), 0755);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string failure = setgid(65534) != 0 || setuid(65534) != 0 ? "cannot give up root" : check();
    ssize_t ignored = write(pipeFds[1], failure.data(), failure.size());
    (void)ignored;
    _exit(0);
  }
  close(pipeFds[1]);
  std::string failure;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? failure : "the check crashed";
}

TEST_F(StoreAccess, AReadOnlyFolderGivesTheSavedValuesAndSaysChangesAreNotKept) {
  saveProgress();
  chmod(file_.c_str(), 0644);
  EXPECT_EQ(runUnprivileged(dir_, [this] { return checkReadOnlySession(); }), "");
  // The file itself is as it was.
  ASSERT_TRUE(store().open(dir_));
  EXPECT_EQ(store().getInteger("cash"), 1500);
  EXPECT_FALSE(store().hasKey("more"));
}

TEST_F(StoreAccess, AFileLockedByAnotherProcessGivesTheSavedValues) {
  saveProgress();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(file_.c_str(), &db);
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE entries SET kind = kind",
                 nullptr, nullptr, nullptr);
    ssize_t ignored = write(ready[1], "x", 1);
    (void)ignored;
    pause();
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(checkReadOnlySession(), "");
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  ASSERT_TRUE(store().open(dir_));
  EXPECT_EQ(store().getInteger("cash"), 1500);
}

// A writer that never pauses (the battle writes on every gate hit, kill and
// pickup): the background checkpoint alone never catches up with it.
TEST_F(StoreAccess, TheWriteAheadLogStaysBoundedUnderASteadyWriter) {
  ASSERT_TRUE(store().open(dir_));
  const std::string wal = file_ + "-wal";
  std::uintmax_t largest = 0;
  int writes = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  std::chrono::steady_clock::duration slowest{};
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 100; ++i, ++writes) {
      const auto start = std::chrono::steady_clock::now();
      store().setInteger("GateBlood", writes);
      slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    std::error_code ec;
    largest = std::max(largest, fs::file_size(wal, ec));
  }
  std::printf("%d writes in 3 s, largest log %ju bytes (bound %ld), slowest write %.1f ms\n", writes, largest,
              StoreCheckpointer::kMaxLogBytes, std::chrono::duration<double, std::milli>(slowest).count());
  EXPECT_GT(writes, 3 * StoreCheckpointer::kPagesHardLimit) << "too few writes to reach the mark";
  EXPECT_LE(largest, std::uintmax_t(StoreCheckpointer::kMaxLogBytes));
  store().close();
  ASSERT_TRUE(store().open(dir_));
  EXPECT_EQ(store().getInteger("GateBlood"), writes - 1);
}

}  // namespace
