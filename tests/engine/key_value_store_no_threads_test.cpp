// The store as a build without threads runs it (the browser's): the writer
// checkpoints itself, no thread is ever started, and the log stays as small
// as SQLite's own automatic checkpoint keeps it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/key_value_store.h"
#include "store_checkpointer.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::size_t threadsOfThisProcess() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++n;
  return n;
}

class StoreWithoutThreads : public ::testing::Test {
 protected:
  void SetUp() override { StoreCheckpointer::setUsesThread(false); }
  void TearDown() override {
    store().close();
    StoreCheckpointer::setUsesThread(true);
  }
  static KeyValueStore& store() { return KeyValueStore::instance(); }

  testsupport::TempDir dir_{"gd-store-nothreads"};
  testsupport::LogCapture log_;
};

TEST_F(StoreWithoutThreads, StartsNoThreadAndKeepsEveryKindAcrossReopen) {
  EXPECT_FALSE(StoreCheckpointer::usesThread());
  const std::size_t before = threadsOfThisProcess();
  ASSERT_TRUE(store().open(dir_.string()));
  store().setInteger("cash", 2500);
  store().setBool("UnLock_World0_Level1", true);
  store().setString("name", "player");
  EXPECT_EQ(threadsOfThisProcess(), before);
  EXPECT_TRUE(store().savePoint());
  store().close();
  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_EQ(store().getInteger("cash"), 2500);
  EXPECT_TRUE(store().getBool("UnLock_World0_Level1"));
  EXPECT_EQ(store().getString("name"), "player");
  EXPECT_TRUE(log_.messages(LogLevel::Warning).empty()) << log_.messages(LogLevel::Warning).front();
}

// Nothing else reads the file, so each of the writer's own checkpoints copies
// the whole log and the next write starts it over: the log never grows far
// past the checkpoint mark, let alone to the hard mark.
TEST_F(StoreWithoutThreads, TheWritersOwnCheckpointKeepsTheLogAtTheCheckpointMark) {
  ASSERT_TRUE(store().open(dir_.string()));
  const std::string wal = store().filePath() + "-wal";
  std::uintmax_t largest = 0;
  const int writes = 3 * StoreCheckpointer::kPagesHardLimit;
  for (int i = 0; i < writes; ++i) {
    store().setInteger("GateBlood", i);
    std::error_code ec;
    if (i % 50 == 0) largest = std::max(largest, fs::file_size(wal, ec));
  }
  const long mark =
      32 + long(StoreCheckpointer::kPagesPerCheckpoint + StoreCheckpointer::kPagesPerWrite) * (4096 + 24);
  EXPECT_GT(largest, 0u);
  EXPECT_LE(largest, std::uintmax_t(mark));
  store().close();
  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_EQ(store().getInteger("GateBlood"), writes - 1);
  EXPECT_TRUE(log_.messages(LogLevel::Warning).empty()) << log_.messages(LogLevel::Warning).front();
}

}  // namespace
