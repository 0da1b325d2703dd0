#include "unlock_all.h"

#include <algorithm>

#include "app/SearchPaths.h"
#include "data/Catalogue.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/TableRecords.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"

namespace desktop {

void unlockAll() {
  engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
  const DataWareHouse& data = *DataWareHouse::shareInstance();
  DataUser& user = *DataUser::shareInstance();
  // The tray offers a weapon from its player level on, so the player is
  // raised to the level of the last weapon to come (levels count from 0).
  int playerLevel = user.getCurUserLevel();
  for (int weapon = 0; weapon < kWeaponCount; ++weapon)
    playerLevel = std::max(playerLevel, data.getLvLMcUnloclWeapon(weapon) - 1);
  user.setCurUserLevel(playerLevel);
  user.setLevelUserToData(playerLevel);
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
    user.setWeaponUnlocked(weapon, true);
    user.setCurrentWeaponLevel(weapon, kWeaponLevels - 1);
    // The most a weapon carries depends on its level, so the level comes first.
    user.setCurrentWeaponAmmo(weapon, data.getMaxAmmoWeapon(weapon));
  }
  user.setUnlockWeaponToData();
  user.setLevelWeaponToData();
  user.setAmmoWeaponToData();
  user.setCurGateBoodLevel(kGateLevels - 1);
  user.setLevelGateToData(kGateLevels - 1);
  user.restoreBlood();
  for (int world = 0; world < kWorldCount; ++world)
    for (int level = 0; level < kLevelsPerWorld; ++level) user.setStageUnlocked(world, level, true);
}

void openStage(int world, int level) {
  auto& store = engine::KeyValueStore::instance();
  const engine::KeyValueStore::SaveMoment moment;
  DataUser::shareInstance()->setStageUnlocked(world, level, true);
  store.setInteger("CurrentWorld", world);
  store.setInteger("CurrentLevelInWorld", level);
  DataWareHouse::shareInstance()->loadDataWave(world, level);
  store.savePoint();
}

}  // namespace desktop
