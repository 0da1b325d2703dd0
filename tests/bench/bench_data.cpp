// Start-up cost of the data layer on the shipped asset root: every table read
// and decoded plus the start steps, and one level's wave script.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

namespace {

// Times how long the data singletons take to load from the shipped assets. Each benchmark holds a
// ShippedRoot for its whole run: it points the file lookup at the assets and opens the key-value
// store in a fresh temporary directory before a data instance is asked for, then undoes the store
// and the singletons when the benchmark returns.
struct ShippedRoot {
  ShippedRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gd-bench-data-XXXXXX").string();
    storeDir = mkdtemp(pattern.data());
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths({"1024x768 Tiny", "Data", "DataTexture", "Sounds"});
    engine::KeyValueStore::instance().open(storeDir);
  }
  ~ShippedRoot() {
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
    std::filesystem::remove_all(storeDir);
  }
  std::string storeDir;
};

void BM_LoadAllTables(benchmark::State& state) {
  ShippedRoot root;
  for (auto _ : state) {
    // Dropping both singletons inside the loop makes every pass load anew, so the time includes
    // their teardown.
    DataWareHouse::destroy();
    DataUser::destroy();
    benchmark::DoNotOptimize(DataWareHouse::shareInstance());
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMicrosecond);

void BM_LoadOneWave(benchmark::State& state) {
  ShippedRoot root;
  // Fetched before the loop, which keeps the table loading out of the wave's time.
  DataWareHouse* data = DataWareHouse::shareInstance();
  for (auto _ : state) {
    data->loadDataWave(4, 5);
    benchmark::DoNotOptimize(data->getTotalWave());
  }
}
BENCHMARK(BM_LoadOneWave)->Unit(benchmark::kMicrosecond);

}  // namespace
