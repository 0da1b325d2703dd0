/*
 * Both init paths look up a picture by kind and level, give up before any stats are set when it is
 * missing, and then share initStats. That step fills the stats from the warehouse and the player's
 * progress and builds the shuffled critical-hit table, which isCrit reads by index. The paths
 * differ in where the picture comes from and in how many flags are set.
 */
#include "weapons/Weapon.h"

#include <utility>

#include "app/RandomSource.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

bool Weapon::initWepon(int level, TypeOfWeapons type) {
  engine::Texture* texture =
      engine::TextureCache::instance().addImage(GlobalObject::shareInstance()->getWeaponImage(type, level));
  if (!texture || !initWithTexture(texture, engine::Rect({0, 0}, texture->size()), false)) return false;
  initStats(level, type, kCritsPicture);
  return true;
}

bool Weapon::initWeponInGame(int level, TypeOfWeapons type) {
  engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
      GlobalObject::shareInstance()->getWeaponImageInGame(type, level));
  if (!frame || !initWithSpriteFrame(frame)) return false;
  initStats(level, type, kCritsInGame);
  return true;
}

void Weapon::initStats(int level, TypeOfWeapons type, int crits) {
  setLevel(level);
  setType(type);
  setDamge(DataWareHouse::shareInstance()->getDamgeUpgradeWeapon(type, level));
  setNumOfAmmo(DataUser::shareInstance()->getCurrentWeaponAmmo(type));
  createArrRateCrit(crits);
  setCountAttack(0);
}

bool Weapon::isCrit(int n) const { return n >= 0 && n < getCritTableSize() && arrRateCrit_[n]; }

void Weapon::shuffleArrRateCrit() {
  // The classic random shuffle: each place swaps with one drawn at or before it.
  RandomSource& random = RandomSource::shared();
  for (size_t i = 1; i < arrRateCrit_.size(); ++i) {
    const size_t j = static_cast<size_t>(random.next(static_cast<long>(i) + 1));
    if (j != i) {
      // Elements of vector<bool> are proxies, so the swap goes through a plain bool.
      const bool held = arrRateCrit_[i];
      arrRateCrit_[i] = arrRateCrit_[j];
      arrRateCrit_[j] = held;
    }
  }
}

// With a count of 5, the first five of the 100 appended flags are set before the shuffle spreads
// them.
void Weapon::createArrRateCrit(int count) {
  for (int i = 0; i < kCritTableSize; ++i) arrRateCrit_.push_back(i < count);
  shuffleArrRateCrit();
}
