/*
 * Reads the game's table files into lists of records when the shared object is first asked for,
 * then answers lookups by position in those lists. An index with no row or column gives 0, false
 * or an empty result, so callers need no range check but cannot tell a missing entry from a real
 * 0. Ammunition lookups also depend on the weapon level held by DataUser, which calls back here
 * for its maxima. The music and sound switches are no tables: they are read from and written to
 * the key-value store on each call.
 */
#include "data/DataWareHouse.h"

#include <algorithm>
#include <climits>

#include "data/DataUser.h"
#include "data/TableFile.h"
#include "data/TableFormats.h"
#include "data/TextFields.h"
#include "engine/audio.h"
#include "engine/key_value_store.h"

namespace {

// Null stands for an index outside the list, and the lookups below turn it into their empty
// result. The pointer leads into the vector, so it is good only until that table is loaded again
// or the warehouse is destroyed.
template <typename T>
const T* rowAt(const std::vector<T>& rows, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? &rows[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

// T{} is 0 for the number lists, which is where the zeros for an unknown level, weapon or attack
// come from.
template <typename T, std::size_t N>
T entryAt(const std::array<T, N>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? list[static_cast<std::size_t>(index)] : T{};
}

template <typename T>
T entryAt(const std::vector<T>& list, int index) {
  const T* entry = rowAt(list, index);
  return entry ? *entry : T{};
}

// Reads every row of a row-per-line table into records, logging the first
// problem of the file.
template <typename Record>
std::vector<Record> loadRecords(const TableFormat& format) {
  const TableFile table = TableFile::read(format);
  std::vector<Record> records;
  records.reserve(table.rowCount());
  for (std::size_t i = 0; i < table.rowCount(); ++i) {
    RowReader reader(table.row(i));
    // One record is added for each row, whatever the reader found in it. Lookups go by position,
    // so leaving out a bad row would shift the rows after it to the wrong monster or weapon.
    records.push_back(Record::fromRow(reader));
    reader.reportTo(table, i);
  }
  table.expectRows(format.rows);
  return records;
}

// The progress object accepts level 4; the ammunition table stops at 3.
int ammoLevelOf(int weapon) {
  return std::min(DataUser::shareInstance()->getCurrentWeaponLevel(weapon), kWeaponLevels - 1);
}

// Empty rows and cells that cleanSheetName() turns down are left out, so a position in the result
// need not match a line of the file. These lists are for walking through, not for lookup by
// number.
std::vector<std::string> loadSheetList(const TableFormat& format) {
  const TableFile table = TableFile::read(format);
  std::vector<std::string> sheets;
  for (const TableRow& row : table.rows()) {
    if (row.empty()) continue;
    // A copy, because the table is const; once accepted it is moved into the list.
    std::string cell = row[0];
    if (cleanSheetName(cell)) sheets.push_back(std::move(cell));
  }
  return sheets;
}

}  // namespace

DataWareHouse* DataWareHouse::s_Instance = nullptr;

DataWareHouse* DataWareHouse::shareInstance() {
  if (!s_Instance) {
    // Published before loading: the start steps reach back here through the
    // progress object, and must find this instance, not make a second one.
    s_Instance = new DataWareHouse();
    s_Instance->loadData();
  }
  return s_Instance;
}

// Creates nothing: null before the first shareInstance() and after destroy(). While loadData()
// runs it already returns the object, with only part of the tables filled.
DataWareHouse* DataWareHouse::getInstance() { return s_Instance; }

// Record pointers obtained from monster() end with the object; the next shareInstance() reads the
// files again.
void DataWareHouse::destroy() {
  delete s_Instance;
  s_Instance = nullptr;
}

// The start steps come last because they work through the progress object, which looks up its
// limits here. With the ammunition table still empty, for instance, the maximum would be 0 and
// setCurrentWeaponAmmo() would cut the ammunition to nothing.
void DataWareHouse::loadData() {
  loadMonsterData();
  loadMonsterValnerable();
  loadGateBloodData();
  loadUpgradeWeaponData();
  loadAmmoWeaponData();
  loadTimeWeaponData();
  loadWeaponUnlockData();
  loadWeaponApplyDamge();
  loadBonus();
  loadWeaponUpgrade();
  loadDamgeBoss();
  loadDataNameTextureByMonster();
  loadDataNameTextureByWeapon();
  loadDataNameTextureActionPhase();
  loadDataNameTextureSelectLevel();
  loadDataNameTextureUpgrade();
  loadDataNameTextureCollection();
  runStartSteps();
}

void DataWareHouse::loadMonsterData() { monsters_ = loadRecords<DataMonster>(table_formats::kMonsterData); }

void DataWareHouse::loadMonsterValnerable() {
  vulnerables_ = loadRecords<DataWeaponVulnerable>(table_formats::kWeaponVulnerable);
}

void DataWareHouse::loadGateBloodData() {
  const TableFile table = TableFile::read(table_formats::kGateBlood);
  // This table lies on its side: a row is one quantity and a column one gate level. The order of
  // this list decides which row fills which array, so it has to follow the order in the file.
  std::array<int, kGateLevels>* lines[] = {&gateBlood_, &gateCash_, &gateCashRestore_};
  for (std::size_t line = 0; line < std::size(lines); ++line) {
    RowReader reader(table.row(line));
    // Column 0 is skipped, so level 2 is read from column 3.
    for (int level = 0; level < kGateLevels; ++level) (*lines[line])[level] = reader.integer(level + 1);
    reader.reportTo(table, line);
  }
}

void DataWareHouse::loadUpgradeWeaponData() {
  upgradeWeapons_ = loadRecords<DataUpgradeWeapon>(table_formats::kUpgradeWeapon);
}

void DataWareHouse::loadAmmoWeaponData() {
  ammoWeapons_ = loadRecords<DataAmmoWeapon>(table_formats::kBuyAmmo);
}

void DataWareHouse::loadTimeWeaponData() {
  timeWeapons_ = loadRecords<DataTimeWeapon>(table_formats::kTimeWeaponData);
}

void DataWareHouse::loadWeaponUnlockData() {
  const TableFile table = TableFile::read(table_formats::kWeaponUnlock);
  // Rows are appended below, so without this a second load would put the new levels behind the old
  // ones and lookups would keep finding the old. The other loaders replace their whole list by
  // assignment.
  weaponUnlockLevels_.clear();
  for (std::size_t i = 0; i < table.rowCount(); ++i) {
    RowReader reader(table.row(i));
    // Only column 1 is used; the weapon number is the row's position, not something read from the
    // row.
    weaponUnlockLevels_.push_back(reader.integer(1));
    reader.reportTo(table, i);
  }
  table.expectRows(table_formats::kWeaponUnlock.rows);
}

void DataWareHouse::loadWeaponApplyDamge() {
  applyDamges_ = loadRecords<DataWeaponApplyDamge>(table_formats::kWeaponApplyDamge);
}

void DataWareHouse::loadBonus() { bonuses_ = loadRecords<DataBonus>(table_formats::kBonus); }

void DataWareHouse::loadWeaponUpgrade() {
  weaponUpgrades_ = loadRecords<DataWeaponUpgrade>(table_formats::kWeaponUpgrade);
}

void DataWareHouse::loadDamgeBoss() { bossDamages_ = loadRecords<DataDamgeBoss>(table_formats::kDamgeBoss); }

void DataWareHouse::loadDataNameTextureByMonster() {
  nameTextureByMonster_ = loadRecords<DataNameTextureByMonster>(table_formats::kNameTextureMonster);
}

void DataWareHouse::loadDataNameTextureByWeapon() {
  nameTextureByWeapon_ = loadRecords<DataNameTextureByWeapon>(table_formats::kNameTextureByWeapon);
}

void DataWareHouse::loadDataNameTextureActionPhase() {
  nameTextureActionPhase_ = loadSheetList(table_formats::kNameTextureActionPhase);
}

void DataWareHouse::loadDataNameTextureSelectLevel() {
  nameTextureSelectLevel_ = loadSheetList(table_formats::kNameTextureSelectLevel);
}

void DataWareHouse::loadDataNameTextureUpgrade() {
  nameTextureUpgrade_ = loadSheetList(table_formats::kNameTextureUpgrade);
}

void DataWareHouse::loadDataNameTextureCollection() {
  nameTextureCollection_ = loadSheetList(table_formats::kNameTextureCollection);
}

// --- monsters ---

const DataMonster* DataWareHouse::monster(int kind) const { return rowAt(monsters_, kind); }

std::string DataWareHouse::getNameMonster(int kind) const {
  const DataMonster* m = monster(kind);
  return m ? m->name : std::string();
}

int DataWareHouse::getPowerMonster(int kind) const { return monster(kind) ? monster(kind)->power : 0; }
float DataWareHouse::getSpeedMonster(int kind) const { return monster(kind) ? monster(kind)->speed : 0.0f; }
int DataWareHouse::getStrenghtMonster(int kind) const { return monster(kind) ? monster(kind)->strength : 0; }
int DataWareHouse::getDefenceMonster(int kind) const { return monster(kind) ? monster(kind)->defence : 0; }
int DataWareHouse::getDameMonster(int kind) const { return monster(kind) ? monster(kind)->damage : 0; }
int DataWareHouse::getHPMonster(int kind) const { return monster(kind) ? monster(kind)->hitPoints : 0; }
int DataWareHouse::getMaxCoinDropMonster(int kind) const {
  return monster(kind) ? monster(kind)->maxCoinDrop : 0;
}
int DataWareHouse::getScoreMonster(int kind) const { return monster(kind) ? monster(kind)->score : 0; }
int DataWareHouse::getExpMonster(int kind) const { return monster(kind) ? monster(kind)->experience : 0; }

// The row is the monster kind and the column the weapon. An unknown kind or weapon counts as not
// vulnerable.
bool DataWareHouse::getVulnerableWeapon(int kind, int weapon) const {
  const DataWeaponVulnerable* row = rowAt(vulnerables_, kind);
  return row && weapon >= 0 && static_cast<std::size_t>(weapon) < row->vulnerable.size() &&
         row->vulnerable[static_cast<std::size_t>(weapon)];
}

// Built on getVulnerableWeapon(), so an unknown kind gives an empty list; the weapons come out in
// ascending number.
std::vector<TypeOfWeapons> DataWareHouse::getLsWeaponVulMons(int kind) const {
  std::vector<TypeOfWeapons> weapons;
  for (int w = 0; w < kWeaponCount; ++w) {
    if (getVulnerableWeapon(kind, w)) weapons.push_back(static_cast<TypeOfWeapons>(w));
  }
  return weapons;
}

// A pair without an entry gives 0 percent, not 100.
int DataWareHouse::getPerApplyDameWeapon(int kind, int weapon) const {
  const DataWeaponApplyDamge* row = rowAt(applyDamges_, kind);
  return row ? entryAt(row->percentage, weapon) : 0;
}

// --- gate and weapons ---

int DataWareHouse::getGateBlood(int level) const { return entryAt(gateBlood_, level); }
int DataWareHouse::getGateCash(int level) const { return entryAt(gateCash_, level); }
int DataWareHouse::getGateCashRestore(int level) const { return entryAt(gateCashRestore_, level); }

int DataWareHouse::getDamgeUpgradeWeapon(int weapon, int level) const {
  const DataUpgradeWeapon* row = rowAt(upgradeWeapons_, weapon);
  return row ? entryAt(row->damage, level) : 0;
}

int DataWareHouse::getCashUpgradeWeapon(int weapon, int level) const {
  const DataUpgradeWeapon* row = rowAt(upgradeWeapons_, weapon);
  return row ? entryAt(row->cash, level) : 0;
}

// The level is used as given. The ammunition table ends at level 3, so asking for level 4 gives 0;
// getAmmoAtBuy() and getCashAtBuy() lower the level first.
int DataWareHouse::getAmmoWeapon(int weapon, int level) const {
  const DataAmmoWeapon* row = rowAt(ammoWeapons_, weapon);
  return row ? entryAt(row->ammoPerPurchase, level) : 0;
}

int DataWareHouse::getAmmoCashWeapon(int weapon, int level) const {
  const DataAmmoWeapon* row = rowAt(ammoWeapons_, weapon);
  return row ? entryAt(row->price, level) : 0;
}

int DataWareHouse::getMaxAmmoWeapon(int weapon) const {
  const DataAmmoWeapon* row = rowAt(ammoWeapons_, weapon);
  // A weapon at level 4 gets the maximum of level 3. The row is tested first, so an unknown weapon
  // gives 0 without asking the progress object for its level.
  return row ? entryAt(row->maxAmmo, ammoLevelOf(weapon)) : 0;
}

int DataWareHouse::getAmmoAtBuy(int weapon) const { return getAmmoWeapon(weapon, ammoLevelOf(weapon)); }
int DataWareHouse::getCashAtBuy(int weapon) const { return getAmmoCashWeapon(weapon, ammoLevelOf(weapon)); }

// The argument is a row of the time table, as in the three methods below; nothing here converts a
// weapon number into one.
float DataWareHouse::getTimeApplyDame(int row) const {
  const DataTimeWeapon* t = rowAt(timeWeapons_, row);
  return t ? t->timeApplyDame : 0.0f;
}

float DataWareHouse::getTimePendingRegenEnergy(int row) const {
  const DataTimeWeapon* t = rowAt(timeWeapons_, row);
  return t ? t->timePendingRegenEnergy : 0.0f;
}

float DataWareHouse::getDurationRegenEnergy(int row) const {
  const DataTimeWeapon* t = rowAt(timeWeapons_, row);
  return t ? t->durationRegenEnergy : 0.0f;
}

float DataWareHouse::getDurationDecreaseEnergy(int row) const {
  const DataTimeWeapon* t = rowAt(timeWeapons_, row);
  return t ? t->durationDecreaseEnergy : 0.0f;
}

int DataWareHouse::getLvLMcUnloclWeapon(int weapon) const { return entryAt(weaponUnlockLevels_, weapon); }

int DataWareHouse::getMCLevelToUpgrade(int weapon, int level) const {
  const DataWeaponUpgrade* row = rowAt(weaponUpgrades_, weapon);
  // Looks one entry ahead of the level passed in: level 0 reads entry 1. Past the end of the list
  // the answer is 0, so 0 does not by itself mean that an upgrade is open to everyone.
  return row ? entryAt(row->playerLevels, level + 1) : 0;
}

int DataWareHouse::getBonusAtLevel(int world, int level, int stars) const {
  // Needed because the row number joins world and level: without it world 0, level 7 would land on
  // row 7, which belongs to world 1, level 1.
  if (level < 0 || level >= kLevelsPerWorld) return 0;
  // Six rows per world, so world 2, level 3 is row 15. A world outside the table is caught by
  // rowAt().
  const DataBonus* row = rowAt(bonuses_, world * kLevelsPerWorld + level);
  // One star reads entry 0. No stars gives index -1, and so a bonus of 0.
  return row ? entryAt(row->cashForStars, stars - 1) : 0;
}

int DataWareHouse::getDamgeBoss(int boss, int attack) const {
  const DataDamgeBoss* row = rowAt(bossDamages_, boss);
  return row ? entryAt(row->damage, attack) : 0;
}

int DataWareHouse::getUserExpAtLevel(int level) const {
  // In double: a damaged stored level must not overflow the formula.
  const double l = level;
  // Level 0 needs 40, level 1 needs 70 and level 2 needs 130. For whole levels the product is
  // never negative, so the result is at least 40 and can be divided by. The cap comes before the
  // cast because converting a double too large for int is undefined.
  return static_cast<int>(std::min(15.0 * l * (l + 1.0) + 40.0, static_cast<double>(INT_MAX)));
}

// Returns a copy, so the caller may change the list or keep it after the warehouse is destroyed.
std::vector<std::string> DataWareHouse::getNameTextureByMonster(int kind) const {
  const DataNameTextureByMonster* row = rowAt(nameTextureByMonster_, kind);
  return row ? row->sheets : std::vector<std::string>();
}

std::vector<std::string> DataWareHouse::getNameTextureByWeapon(int weapon) const {
  const DataNameTextureByWeapon* row = rowAt(nameTextureByWeapon_, weapon);
  return row ? row->sheets : std::vector<std::string>();
}

// --- sound switches ---

bool DataWareHouse::getIsMusicOff() const {
  // The stored flag means off, so a player with no saved choice hears music; the sound switch
  // follows the same rule.
  return engine::KeyValueStore::instance().getBool("isMusicOff", false);
}
void DataWareHouse::setIsMusicOff(bool flag) {
  // Only stores the choice. Stopping or starting the music is left to the caller, unlike
  // setIsSoundOff(), which acts on effects already playing.
  engine::KeyValueStore::instance().setBool("isMusicOff", flag);
}
bool DataWareHouse::getIsSoundOff() const {
  return engine::KeyValueStore::instance().getBool("isSoundOff", false);
}

void DataWareHouse::setIsSoundOff(bool flag) {
  engine::KeyValueStore::instance().setBool("isSoundOff", flag);
  // Effects already playing would otherwise run on after the switch. Turning sound back on
  // restarts nothing.
  if (flag) engine::Audio::instance().stopAllEffects();
}

std::vector<std::string> DataWareHouse::split(std::string_view text, char separator) {
  return splitFields(text, separator);
}
