// A damaged store keeps every value that can still be read: the rows the
// damaged file still gives, then the last good copy of the last save point,
// and says so in one log line. Each case damages the file in one way and
// checks which values survive.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/key_value_store.h"
#include "engine/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kPage = 4096;

std::string keyOf(int i) {
  char key[16];
  std::snprintf(key, sizeof key, "k%03d", i);
  return key;
}
// Long enough that a few hundred keys fill several pages.
std::string valueOf(const char* era, int i) {
  return std::string(era) + std::to_string(i) + std::string(60, '.');
}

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

void overwrite(const std::string& file, off_t at, size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(length, '\0');
  for (char& c : bytes) c = char(random());
  int fd = ::open(file.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), length, at), ssize_t(length));
  ::close(fd);
}

enum class Damage { HeaderGarbage, TablePageGarbage, LeafPageGarbage, TruncatedMidPage };

struct DamageCase {
  const char* name;
  Damage damage;
  int keys;           // how many keys the store holds
  bool lastGoodCopy;  // a save point ran before the last writes
  int leastFromFile;  // at least this many keys keep their latest value
  bool allSurvive;    // no key falls back to its default
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gd_damage_XXXXXX";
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
    fs::remove_all(dir_);
  }

  // Keys hold "old" at the save point and "new" after it; "late" exists
  // only after it.
  void fill(const DamageCase& c) {
    auto& store = KeyValueStore::instance();
    ASSERT_TRUE(store.open(dir_));
    for (int i = 0; i < c.keys; ++i) store.setString(keyOf(i), valueOf("old", i));
    if (c.lastGoodCopy) {
      ASSERT_TRUE(store.savePoint());
    }
    for (int i = 0; i < c.keys; ++i) store.setString(keyOf(i), valueOf("new", i));
    store.setInteger("late", 7);
    store.close();
  }

  void damage(const DamageCase& c) {
    const auto size = fs::file_size(file_);
    switch (c.damage) {
      case Damage::HeaderGarbage:
        overwrite(file_, 0, 100, 1);
        break;
      case Damage::TablePageGarbage:
        overwrite(file_, kPage, kPage, 2);
        break;  // page 2: the table
      case Damage::LeafPageGarbage:
        overwrite(file_, 3 * kPage, kPage, 3);
        break;  // page 4: a leaf
      case Damage::TruncatedMidPage:
        fs::resize_file(file_, size - kPage / 2 - 144);
        break;
    }
  }

  std::string dir_, file_;
  std::vector<std::string> errors_;
};

class StoreDamageKinds : public DamagedStore, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamageKinds, KeepsEveryReadableValueAndSaysWhatHappened) {
  const DamageCase& c = GetParam();
  fill(c);
  ASSERT_GE(fs::file_size(file_), size_t(c.keys > 20 ? 5 * kPage : 2 * kPage));
  damage(c);

  auto& store = KeyValueStore::instance();
  errors_.clear();
  ASSERT_TRUE(store.open(dir_));
  int latest = 0, fromCopy = 0, lost = 0;
  for (int i = 0; i < c.keys; ++i) {
    std::string v = store.getString(keyOf(i), "default");
    if (v == valueOf("new", i)) {
      ++latest;
    } else if (v == valueOf("old", i)) {
      ++fromCopy;
    } else {
      ++lost;
    }
    EXPECT_TRUE(v == "default" || v == valueOf("new", i) || v == valueOf("old", i)) << keyOf(i) << " = " << v;
  }
  SCOPED_TRACE(std::to_string(latest) + " latest, " + std::to_string(fromCopy) + " from the copy, " +
               std::to_string(lost) + " lost");
  EXPECT_GE(latest, c.leastFromFile);
  if (c.allSurvive) {
    EXPECT_EQ(lost, 0);
  }
  if (!c.lastGoodCopy) {
    EXPECT_EQ(fromCopy, 0);
  }

  ASSERT_EQ(errors_.size(), 1u) << (errors_.size() > 1 ? errors_[1] : "");
  EXPECT_NE(errors_[0].find("\"" + file_ + "\" was damaged"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find(file_ + ".damaged"), std::string::npos) << errors_[0];
  EXPECT_TRUE(fs::exists(file_ + ".damaged"));

  // The fresh file is sound, takes writes and keeps what it was given.
  const std::string first = store.getString(keyOf(0), "default");
  store.setInteger("after", 1);
  store.close();
  EXPECT_TRUE(integrityOk(file_));
  ASSERT_TRUE(store.open(dir_));
  EXPECT_EQ(store.getInteger("after"), 1);
  EXPECT_EQ(store.getString(keyOf(0), "default"), first);
  EXPECT_EQ(errors_.size(), 1u);
}

// Damage found by a later read: the store recovers there and then, and what
// this session wrote before is kept.
TEST_F(DamagedStore, ACorruptionErrorDuringPlayIsRecoveredTheSameWay) {
  fill({"", Damage::LeafPageGarbage, 300, true, 0, true});
  auto& store = KeyValueStore::instance();
  ASSERT_TRUE(store.open(dir_));
  store.setString("written this session", "kept");
  // Another connection commits, so the store's page cache is dropped, and
  // the first leaf is damaged under it.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
  overwrite(file_, 2 * kPage, kPage, 4);
  ASSERT_EQ(
      sqlite3_exec(other, "INSERT OR REPLACE INTO entries VALUES ('zzz', 0, 1)", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(other);
  errors_.clear();

  const std::string first = store.getString(keyOf(0), "default");
  EXPECT_TRUE(first == valueOf("old", 0) || first == valueOf("new", 0)) << first;
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("was damaged"), std::string::npos) << errors_[0];
  EXPECT_EQ(store.getString("written this session"), "kept");
  EXPECT_EQ(store.getString(keyOf(299)), valueOf("new", 299));
  store.setInteger("after", 2);
  store.close();
  EXPECT_TRUE(integrityOk(file_));
  ASSERT_TRUE(store.open(dir_));
  EXPECT_EQ(store.getString("written this session"), "kept");
  EXPECT_EQ(store.getInteger("after"), 2);
}

// clang-format off
const DamageCase kDamageCases[] = {
  // A header that is not SQLite's: nothing in the file can be read.
  {"HeaderGarbageWithCopy",    Damage::HeaderGarbage,    300, true,  0,   true},
  {"HeaderGarbageNoCopy",      Damage::HeaderGarbage,    300, false, 0,   false},
  // Random bytes over the only table page of a small store, header intact.
  {"TablePageGarbageWithCopy", Damage::TablePageGarbage, 10,  true,  0,   true},
  {"TablePageGarbageNoCopy",   Damage::TablePageGarbage, 10,  false, 0,   false},
  // One leaf of a larger store: only the keys on that page go back a step.
  {"LeafPageGarbageWithCopy",  Damage::LeafPageGarbage,  300, true,  250, true},
  {"LeafPageGarbageNoCopy",    Damage::LeafPageGarbage,  300, false, 250, false},
  // The last page cut in the middle.
  {"TruncatedWithCopy",        Damage::TruncatedMidPage, 300, true,  270, true},
  {"TruncatedNoCopy",          Damage::TruncatedMidPage, 300, false, 270, false},
  {"SmallTruncatedWithCopy",   Damage::TruncatedMidPage, 10,  true,  0,   true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Kinds, StoreDamageKinds, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
