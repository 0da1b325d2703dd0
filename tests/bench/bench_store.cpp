// Store writes happen during play (gate hits, kills, pickups), so one write
// must cost microseconds, never an fsync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/key_value_store.h"

namespace {

class OpenStore {
 public:
  OpenStore() {
    char pattern[] = "/tmp/gd_bench_store_XXXXXX";
    if (mkdtemp(pattern)) dir_ = pattern;
    ok_ = !dir_.empty() && engine::KeyValueStore::instance().open(dir_);
  }
  ~OpenStore() {
    engine::KeyValueStore::instance().close();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  bool ok_ = false;
};

void BM_StoreSetInteger(benchmark::State& state) {
  OpenStore open;
  if (!open.ok()) return state.SkipWithError("cannot open a store");
  auto& store = engine::KeyValueStore::instance();
  int i = 0;
  for (auto _ : state) store.setInteger("GateBlood", ++i);
}
BENCHMARK(BM_StoreSetInteger)->Unit(benchmark::kMicrosecond);

void BM_StoreSetString(benchmark::State& state) {
  OpenStore open;
  if (!open.ok()) return state.SkipWithError("cannot open a store");
  auto& store = engine::KeyValueStore::instance();
  // About the size of an encoded cash value: key and value 8 bits per character.
  const std::string key(96, '1');
  std::string value(64, '0');
  int i = 0;
  for (auto _ : state) {
    value[i++ % value.size()] ^= 1;
    store.setString(key, value);
  }
}
BENCHMARK(BM_StoreSetString)->Unit(benchmark::kMicrosecond);

void BM_StoreGetInteger(benchmark::State& state) {
  OpenStore open;
  if (!open.ok()) return state.SkipWithError("cannot open a store");
  auto& store = engine::KeyValueStore::instance();
  for (int k = 0; k < 200; ++k) store.setInteger("NewZombie_Appear" + std::to_string(k), k);
  int sum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(sum += store.getInteger("NewZombie_Appear17"));
}
BENCHMARK(BM_StoreGetInteger)->Unit(benchmark::kMicrosecond);

// A save point (the last good copy, synced and renamed into place) over a
// store the size of a player's progress; it runs when a screen is left,
// never inside a frame.
void BM_StoreSavePoint(benchmark::State& state) {
  OpenStore open;
  if (!open.ok()) return state.SkipWithError("cannot open a store");
  auto& store = engine::KeyValueStore::instance();
  for (int k = 0; k < 200; ++k) store.setString(std::string(96, char('a' + k % 26)) + std::to_string(k), "1");
  int i = 0;
  for (auto _ : state) {
    store.setInteger("GateBlood", ++i);
    if (!store.savePoint()) return state.SkipWithError("save point failed");
  }
}
BENCHMARK(BM_StoreSavePoint)->Unit(benchmark::kMillisecond);

}  // namespace
