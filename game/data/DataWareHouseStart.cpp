// The warehouse's start steps: seeding the progress on the very first launch
// and the fixes applied on every start.

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/key_value_store.h"

namespace {
// Given once, in the first-launch seeding below; later starts leave the balance alone.
constexpr int kStartingCash = 1000;
}

void DataWareHouse::runStartSteps() {
  auto& store = engine::KeyValueStore::instance();
  DataUser* user = DataUser::shareInstance();
  if (!store.getBool("firstlauch", false)) {
    // Seeded whole or not at all: a start killed half-way seeds again.
    engine::KeyValueStore::SaveMoment moment;
    store.setBool("firstlauch", true);
    user->setCurGateBood(getGateBlood(0));
    for (std::size_t k = 0; k < weaponUnlockLevels_.size() && k < static_cast<std::size_t>(kWeaponCount);
         ++k) {
      if (user->getCurUserLevel() + 1 >= weaponUnlockLevels_[k])
        user->setWeaponUnlocked(static_cast<int>(k), true);
    }
    user->setCurMoneyMc(kStartingCash);
    user->setMoneyUserToData(kStartingCash);
    user->setCurrentWeaponAmmo(HANDGUN, getMaxAmmoWeapon(HANDGUN));
  }
  if (!user->getLauchedIntoTheFirstLevel()) user->setCurrentWeaponAmmo(HANDGUN, getMaxAmmoWeapon(HANDGUN));
  user->setStageUnlocked(0, 0, true);
  user->setWeaponUnlockedEffect(KNIFE, true);
  user->setWeaponUnlockedEffect(HANDGUN, true);
}
