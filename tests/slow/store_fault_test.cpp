// Writes that fail at each of the game's save points, as on a full disk and
// on a read-only file system: the failure is said at every save point, play
// keeps the values, the store on disk stays whole and holds what it held
// before, the last good copy stays whole, and once writes work again the
// next save point keeps everything.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include "data/Catalogue.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "slow/failing_vfs.h"

namespace fs = std::filesystem;
using failing_vfs::Fault;

namespace {

// Runs each save function of DataUser while the store's writes are refused, and checks what is
// logged, what stays in memory and what is on disk. A table pairs each save call with a way to
// read its value back and the value expected, so one test body serves every combination of save
// point and fault. The fixture sets up a temporary store and collects logged errors, while the
// test body switches the fault on and off. Disk contents are judged only after DataUser is
// destroyed and the store reopened, so that values still in memory cannot hide a lost write.
bool faultIntegrityOk(const std::string& file) {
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

// Holds one value for each entry of kSavePoints. The test's two instances differ in every field,
// so an old value cannot pass for a new one.
struct FaultProgress {
  int cash, level, exp, gate, ammo, weaponLevel;
  bool unlocked;
};

// Sets the values without calling any of the ...ToData functions, so that saving stays a separate
// step which the test can make fail.
void putInMemory(DataUser& user, const FaultProgress& p) {
  user.setCurMoneyMc(p.cash);
  user.setCurUserLevel(p.level);
  user.setCurUserExp(p.exp);
  user.setCurGateBoodLevel(p.gate);
  user.setWeaponUnlocked(SHOTGUN, p.unlocked);
  user.setCurrentWeaponLevel(SHOTGUN, p.weaponLevel);
  user.setCurrentWeaponAmmo(SHOTGUN, p.ammo);
}

struct SavePoint {
  // Also becomes part of the generated test name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  std::function<void(DataUser&)> save;
  // What the save point keeps, read back from a fresh DataUser.
  std::function<int(DataUser&)> read;
  // Expected and read values are both int so that all entries share one signature; the unlocked
  // flag is compared as 0 or 1.
  std::function<int(const FaultProgress&)> expected;
};

// The tests select entries by index and take their range from the array's size, so a new entry is
// tested without further changes.
const SavePoint kSavePoints[] = {
    {"setMoneyUserToData", [](DataUser& u) { u.setMoneyUserToData(u.getCurMoneyMc()); },
     [](DataUser& u) { return u.getCurMoneyMc(); }, [](const FaultProgress& p) { return p.cash; }},
    {"setLevelUserToData", [](DataUser& u) { u.setLevelUserToData(u.getCurUserLevel()); },
     [](DataUser& u) { return u.getCurUserLevel(); }, [](const FaultProgress& p) { return p.level; }},
    {"setExpUserToData", [](DataUser& u) { u.setExpUserToData(u.getCurUserExp()); },
     [](DataUser& u) { return u.getCurUserExp(); }, [](const FaultProgress& p) { return p.exp; }},
    {"setLevelGateToData", [](DataUser& u) { u.setLevelGateToData(u.getCurGateBoodLevel()); },
     [](DataUser& u) { return u.getCurGateBoodLevel(); }, [](const FaultProgress& p) { return p.gate; }},
    {"setUnlockWeaponToData", [](DataUser& u) { u.setUnlockWeaponToData(); },
     [](DataUser& u) { return int(u.getWeaponUnlocked(SHOTGUN)); },
     [](const FaultProgress& p) { return int(p.unlocked); }},
    {"setAmmoWeaponToData", [](DataUser& u) { u.setAmmoWeaponToData(); },
     [](DataUser& u) { return u.getCurrentWeaponAmmo(SHOTGUN); },
     [](const FaultProgress& p) { return p.ammo; }},
    {"setLevelWeaponToData", [](DataUser& u) { u.setLevelWeaponToData(); },
     [](DataUser& u) { return u.getCurrentWeaponLevel(SHOTGUN); },
     [](const FaultProgress& p) { return p.weaponLevel; }},
};

// The parameter is an index into kSavePoints and the fault to apply.
class StoreFaults : public ::testing::TestWithParam<std::tuple<int, Fault>> {
 protected:
  void SetUp() override {
    // Done before the test opens the store, so that its connection can go through the failing
    // layer.
    failing_vfs::install();
    char pattern[] = "/tmp/gd_faults_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    file_ = dir_ + "/" + engine::KeyValueStore::kFileName;
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths({"Data"});
    engine::resetDiagnostics();
    // The sink captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    engine::setLogSink([this](engine::LogLevel level, std::string_view, std::string_view message) {
      if (level >= engine::LogLevel::Error) errors_.push_back(std::string(message));
    });
  }
  void TearDown() override {
    // Cleared first, so that the teardown below runs with writes working and no fault leaks into
    // the next test.
    failing_vfs::fault() = Fault::None;
    DataUser::destroy();
    DataWareHouse::destroy();
    engine::KeyValueStore::instance().close();
    engine::setLogSink({});
    engine::resetDiagnostics();
    fs::remove_all(dir_);
  }

  // A fresh DataUser over the store as it is on disk.
  DataUser& reopen() {
    // Destroying DataUser makes the next shareInstance build a new one, and any pointer to the old
    // object is dead from here on. The test therefore fetches the instance again after calling
    // this.
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
    EXPECT_TRUE(engine::KeyValueStore::instance().open(dir_));
    return *DataUser::shareInstance();
  }

  std::string dir_, file_;
  std::vector<std::string> errors_;
};

TEST_P(StoreFaults, AFailedSavePointIsSaidKeepsTheStoreAndIsMadeGoodLater) {
  const SavePoint& point = kSavePoints[std::get<0>(GetParam())];
  const Fault fault = std::get<1>(GetParam());
  SCOPED_TRACE(point.name);
  const FaultProgress before{1200, 2, 30, 1, 20, 1, true};
  const FaultProgress after{4700, 3, 55, 2, 35, 2, false};

  ASSERT_TRUE(engine::KeyValueStore::instance().open(dir_));
  DataWareHouse::shareInstance();
  DataUser* user = DataUser::shareInstance();
  putInMemory(*user, before);
  // Every save point runs once with working writes, giving the store a full set of earlier values
  // to fall back on.
  for (const SavePoint& p : kSavePoints) p.save(*user);
  ASSERT_TRUE(fs::exists(file_ + engine::KeyValueStore::kLastGoodSuffix));

  putInMemory(*user, after);
  // Errors and the refusal count start from nothing here, so the checks below see only the two
  // failing saves.
  errors_.clear();
  failing_vfs::refusedWrites() = 0;
  failing_vfs::fault() = fault;
  point.save(*user);
  point.save(*user);  // said again at the next save point, not once only
  // Shows that the fault was really hit; a save that wrote nothing would otherwise look like a
  // store left intact.
  EXPECT_GT(failing_vfs::refusedWrites(), 0);
  int sayings = 0;
  // Each match adds 1, so two saves must yield exactly two such lines, neither one nor three.
  for (const auto& line : errors_) sayings += line.find("save point") != std::string::npos;
  EXPECT_EQ(sayings, 2) << (errors_.empty() ? "nothing said" : errors_.back());
  EXPECT_EQ(point.read(*user), point.expected(after)) << "play goes on with the new value";

  // Writes work again: the next save point keeps what the failed ones could not.
  failing_vfs::fault() = Fault::None;
  EXPECT_TRUE(faultIntegrityOk(file_));
  EXPECT_TRUE(faultIntegrityOk(file_ + engine::KeyValueStore::kLastGoodSuffix));
  // For the money entry this reads 1200, although memory held 4700 until the reopen.
  EXPECT_EQ(point.read(reopen()), point.expected(before)) << "the store holds what it held before";
  // The reopened DataUser holds the earlier values, so the new ones must be set again.
  putInMemory(*DataUser::getInstance(), after);
  failing_vfs::fault() = fault;
  point.save(*DataUser::getInstance());
  failing_vfs::fault() = Fault::None;
  // Nothing changes in memory between the failed save and this one, so a save that took the failed
  // value as already stored would be caught by the read below.
  point.save(*DataUser::getInstance());
  EXPECT_EQ(point.read(reopen()), point.expected(after));
  EXPECT_TRUE(faultIntegrityOk(file_));
}

// Seven save points times two faults give fourteen tests, with names ending like
// setMoneyUserToData_DiskFull.
INSTANTIATE_TEST_SUITE_P(EverySavePoint, StoreFaults,
                         ::testing::Combine(::testing::Range(0, int(std::size(kSavePoints))),
                                            ::testing::Values(Fault::DiskFull, Fault::ReadOnly)),
                         [](const auto& info) {
                           return std::string(kSavePoints[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) == Fault::DiskFull ? "_DiskFull" : "_ReadOnly");
                         });

}  // namespace
