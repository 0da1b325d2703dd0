/*
 * Exercises the key-value store through its public calls: values of three kinds written, closed
 * and read back, and the answers it gives for absent keys, wrong kinds, bad files and unusable
 * folders. Tests built on the fixture share the one process-wide store, each with its own
 * temporary folder and log capture, and the store is closed after each of them. Where a test needs
 * a state the store would not write itself, it puts files or folders in place first, or edits the
 * closed database through SQLite directly. Checks on the captured warnings hold the store to one
 * line per problem and silence otherwise. The last test needs no open store and only looks at how
 * the data folder is chosen from the environment.
 */
#include "engine/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {}
  // The store outlives the fixture, so a file left open here would carry over into the next test.
  // TearDown runs before the members are destroyed, so the file is closed while dir_ still exists.
  void TearDown() override { store().close(); }
  std::vector<std::string> warnings() const { return log_.messages(LogLevel::Warning); }
  static KeyValueStore& store() { return KeyValueStore::instance(); }
  // Neither "nested" nor "data" exists at the start, so open has to create two levels.
  std::string dataDir() const { return (dir_ / "nested" / "data").string(); }

  testsupport::TempDir dir_{"gd-store"};
  testsupport::LogCapture log_;
};

TEST_F(KeyValueStoreTest, RoundTripsEveryKindAcrossReopen) {
  ASSERT_TRUE(store().open(dataDir()));  // creates the folders
  EXPECT_TRUE(store().isOpen());
  EXPECT_EQ(store().filePath(), dataDir() + "/" + KeyValueStore::kFileName);

  const std::string longText(200000, 'z');
  const std::string unicode = "Tiền \xF0\x9F\xA7\x9F zombie \xE2\x80\x94 ok";
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL and hold just "a".
  const std::string withNul("a\0b", 3);
  struct IntCase {
    const char* key;
    int value;
  } ints[] = {{"GateBlood", 250}, {"negative", -7}, {"max", INT_MAX}, {"min", INT_MIN}, {"", 3}};
  struct StringCase {
    std::string key, value;
  } strings[] = {
      {"plain", "hello"}, {"it's \"quoted\"; DROP TABLE entries; --", "'); DELETE FROM entries; --"},
      {unicode, unicode}, {"long", longText},
      {"empty", ""},      {"nul", withNul}};

  for (auto& c : ints) store().setInteger(c.key, c.value);
  for (auto& c : strings) store().setString(c.key, c.value);
  store().setBool("UnLock_World0_Level0", true);
  store().setBool("isMusicOff", false);

  // The first pass reads in the session that wrote the values, then closes and reopens, so the
  // second pass can get them only from the file. The defaults passed (99, "default", and the
  // opposite of each bool) differ from every stored value, so a lost key cannot pass as a kept
  // one.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "same session" : "after reopen");
    for (auto& c : ints) EXPECT_EQ(store().getInteger(c.key, 99), c.value) << c.key;
    for (auto& c : strings) EXPECT_EQ(store().getString(c.key, "default"), c.value) << c.key.substr(0, 40);
    EXPECT_TRUE(store().getBool("UnLock_World0_Level0", false));
    EXPECT_FALSE(store().getBool("isMusicOff", true));
    store().close();
    ASSERT_TRUE(store().open(dataDir()));
  }
  EXPECT_TRUE(warnings().empty());
}

TEST_F(KeyValueStoreTest, WrongKindAndAbsentKeysReadAsTheDefault) {
  ASSERT_TRUE(store().open(dataDir()));
  store().setInteger("n", 5);
  store().setBool("b", true);
  store().setString("s", "12");
  EXPECT_EQ(store().getInteger("absent", 42), 42);
  // The stored 5 would convert to true, so false shows that kinds are not converted into each
  // other. Likewise the bool "b" below would give 1, not -1.
  EXPECT_EQ(store().getBool("n", false), false);
  EXPECT_EQ(store().getString("n", "dflt"), "dflt");
  EXPECT_EQ(store().getInteger("b", -1), -1);
  EXPECT_EQ(store().getInteger("s", -1), -1);  // a number in a string is still a string
  EXPECT_EQ(store().getBool("s", true), true);

  store().setString("n", "now text");  // a key changes kind with its last write
  EXPECT_EQ(store().getInteger("n", -1), -1);
  EXPECT_EQ(store().getString("n"), "now text");
}

TEST_F(KeyValueStoreTest, HasKeyAndRemove) {
  ASSERT_TRUE(store().open(dataDir()));
  // The quote in the key would end an SQL string literal early if the key were pasted into the
  // statement text.
  EXPECT_FALSE(store().hasKey("k'ey"));
  store().setBool("k'ey", false);
  EXPECT_TRUE(store().hasKey("k'ey"));
  store().remove("k'ey");
  EXPECT_FALSE(store().hasKey("k'ey"));
  // The removed value was false, so reading true proves the default was used.
  EXPECT_TRUE(store().getBool("k'ey", true));
  store().remove("never there");
  EXPECT_TRUE(warnings().empty());
}

TEST_F(KeyValueStoreTest, BeforeOpenValuesLiveInMemoryWithOneWarning) {
  store().close();
  EXPECT_FALSE(store().isOpen());
  EXPECT_EQ(store().filePath(), "");
  EXPECT_EQ(store().getInteger("CurrentWorld", 3), 3);
  store().setInteger("CurrentWorld", 2);
  EXPECT_EQ(store().getInteger("CurrentWorld", 3), 2);
  store().setString("name", "x");
  // One read and two writes without an open file add up to a single warning, not one per call.
  EXPECT_EQ(warnings().size(), 1u);

  // Nothing written before open reaches the file: it must not overwrite
  // progress saved in an earlier run.
  ASSERT_TRUE(store().open(dataDir()));
  EXPECT_FALSE(store().hasKey("CurrentWorld"));
}

TEST_F(KeyValueStoreTest, UnreadableFileIsSetAsideAndAFreshStoreUsed) {
  fs::create_directories(dataDir());
  std::string file = dataDir() + "/" + KeyValueStore::kFileName;
  // A full page of 'G' does not start with SQLite's header, so nothing in it can be read as a
  // database.
  std::ofstream(file, std::ios::binary) << std::string(4096, 'G');
  ASSERT_TRUE(store().open(dataDir()));
  store().setInteger("fresh", 1);
  EXPECT_EQ(store().getInteger("fresh"), 1);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find(file), std::string::npos) << warnings()[0];
  std::ifstream aside(file + ".damaged", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), std::string(4096, 'G'));
}

TEST_F(KeyValueStoreTest, ValuesOfTheWrongStoredTypeReadAsTheDefault) {
  // A file edited by hand: the kind column says integer, the value is text.
  ASSERT_TRUE(store().open(dataDir()));
  store().setInteger("cash", 10);
  store().setInteger("huge", 1);
  // Closed before the edit, so the values read after the reopen come from the changed file.
  store().close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir() + "/" + KeyValueStore::kFileName).c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE entries SET value = 'lots' WHERE key = 'cash';"
                         "UPDATE entries SET value = 99999999999 WHERE key = 'huge'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(store().open(dataDir()));
  EXPECT_EQ(store().getInteger("cash", 7), 7);
  // 99999999999 is above INT_MAX (2147483647); the read gives the default rather than a value cut
  // down to 32 bits.
  EXPECT_EQ(store().getInteger("huge", 7), 7);
}

TEST_F(KeyValueStoreTest, UnusableFolderKeepsTheStoreInMemory) {
  std::string blocker = (dir_ / "file").string();
  std::ofstream(blocker) << "not a folder";
  // A path below a regular file can never become a folder, so creating it has to fail.
  EXPECT_FALSE(store().open(blocker + "/data"));
  EXPECT_FALSE(store().open(""));
  EXPECT_FALSE(store().isOpen());
  store().setInteger("k", 4);
  EXPECT_EQ(store().getInteger("k"), 4);
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeOpenedSaysSoInOneLine) {
  // A folder where the file should be.
  fs::create_directories(dataDir() + "/" + KeyValueStore::kFileName);
  EXPECT_FALSE(store().open(dataDir()));
  store().setInteger("k", 4);
  EXPECT_EQ(store().getInteger("k"), 4);
  EXPECT_FALSE(store().savePoint());
  // The failed open, the write kept in memory and the refused save point share this one line.
  ASSERT_EQ(warnings().size(), 1u) << warnings().back();
  EXPECT_NE(warnings()[0].find(KeyValueStore::kFileName), std::string::npos) << warnings()[0];
}

// The browser copies the files away after each save point; one that kept
// nothing must not be announced as kept.
TEST_F(KeyValueStoreTest, OnlyASavePointThatKeptEverythingIsAnnounced) {
  int announced = 0;
  store().setAfterSavePoint([&] { ++announced; });
  EXPECT_FALSE(store().savePoint());  // no file open: nothing kept
  EXPECT_EQ(announced, 0);
  ASSERT_TRUE(store().open(dataDir()));
  store().setInteger("k", 4);
  EXPECT_TRUE(store().savePoint());
  EXPECT_EQ(announced, 1);
  // The callback holds a reference to a local of this test while the store lives on, so it is
  // cleared before the local goes away.
  store().setAfterSavePoint(nullptr);
  EXPECT_TRUE(store().savePoint());
  EXPECT_EQ(announced, 1);
}

TEST_F(KeyValueStoreTest, OnlyWritesThatReachTheFileAreAnnounced) {
  int announced = 0;
  store().setAfterWrite([&] { ++announced; });
  store().setInteger("k", 1);  // no file open: kept in memory only
  EXPECT_EQ(announced, 0);
  ASSERT_TRUE(store().open(dataDir()));
  store().setInteger("k", 2);
  store().setInteger("k", 2);  // the file holds it already
  store().setString("s", "x");
  store().remove("s");
  store().remove("absent");
  // The three are k = 2, s = "x" and the removal of "s". The write before open, the repeated 2 and
  // the removal of an absent key change nothing in the file and are not counted.
  EXPECT_EQ(announced, 3);
  store().setAfterWrite(nullptr);
  store().setBool("b", true);
  EXPECT_EQ(announced, 3);
}

TEST_F(KeyValueStoreTest, WriteAheadLogShrinksBackAfterABurstOfWrites) {
  ASSERT_TRUE(store().open(dataDir()));
  const std::string wal = store().filePath() + "-wal";
  // A log that does not exist counts as size 0.
  auto walSize = [&] {
    std::error_code ec;
    auto size = fs::file_size(wal, ec);
    return ec ? 0 : size;
  };
  // Each commit appends a page (4 KiB) to the log: about 7.5 MiB here, just
  // under the mark where the writer empties the log itself.
  for (int i = 0; i < 1900; ++i) store().setInteger("GateBlood", i);
  EXPECT_GT(walSize(), 6u << 20);
  // Once the checkpoints have caught up, the next write starts the log over
  // and cuts the file back to its size limit.
  int write = 0;
  // The pauses give checkpoints time to finish between writes; the cap of 200 turns ends the loop
  // if the log never shrinks.
  for (; write < 200 && walSize() > (5u << 20); ++write) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    store().setInteger("GateBlood", write);
  }
  EXPECT_LT(walSize(), 5u << 20) << "after " << write << " slow writes";
  // The counter is one past the last value stored: after three turns the store holds 2 and write
  // is 3.
  EXPECT_EQ(store().getInteger("GateBlood"), write - 1);
}

TEST(KeyValueStoreDataDir, FollowsXdgRules) {
  // Copied into strings because a later setenv may invalidate the pointer getenv returned.
  std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(KeyValueStore::defaultDataDir("somegame"), "/xdg/data/somegame");
  // The XDG rules allow absolute paths only, so a relative one is treated as if unset and the
  // folder under HOME is used.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(KeyValueStore::defaultDataDir("somegame"), "/home/player/.local/share/somegame");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(KeyValueStore::defaultDataDir("somegame"), "/home/player/.local/share/somegame");
  savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  savedHome.empty() ? unsetenv("HOME") : setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
