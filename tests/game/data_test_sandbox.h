#pragma once
// A throw-away asset root and progress store for the data tests. The balance
// fixtures are kept as plain CSV and written out the way the generator ships
// them (encoded where the table format says so).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace datatest {

struct TableFormat {
  std::size_t headerLines;
  bool encoded;
};

inline const std::map<std::string, TableFormat>& tableFormats() {
  static const std::map<std::string, TableFormat> formats = {
      {"MonsterData.csv", {2, true}},
      {"WeaponVulnerable.csv", {1, true}},
      {"GateBlood.csv", {1, true}},
      {"UpgradeWeapon.csv", {2, true}},
      {"BuyAmmo.csv", {2, true}},
      {"TimeWeaponData.csv", {1, true}},
      {"WeaponUnlock.csv", {1, true}},
      {"WeaponApplyDamge.csv", {1, true}},
      {"Bonus.csv", {2, true}},
      {"WeaponUpgrade.csv", {1, true}},
      {"DamgeBoss.csv", {1, true}},
      {"NameTextureMonster.csv", {0, false}},
      {"NameTextureByWeapon.csv", {1, false}},
      {"NameTextureActionPhase.csv", {0, false}},
      {"NameTextureSelectLevel.csv", {0, false}},
      {"NameTextureUpgarade.csv", {0, false}},
      {"NameTextureCollection.csv", {0, false}},
  };
  return formats;
}

using testsupport::readWhole;

class Sandbox {
 public:
  explicit Sandbox(bool withTables = true) {
    std::filesystem::create_directories(root_ / "Data");
    if (withTables) {
      for (const auto& [name, format] : tableFormats()) {
        writeTable(name, readWhole(std::filesystem::path(GD_TEST_FIXTURES) / "data/tables" / name));
      }
    }
    engine::FileLookup::instance().setAssetRoot(root_.string());
    engine::FileLookup::instance().setSearchPaths({"Data"});
    engine::KeyValueStore::instance().open((root_ / "store").string());
    log_.clear();
  }

  ~Sandbox() {
    endProcess();
    engine::KeyValueStore::instance().close();
  }

  // A table from plain text, encoded if its format says so.
  void writeTable(const std::string& name, const std::string& plain) {
    const auto format = tableFormats().find(name);
    const bool encoded = format != tableFormats().end() && format->second.encoded;
    writeRaw("Data/" + name, encoded ? encodeText(plain, format->second.headerLines) : plain);
  }
  void writeRaw(const std::string& relative, const std::string& bytes) {
    root_.write(relative, bytes);
    engine::FileLookup::instance().setAssetRoot(root_.string());  // drops cached misses
  }
  void removeFile(const std::string& relative) { std::filesystem::remove(root_ / relative); }

  // Ends the singletons as a process end would; the store file stays.
  void endProcess() {
    DataWareHouse::destroy();
    DataUser::destroy();
  }
  DataWareHouse& start() { return *DataWareHouse::shareInstance(); }

  const testsupport::LogCapture& log() const { return log_; }
  bool logMentions(const std::string& text) const { return log_.mentions(text); }

 private:
  testsupport::TempDir root_{"gd-data"};
  testsupport::LogCapture log_;
};

}  // namespace datatest
