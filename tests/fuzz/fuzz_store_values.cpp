// The store's values as the game reads them: a store edited by hand (or
// damaged) may hold anything under the game's keys. Each input line is the
// value of the next key; its first byte picks how it is stored (encoded
// text, raw text, integer or boolean), so the decoding and every fallback
// of DataUser run. Reading must give values in their ranges, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

namespace {

struct Key {
  std::string name;
  bool encoded;
};

const std::vector<Key>& keys() {
  static const std::vector<Key> all = [] {
    std::vector<Key> k;
    for (const char* name : {"CurMoneyUser", "LevelUser", "LevelGate", "CurExpUser"})
      k.push_back({name, true});
    for (int w = 0; w < kWeaponCount; ++w)
      for (const char* format : {"WeaponUnlocked%i", "WeaponTypeAmmo_%i", "WeaponTypeLevel_%i"}) {
        char name[64];
        std::snprintf(name, sizeof name, format, w);
        k.push_back({name, true});
      }
    for (const char* name : {"GateBlood", "CurrentWorld", "CurrentLevelInWorld", "MoneyCollect",
                             "countFreeCash", "TimeFreeCash", "LauchedIntoTheFirstLevel", "firstlauch"})
      k.push_back({name, false});
    return k;
  }();
  return all;
}

void put(const Key& key, std::string_view line) {
  auto& store = engine::KeyValueStore::instance();
  const std::string storeKey = key.encoded ? encodeLine(key.name) : key.name;
  std::string_view value = line.empty() ? line : line.substr(1);
  switch (line.empty() ? 0 : line[0] % 4) {
    case 0:
      store.setString(storeKey, encodeLine(value));
      break;
    case 1:
      store.setString(storeKey, value);
      break;
    case 2:
      store.setInteger(storeKey, std::atoi(std::string(value).c_str()));
      break;
    default:
      store.setBool(storeKey, !value.empty() && value[0] & 1);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::FileLookup::instance().setAssetRoot(GD_FUZZ_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths({"Data"});
    DataWareHouse::shareInstance();
    return true;
  }();
  (void)ready;
  engine::resetDiagnostics();
  engine::KeyValueStore::instance().close();  // an empty store in memory
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t pos = 0;
  for (size_t k = 0; pos <= input.size() && k < keys().size(); ++k) {
    size_t end = input.find('\n', pos);
    if (end == std::string_view::npos) end = input.size();
    put(keys()[k], input.substr(pos, end - pos));
    pos = end + 1;
  }
  DataUser::destroy();
  DataUser* user = DataUser::shareInstance();
  if (user->getCurGateBoodLevel() < 0 || user->getCurGateBoodLevel() > 3) std::abort();
  volatile long sink = long(user->getCurMoneyMc()) + user->getCurUserLevel() +
                       (long)(user->getPercentUserExp()) + long(user->getPercentGateBlood()) +
                       user->getCurGateBood() + user->isFreeCashShowInCurrent();
  for (int w = 0; w < kWeaponCount; ++w) {
    if (user->getCurrentWeaponLevel(w) < 0 || user->getCurrentWeaponLevel(w) > 4) std::abort();
    sink = sink + long(user->getCurrentWeapomAmmoByRange(w)) + user->getWeaponUnlocked(w) +
           user->isWeaponFullAmmo(w);
  }
  sink = sink + long(user->getListWeaponUnlocked().size());
  user->unlockNextStage();
  user->increaseCurLevelInWorld();
  user->increaseCurUserExp(int(size));
  DataUser::destroy();
  return 0;
}
