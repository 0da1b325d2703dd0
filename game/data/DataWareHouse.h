#pragma once
// Every balance table of the game, read once at start and queried by index for
// the rest of the process, plus the wave script of the level being played and
// the two sound switches. On the first launch it also seeds the player's
// progress. Lookups outside the rows or columns a file provided read as 0 (or
// an empty list); the loader has already logged what the file lacked.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"
#include "data/TableRecords.h"
#include "data/WaveRecords.h"

class DataWareHouse {
 public:
  // Created on first use, which reads every table and runs the start steps.
  static DataWareHouse* shareInstance();
  static DataWareHouse* getInstance();
  // The game never ends the warehouse; tests do, to start from fresh files.
  static void destroy();

  std::string getNameMonster(int monster) const;
  int getPowerMonster(int monster) const;
  float getSpeedMonster(int monster) const;
  int getStrenghtMonster(int monster) const;
  int getDefenceMonster(int monster) const;
  int getDameMonster(int monster) const;
  int getHPMonster(int monster) const;
  int getMaxCoinDropMonster(int monster) const;
  int getScoreMonster(int monster) const;
  int getExpMonster(int monster) const;

  bool getVulnerableWeapon(int monster, int weapon) const;
  std::vector<TypeOfWeapons> getLsWeaponVulMons(int monster) const;
  int getPerApplyDameWeapon(int monster, int weapon) const;

  int getGateBlood(int level) const;
  int getGateCash(int level) const;
  int getGateCashRestore(int level) const;

  // Levels 0..4: level 4 repeats level 3.
  int getDamgeUpgradeWeapon(int weapon, int level) const;
  int getCashUpgradeWeapon(int weapon, int level) const;
  // Levels 0..3.
  int getAmmoWeapon(int weapon, int level) const;
  int getAmmoCashWeapon(int weapon, int level) const;
  // At the weapon's current upgrade level in the player's progress (a level
  // above 3 reads as 3, the top row of the table).
  int getMaxAmmoWeapon(int weapon) const;
  int getAmmoAtBuy(int weapon) const;
  int getCashAtBuy(int weapon) const;

  // Rows 0 chainsaw, 1 machine gun, 2 flame gun, 3 electric gun; seconds.
  float getTimeApplyDame(int row) const;
  float getTimePendingRegenEnergy(int row) const;
  float getDurationRegenEnergy(int row) const;
  float getDurationDecreaseEnergy(int row) const;

  // Player levels counted from 1, as shown.
  int getLvLMcUnloclWeapon(int weapon) const;
  int getMCLevelToUpgrade(int weapon, int level) const;
  int getBonusAtLevel(int world, int level, int stars) const;
  // `boss` is the row: 0 for BOSS_ORC_GAINT up to 5 for BOSS_ULTIMATE.
  int getDamgeBoss(int boss, int attack) const;
  // Experience needed to leave the 0-based player level.
  int getUserExpAtLevel(int level) const;

  std::vector<std::string> getNameTextureByMonster(int monster) const;
  std::vector<std::string> getNameTextureByWeapon(int weapon) const;
  std::vector<std::string> getNameTextureActionPhase() const { return nameTextureActionPhase_; }
  std::vector<std::string> getNameTextureSelectLevel() const { return nameTextureSelectLevel_; }
  std::vector<std::string> getNameTextureUpgrade() const { return nameTextureUpgrade_; }
  std::vector<std::string> getNameTextureCollection() const { return nameTextureCollection_; }

  bool getIsMusicOff() const;
  void setIsMusicOff(bool flag);
  bool getIsSoundOff() const;
  // Turning sound off also stops every effect that is playing.
  void setIsSoundOff(bool flag);

  static std::vector<std::string> split(std::string_view text, char separator);

  // The wave script of one level; replaces the previous level whole.
  void loadDataWave(int world, int level);
  int getTotalWave() const;
  int getTotalGroup(int wave) const;
  float getTimeDelayGroup(int wave, int group) const;
  int getIdMonster(int wave, int group) const;
  int getNumberMonsterInGroup(int wave, int group) const;
  float getDelayMonsterInGroup(int wave, int group) const;
  // Seven or more drop chances in percent, one per TypeOfItem.
  const std::vector<int>& getRateItemInGroup(int wave, int group) const;
  std::vector<TypeOfMonster> getListAllTypeMonsterInLevel() const;
  // Those kinds and the kinds their bosses call into the fight, each once in
  // ascending order: what a level loads before its battle.
  std::vector<TypeOfMonster> getListTypeMonsterToLoad() const;
  // Score of killing every monster of the level: the base of the star grade.
  float getMaxScoreLevel() const { return maxScoreLevel_; }

 private:
  DataWareHouse() = default;
  void loadData();
  void loadMonsterData();
  void loadMonsterValnerable();
  void loadGateBloodData();
  void loadUpgradeWeaponData();
  void loadAmmoWeaponData();
  void loadTimeWeaponData();
  void loadWeaponUnlockData();
  void loadWeaponApplyDamge();
  void loadBonus();
  void loadWeaponUpgrade();
  void loadDamgeBoss();
  void loadDataNameTextureByMonster();
  void loadDataNameTextureByWeapon();
  void loadDataNameTextureActionPhase();
  void loadDataNameTextureSelectLevel();
  void loadDataNameTextureUpgrade();
  void loadDataNameTextureCollection();
  void runStartSteps();

  const DataMonster* monster(int monster) const;
  const DataGroupInWave* groupAt(int wave, int group) const;

  std::vector<DataMonster> monsters_;
  std::vector<DataWeaponVulnerable> vulnerables_;
  std::array<int, kGateLevels> gateBlood_{};
  std::array<int, kGateLevels> gateCash_{};
  std::array<int, kGateLevels> gateCashRestore_{};
  std::vector<DataGroupInWave> groups_;
  std::vector<DataWave> waves_;
  float maxScoreLevel_ = 0.0f;
  std::vector<DataUpgradeWeapon> upgradeWeapons_;
  std::vector<DataAmmoWeapon> ammoWeapons_;
  std::vector<DataTimeWeapon> timeWeapons_;
  std::vector<int> weaponUnlockLevels_;
  std::vector<DataWeaponApplyDamge> applyDamges_;
  std::vector<DataBonus> bonuses_;
  std::vector<DataWeaponUpgrade> weaponUpgrades_;
  std::vector<DataDamgeBoss> bossDamages_;
  std::vector<DataNameTextureByMonster> nameTextureByMonster_;
  std::vector<DataNameTextureByWeapon> nameTextureByWeapon_;
  std::vector<std::string> nameTextureActionPhase_;
  std::vector<std::string> nameTextureSelectLevel_;
  std::vector<std::string> nameTextureUpgrade_;
  std::vector<std::string> nameTextureCollection_;

  static DataWareHouse* s_Instance;
};
