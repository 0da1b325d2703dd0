#include "unlock_all.h"

#include "app/SearchPaths.h"
#include "data/Catalogue.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/TableRecords.h"
#include "engine/file_lookup.h"

namespace desktop {

void unlockAll() {
  engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
  const DataWareHouse& data = *DataWareHouse::shareInstance();
  DataUser& user = *DataUser::shareInstance();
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

}  // namespace desktop
