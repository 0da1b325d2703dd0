#pragma once
// The player's progress. Cash, levels, experience and the three per-weapon
// lists live in memory and reach the persistent store only through the save
// operations (called at fixed moments by the screens), each of which is also
// one of the store's save points (its last good copy); everything else is
// read and written in the store on every access. Cash, the levels, the
// experience and the weapon lists are stored in the encoded text form, key
// and value both.

#include <array>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"

class DataUser {
 public:
  static DataUser* shareInstance();
  static DataUser* getInstance();
  // The game keeps its progress object for the whole process; tests end it to
  // read a store afresh.
  static void destroy();

  // The free-cash window measures wall-clock time; tests put their own clock in.
  using Clock = std::function<std::time_t()>;
  static void setClock(Clock clock);

  // Figures no play can pass: a stored value beyond them is damage (or an
  // edited store) and is brought back as it is read, so no sum overflows.
  static constexpr int kTopCash = 999'999'999;
  // The highest level whose experience need (15 l (l + 1) + 40) fits an int.
  static constexpr int kTopUserLevel = 9999;
  // The shop and the tray's pictures stop at this weapon level.
  static constexpr int kTopWeaponLevelSold = 3;

  // Cash, from 0 to kTopCash.
  int getCurMoneyMc() const { return cash_; }
  void setCurMoneyMc(int value) { cash_ = heldCash(value); }
  void increaseMoneyUser(int amount) { cash_ = heldCash(static_cast<long long>(cash_) + amount); }
  void minusCurMoneyMc(int amount) { cash_ = heldCash(static_cast<long long>(cash_) - amount); }
  void setMoneyUserToData(int value);
  int getMoneyUserFromeData();

  // Player level (0-based) and experience inside it.
  int getCurUserLevel() const { return level_; }
  void setCurUserLevel(int level) { level_ = level; }
  int getCurUserExp() const { return exp_; }
  void setCurUserExp(int exp) { exp_ = exp; }
  // Gains at most one level per call; the rest is carried.
  void increaseCurUserExp(int amount);
  float getPercentUserExp() const;
  void setLevelUserToData(int level);
  void setExpUserToData(int exp);
  int getLevelUserFromeData();
  int getExpUserFromeData();

  // Gate: the level in memory, the blood in the store.
  int getCurGateBoodLevel() const { return gateLevel_; }
  void setCurGateBoodLevel(int level);
  void increaseCurGateBoodLevel() { setCurGateBoodLevel(gateLevel_ + 1); }
  void setLevelGateToData(int level);
  int getLevelGateFromeData();
  int getCurGateBood();
  void setCurGateBood(int blood);
  void restoreBlood();
  void increaseCurGateBlood(int amount);
  void minusCurGateBlood(int amount);
  bool isGateFullBlood();
  bool isOutOfGateBlood();
  float getPercentGateBlood();

  // Weapons, in memory. Weapons outside 0..9 read as locked, empty, level 0.
  bool getWeaponUnlocked(int weapon) const;
  void setWeaponUnlocked(int weapon, bool flag);
  std::vector<TypeOfWeapons> getListWeaponUnlocked() const;
  int getCurrentWeaponAmmo(int weapon) const;
  // Capped at the maximum of the weapon's current level.
  void setCurrentWeaponAmmo(int weapon, int ammo);
  void increaseCurrentWeaponAmmo(int weapon, int amount);
  void decreaseCurrentWeaponAmmo(int weapon, int amount);
  int getCurrentWeapomAmmoByRange(int weapon) const;
  bool isWeaponFullAmmo(int weapon) const;
  bool isWeaponHasAmmo(int weapon) const { return weapon > CHAINSAW; }
  int getCurrentWeaponLevel(int weapon) const;
  void setCurrentWeaponLevel(int weapon, int level);
  void increaseCurrentWeaponLevel(int weapon) {
    setCurrentWeaponLevel(weapon, getCurrentWeaponLevel(weapon) + 1);
  }

  bool getIsUnlockWeaponAtIndex(int i) const { return getWeaponUnlocked(i); }
  void setIsUnlockWeaponAtIndex(int i, bool flag) { setWeaponUnlocked(i, flag); }
  int getAmmoWeaponAtIndex(int i) const { return getCurrentWeaponAmmo(i); }
  void setAmmoWeaponAtIndex(int i, int ammo) { setCurrentWeaponAmmo(i, ammo); }
  int getLevelWeaponAtIndex(int i) const { return getCurrentWeaponLevel(i); }
  void setLevelWeaponAtIndex(int i, int level) { setCurrentWeaponLevel(i, level); }

  void setUnlockWeaponToData();
  void setAmmoWeaponToData();
  void setLevelWeaponToData();
  bool getUnlockWeaponFromeData(int i);
  int getAmmoWeaponFromeData(int i);
  int getLevelWeaponFromeData(int i);
  void setUnlockAllWeapon();
  void setAmmoAllWeapon();
  void setLevelAllWeapon();

  // Level map, worlds 0..4 and levels 0..5, current stage in the store.
  void setStageUnlocked(int world, int level, bool flag);
  bool getStageUnlocked(int world, int level);
  void unlockNextStage();
  void setRewardStage(int world, int level, int stars);
  int getRewardStage(int world, int level);
  void increaseCurLevelInWorld();

  // Monster kinds met.
  bool getNewZBComing(int monster);
  void setNewZBComing(int monster, bool flag);
  bool isOverNewZBComing();

  bool getWeaponPrepareUnlocked(int weapon);
  void setWeaponPrepareUnlocked(int weapon, bool flag);
  bool getWeaponUnlockedEffect(int weapon);
  void setWeaponUnlockedEffect(int weapon, bool flag);
  int getMoneyCollect();
  void setMoneyCollect(int value);
  void increaseMoneyCollect(int amount) { setMoneyCollect(getMoneyCollect() + amount); }
  bool getLauchedIntoTheFirstLevel();
  void setLauchedIntoTheFirstLevel(bool flag);

  // Free cash: nine rewards, then the offer rests for 15 minutes.
  int getCountFreeCash();
  void setCountFreeCash(int n);
  int getTimeFreeCash();
  void setTimeFreeCash(int t);
  void increaseCountFreeCash();
  bool isFreeCashShowInCurrent();

  static std::string encoded(std::string_view text);
  // Text that is not whole encoded bytes decodes as far as it goes.
  static std::string decoded(std::string_view text);

 private:
  DataUser();
  static int heldCash(long long value) {
    return static_cast<int>(value < 0 ? 0 : value > kTopCash ? kTopCash : value);
  }
  // Encoded keys. A stored value that is not whole encoded bytes reads as
  // the default; one that decodes to no number reads as 0.
  int readEncodedInt(std::string_view key, int defaultValue);
  void writeEncodedInt(std::string_view key, int value);

  int cash_ = 0;
  int level_ = 0;
  int gateLevel_ = 0;
  int exp_ = 0;
  std::array<int, kWeaponCount> ammo_{};
  std::array<bool, kWeaponCount> unlocked_{};
  std::array<int, kWeaponCount> weaponLevel_{};

  static DataUser* s_Instance;
};
