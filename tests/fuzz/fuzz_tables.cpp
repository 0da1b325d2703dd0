// The whole table loader over a damaged asset root: the first byte picks a
// table of the shipped "Data" folder, the rest replaces its contents, and the
// warehouse reads every table and answers its questions without a crash.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// The scratch folder and the sorted paths of the tables in it; an index into tables is how an
// input names the file it damages.
struct Root {
  fs::path dir;
  std::vector<fs::path> tables;
};

// A private copy of the shipped tables, so a run never edits the build's.
const Root& root() {
  // Built on the first input and kept for the whole process. The process id in the folder name
  // keeps fuzzers running side by side apart, and a leftover folder of the same name is removed
  // before copying.
  static Root r = [] {
    Root made;
    made.dir = fs::temp_directory_path() / ("gd-fuzz-tables-" + std::to_string(getpid()));
    fs::remove_all(made.dir);
    fs::create_directories(made.dir);
    fs::copy(fs::path(GD_FUZZ_ASSET_ROOT) / "Data", made.dir / "Data", fs::copy_options::recursive);
    // The iterator does not descend, so files in subfolders of Data are copied but never picked
    // for damage.
    for (const auto& entry : fs::directory_iterator(made.dir / "Data"))
      if (entry.is_regular_file()) made.tables.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same first byte pick the same table on
    // every run, so a saved input can be replayed.
    std::sort(made.tables.begin(), made.tables.end());
    engine::FileLookup::instance().setAssetRoot(made.dir.string());
    engine::FileLookup::instance().setSearchPaths({"Data"});
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::KeyValueStore::instance().close();
    return made;
  }();
  return r;
}

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Root& r = root();
  if (size == 0 || r.tables.empty()) return 0;
  // With 5 tables, a first byte of 12 picks index 2.
  const fs::path& table = r.tables[data[0] % r.tables.size()];
  const std::string original = readWhole(table);
  // The temporary stream is closed at the end of this statement, so the new contents are on disk
  // before the warehouse reads them. A one-byte input leaves the table empty.
  std::ofstream(table, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  engine::resetDiagnostics();
  // Both singletons are dropped so that shareInstance below builds a new warehouse from the
  // damaged folder instead of returning the earlier one.
  DataUser::destroy();
  DataWareHouse::destroy();
  DataWareHouse* w = DataWareHouse::shareInstance();
  // Writes to a volatile count as visible effects, so the values read below are really used.
  volatile long sink = 0;
  for (int kind = 0; kind < kMonsterCount; ++kind) {
    sink = sink + w->getHPMonster(kind) + w->getDefenceMonster(kind) + w->getExpMonster(kind) +
           long(w->getSpeedMonster(kind)) + long(w->getNameTextureByMonster(kind).size());
    for (int weapon = 0; weapon < kWeaponCount; ++weapon)
      sink = sink + w->getPerApplyDameWeapon(kind, weapon) + w->getVulnerableWeapon(kind, weapon);
  }
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
    sink = sink + w->getMaxAmmoWeapon(weapon) + w->getLvLMcUnloclWeapon(weapon) + w->getAmmoAtBuy(weapon);
    for (int level = 0; level < 5; ++level)
      sink = sink + w->getDamgeUpgradeWeapon(weapon, level) + w->getCashUpgradeWeapon(weapon, level);
  }
  for (int level = 0; level < 4; ++level) sink = sink + w->getGateBlood(level) + w->getUserExpAtLevel(level);
  for (int row = 0; row < 4; ++row) sink = sink + long(w->getTimeApplyDame(row));
  for (int boss = 0; boss < 6; ++boss) sink = sink + w->getDamgeBoss(boss, 0);
  sink = sink + w->getBonusAtLevel(0, 0, 3);
  // The byte that picked the table also picks the wave: with 3 worlds and 10 levels, 17 would give
  // world 2 and level 5. The remainders keep both indices in range.
  w->loadDataWave(data[0] % kWorldCount, (data[0] / kWorldCount) % kLevelsPerWorld);
  for (int wave = 0; wave < w->getTotalWave(); ++wave)
    for (int group = 0; group < w->getTotalGroup(wave); ++group)
      sink = sink + w->getIdMonster(wave, group) + w->getNumberMonsterInGroup(wave, group);
  DataUser::destroy();
  DataWareHouse::destroy();
  // Puts the table back, so the next input starts with one damaged table and not a pile of them.
  std::ofstream(table, std::ios::binary) << original;
  return 0;
}
