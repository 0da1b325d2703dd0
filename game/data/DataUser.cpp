#include "data/DataUser.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "data/TextFields.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

namespace {

constexpr int kTopGateLevel = 3;
constexpr int kTopWeaponLevelAccepted = 4;
constexpr int kUserLastWorld = kWorldCount - 1;
constexpr int kLastLevelInWorld = kLevelsPerWorld - 1;
constexpr int kFreeCashPerWindow = 9;
constexpr int kFreeCashRestSeconds = 900;

engine::KeyValueStore& userStore() { return engine::KeyValueStore::instance(); }

bool isWeapon(int weapon) { return weapon >= 0 && weapon < kWeaponCount; }

std::string keyFor(const char* format, int a) {
  char key[64];
  std::snprintf(key, sizeof key, format, a);
  return key;
}

// The longest key built here is the unlock or reward key of a stage; with two 11-character
// integers it comes to 40 characters, so 64 bytes suffice. snprintf would cut a longer key short,
// and two stages could then share one entry.
std::string keyFor(const char* format, int a, int b) {
  char key[64];
  std::snprintf(key, sizeof key, format, a, b);
  return key;
}

// Pins a 64-bit result to the int range, so callers do their sums in long long first: INT_MAX plus
// 1 comes back as INT_MAX instead of overflowing.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// A stored figure outside `low`..`high` is taken as the nearest end, once,
// with one line naming the key.
int heldStored(int value, int low, int high, std::string_view key) {
  if (value >= low && value <= high) return value;
  const int held = std::clamp(value, low, high);
  engine::logOnce("data-range:" + std::string(key), engine::LogLevel::Warning, "data",
                  "stored \"" + std::string(key) + "\" " + std::to_string(value) + " is outside " +
                      std::to_string(low) + ".." + std::to_string(high) + "; using " + std::to_string(held));
  return held;
}

// Returns a reference to a static made on first use, so setClock() can replace the clock even
// before a DataUser exists.
DataUser::Clock& freeCashClock() {
  static DataUser::Clock c = [] { return std::time(nullptr); };
  return c;
}

DataWareHouse& warehouse() { return *DataWareHouse::shareInstance(); }

}  // namespace

DataUser* DataUser::s_Instance = nullptr;

DataUser* DataUser::shareInstance() {
  if (!s_Instance) s_Instance = new DataUser();
  return s_Instance;
}

// Creates nothing: the result is null before the first shareInstance() call and after destroy().
DataUser* DataUser::getInstance() { return s_Instance; }

// Values in memory that no ToData method has written are lost here; the next shareInstance() loads
// the stored ones.
void DataUser::destroy() {
  delete s_Instance;
  s_Instance = nullptr;
}

// An empty function brings the real time back, so the clock is never left uncallable.
void DataUser::setClock(Clock c) {
  freeCashClock() = c ? std::move(c) : Clock([] { return std::time(nullptr); });
}

DataUser::DataUser() {
  cash_ = heldStored(getMoneyUserFromeData(), 0, kTopCash, "CurMoneyUser");
  level_ = heldStored(getLevelUserFromeData(), 0, kTopUserLevel, "LevelUser");
  gateLevel_ = heldStored(getLevelGateFromeData(), 0, kTopGateLevel, "LevelGate");
  exp_ = heldStored(getExpUserFromeData(), 0, INT_MAX, "CurExpUser");
  setUnlockAllWeapon();
  setAmmoAllWeapon();
  setLevelAllWeapon();
  // The stage the level map opens on and the battle plays: outside the
  // campaign the map would open on a page that takes no touch. Put right in
  // the store once, before any screen reads it.
  for (auto [key, last] :
       {std::pair{"CurrentWorld", kUserLastWorld}, std::pair{"CurrentLevelInWorld", kLastLevelInWorld}}) {
    const int stored = userStore().getInteger(key, 0);
    if (const int held = heldStored(stored, 0, last, key); held != stored) userStore().setInteger(key, held);
  }
}

std::string DataUser::encoded(std::string_view text) { return encodeLine(text); }

std::string DataUser::decoded(std::string_view text) {
  std::string plain;
  decodeLine(text, plain);
  return plain;
}

int DataUser::readEncodedInt(std::string_view key, int defaultValue) {
  const std::string stored = userStore().getString(encodeLine(key), encodeLine(std::to_string(defaultValue)));
  std::string plain;
  if (!decodeLine(stored, plain)) {
    engine::logOnce("data-store:" + std::string(key), engine::LogLevel::Warning, "data",
                    "stored \"" + std::string(key) + "\" is damaged; using " + std::to_string(defaultValue));
    return defaultValue;
  }
  return readIntField(plain);
}

void DataUser::writeEncodedInt(std::string_view key, int value) {
  userStore().setString(encodeLine(key), encodeLine(std::to_string(value)));
}

// --- cash, level, experience ---

void DataUser::setMoneyUserToData(int value) {
  writeEncodedInt("CurMoneyUser", value);
  userStore().savePoint();
}
int DataUser::getMoneyUserFromeData() { return readEncodedInt("CurMoneyUser", 0); }
void DataUser::setLevelUserToData(int level) {
  writeEncodedInt("LevelUser", level);
  userStore().savePoint();
}
int DataUser::getLevelUserFromeData() { return readEncodedInt("LevelUser", 0); }
void DataUser::setExpUserToData(int exp) {
  writeEncodedInt("CurExpUser", exp);
  userStore().savePoint();
}
int DataUser::getExpUserFromeData() { return readEncodedInt("CurExpUser", 0); }

void DataUser::increaseCurUserExp(int amount) {
  exp_ = clampToInt(static_cast<long long>(exp_) + amount);
  const int need = warehouse().getUserExpAtLevel(level_);
  if (exp_ > need && level_ < kTopUserLevel) {
    exp_ -= need;
    ++level_;
  }
}

// Can pass 100 when a large gain was carried over: 160 points at level 1, which needs 70, give
// about 229.
float DataUser::getPercentUserExp() const {
  const int need = DataWareHouse::shareInstance()->getUserExpAtLevel(level_);
  return need > 0 ? static_cast<float>(exp_) * 100.0f / static_cast<float>(need) : 0.0f;
}

// --- gate ---

void DataUser::setCurGateBoodLevel(int level) {
  // A level out of range is ignored, not clamped, so increaseCurGateBoodLevel() at level 3 changes
  // nothing.
  if (level >= 0 && level <= kTopGateLevel) gateLevel_ = level;
}

void DataUser::setLevelGateToData(int level) {
  writeEncodedInt("LevelGate", level);
  userStore().savePoint();
}
int DataUser::getLevelGateFromeData() { return readEncodedInt("LevelGate", 0); }

int DataUser::getCurGateBood() { return userStore().getInteger("GateBlood", 0); }
void DataUser::setCurGateBood(int blood) { userStore().setInteger("GateBlood", blood); }
void DataUser::restoreBlood() { setCurGateBood(warehouse().getGateBlood(gateLevel_)); }

void DataUser::increaseCurGateBlood(int amount) {
  const long long max = warehouse().getGateBlood(gateLevel_);
  const long long blood = static_cast<long long>(getCurGateBood()) + amount;
  // Healing stops at the maximum of the current gate level: 90 plus 30 with a maximum of 100
  // stores 100.
  setCurGateBood(clampToInt(blood < max ? blood : max));
}

void DataUser::minusCurGateBlood(int amount) {
  const long long blood = static_cast<long long>(getCurGateBood()) - amount;
  // Damage stops at 0, the value isOutOfGateBlood() tests for: 30 minus 50 stores 0.
  setCurGateBood(clampToInt(blood > 0 ? blood : 0));
}

bool DataUser::isGateFullBlood() { return getCurGateBood() >= warehouse().getGateBlood(gateLevel_); }
bool DataUser::isOutOfGateBlood() { return getCurGateBood() <= 0; }

float DataUser::getPercentGateBlood() {
  const int max = warehouse().getGateBlood(gateLevel_);
  return max > 0 ? static_cast<float>(getCurGateBood()) * 100.0f / static_cast<float>(max) : 0.0f;
}

// --- weapons ---

bool DataUser::getWeaponUnlocked(int weapon) const { return isWeapon(weapon) && unlocked_[weapon]; }

void DataUser::setWeaponUnlocked(int weapon, bool flag) {
  if (isWeapon(weapon)) unlocked_[weapon] = flag;
}

std::vector<TypeOfWeapons> DataUser::getListWeaponUnlocked() const {
  std::vector<TypeOfWeapons> list;
  for (int w = 0; w < kWeaponCount; ++w) {
    if (unlocked_[w]) list.push_back(static_cast<TypeOfWeapons>(w));
  }
  return list;
}

int DataUser::getCurrentWeaponAmmo(int weapon) const { return isWeapon(weapon) ? ammo_[weapon] : 0; }

void DataUser::setCurrentWeaponAmmo(int weapon, int ammo) {
  // The cap is looked up from the weapon's current level, so when both change, set the level first
  // or the ammunition is cut to the old maximum. Only the upper end is limited here;
  // decreaseCurrentWeaponAmmo() does its own stop at 0.
  if (isWeapon(weapon)) ammo_[weapon] = std::min(ammo, warehouse().getMaxAmmoWeapon(weapon));
}

void DataUser::increaseCurrentWeaponAmmo(int weapon, int amount) {
  setCurrentWeaponAmmo(weapon, clampToInt(static_cast<long long>(getCurrentWeaponAmmo(weapon)) + amount));
}

void DataUser::decreaseCurrentWeaponAmmo(int weapon, int amount) {
  const long long left = static_cast<long long>(getCurrentWeaponAmmo(weapon)) - amount;
  setCurrentWeaponAmmo(weapon, clampToInt(left < 0 ? 0 : left));
}

int DataUser::getCurrentWeapomAmmoByRange(int weapon) const {
  const int max = DataWareHouse::shareInstance()->getMaxAmmoWeapon(weapon);
  // Whole percent, rounded down: 7 of 30 gives 23. The product is taken in long long because
  // ammunition times 100 may not fit an int.
  return max > 0 ? clampToInt(static_cast<long long>(getCurrentWeaponAmmo(weapon)) * 100 / max) : 0;
}

bool DataUser::isWeaponFullAmmo(int weapon) const {
  // A weapon without a row in the ammunition table has a maximum of 0 and therefore counts as
  // full.
  return getCurrentWeaponAmmo(weapon) >= DataWareHouse::shareInstance()->getMaxAmmoWeapon(weapon);
}

int DataUser::getCurrentWeaponLevel(int weapon) const { return isWeapon(weapon) ? weaponLevel_[weapon] : 0; }

void DataUser::setCurrentWeaponLevel(int weapon, int level) {
  if (isWeapon(weapon) && level >= 0 && level <= kTopWeaponLevelAccepted) weaponLevel_[weapon] = level;
}

void DataUser::setUnlockWeaponToData() {
  for (int w = 0; w < kWeaponCount; ++w) writeEncodedInt(keyFor("WeaponUnlocked%i", w), unlocked_[w] ? 1 : 0);
  userStore().savePoint();
}

void DataUser::setAmmoWeaponToData() {
  for (int w = 0; w < kWeaponCount; ++w) writeEncodedInt(keyFor("WeaponTypeAmmo_%i", w), ammo_[w]);
  userStore().savePoint();
}

void DataUser::setLevelWeaponToData() {
  for (int w = 0; w < kWeaponCount; ++w) writeEncodedInt(keyFor("WeaponTypeLevel_%i", w), weaponLevel_[w]);
  userStore().savePoint();
}

bool DataUser::getUnlockWeaponFromeData(int i) {
  // Only the knife and the handgun are open for a new player. As this is the default, it also
  // applies when the stored flag is damaged.
  const int startsUnlocked = i == KNIFE || i == HANDGUN ? 1 : 0;
  return readEncodedInt(keyFor("WeaponUnlocked%i", i), startsUnlocked) != 0;
}

int DataUser::getAmmoWeaponFromeData(int i) { return readEncodedInt(keyFor("WeaponTypeAmmo_%i", i), 0); }

int DataUser::getLevelWeaponFromeData(int i) { return readEncodedInt(keyFor("WeaponTypeLevel_%i", i), 0); }

void DataUser::setUnlockAllWeapon() {
  for (int w = 0; w < kWeaponCount; ++w) unlocked_[w] = getUnlockWeaponFromeData(w);
}

void DataUser::setAmmoAllWeapon() {
  // The upper end is the battle's to cap: the maximum depends on the level.
  for (int w = 0; w < kWeaponCount; ++w)
    ammo_[w] = heldStored(getAmmoWeaponFromeData(w), 0, INT_MAX, keyFor("WeaponTypeAmmo_%i", w));
}

// A stored level past what the shop sells has no tray pictures and would
// index past the upgrade tables.
void DataUser::setLevelAllWeapon() {
  for (int w = 0; w < kWeaponCount; ++w)
    weaponLevel_[w] =
        heldStored(getLevelWeaponFromeData(w), 0, kTopWeaponLevelSold, keyFor("WeaponTypeLevel_%i", w));
}

// --- level map ---

void DataUser::setStageUnlocked(int world, int level, bool flag) {
  userStore().setBool(keyFor("UnLock_World%i_Level%i", world, level), flag);
}

bool DataUser::getStageUnlocked(int world, int level) {
  return userStore().getBool(keyFor("UnLock_World%i_Level%i", world, level), false);
}

void DataUser::unlockNextStage() {
  const int world = userStore().getInteger("CurrentWorld", 0);
  const int level = userStore().getInteger("CurrentLevelInWorld", 0);
  if (level < kLastLevelInWorld) {
    setStageUnlocked(world, level + 1, true);
  } else if (world < kUserLastWorld) {
    setStageUnlocked(world + 1, 0, true);
  }
}

void DataUser::setRewardStage(int world, int level, int stars) {
  userStore().setInteger(keyFor("Reward_World%i_Level%i", world, level), stars);
}

int DataUser::getRewardStage(int world, int level) {
  return userStore().getInteger(keyFor("Reward_World%i_Level%i", world, level), 0);
}

void DataUser::increaseCurLevelInWorld() {
  const int world = userStore().getInteger("CurrentWorld", 0);
  const int level = userStore().getInteger("CurrentLevelInWorld", 0);
  if (level < kLastLevelInWorld) {
    userStore().setInteger("CurrentLevelInWorld", level + 1);
  } else if (world < kUserLastWorld) {
    userStore().setInteger("CurrentLevelInWorld", 0);
    userStore().setInteger("CurrentWorld", world + 1);
  }
}

// --- monsters met, flags, counters ---

bool DataUser::getNewZBComing(int monster) {
  return userStore().getBool(keyFor("NewZombie_Appear%i", monster), false);
}

void DataUser::setNewZBComing(int monster, bool flag) {
  userStore().setBool(keyFor("NewZombie_Appear%i", monster), flag);
}

// True once the flag of each kind from 0 to 22 is set; the first one missing ends the search.
bool DataUser::isOverNewZBComing() {
  for (int m = 0; m < kMonsterCount; ++m) {
    if (!getNewZBComing(m)) return false;
  }
  return true;
}

bool DataUser::getWeaponPrepareUnlocked(int weapon) {
  return userStore().getBool(keyFor("WeaponPrepareUnlocked%i", weapon), false);
}

void DataUser::setWeaponPrepareUnlocked(int weapon, bool flag) {
  userStore().setBool(keyFor("WeaponPrepareUnlocked%i", weapon), flag);
}

bool DataUser::getWeaponUnlockedEffect(int weapon) {
  return userStore().getBool(keyFor("WeaponUnlocked_Effect%i", weapon), false);
}

void DataUser::setWeaponUnlockedEffect(int weapon, bool flag) {
  userStore().setBool(keyFor("WeaponUnlocked_Effect%i", weapon), flag);
}

int DataUser::getMoneyCollect() { return userStore().getInteger("MoneyCollect", 0); }
void DataUser::setMoneyCollect(int value) { userStore().setInteger("MoneyCollect", value); }

bool DataUser::getLauchedIntoTheFirstLevel() {
  return userStore().getBool("LauchedIntoTheFirstLevel", false);
}
void DataUser::setLauchedIntoTheFirstLevel(bool flag) {
  userStore().setBool("LauchedIntoTheFirstLevel", flag);
}

int DataUser::getCountFreeCash() { return userStore().getInteger("countFreeCash", 0); }
void DataUser::setCountFreeCash(int n) { userStore().setInteger("countFreeCash", n); }
int DataUser::getTimeFreeCash() { return userStore().getInteger("TimeFreeCash", 0); }
void DataUser::setTimeFreeCash(int t) { userStore().setInteger("TimeFreeCash", t); }

void DataUser::increaseCountFreeCash() {
  const int count = getCountFreeCash() + 1;
  setCountFreeCash(count);
  // Tested for equality so that the time is stored when the count goes from 8 to 9 and later
  // increases do not move it.
  if (count == kFreeCashPerWindow) setTimeFreeCash(static_cast<int>(freeCashClock()()));
}

// A query that also writes: when the rest is over it sets the count back to 0, which starts a new
// window. With a stored time of 1000 the rest still holds at 1899 and ends at 1900.
bool DataUser::isFreeCashShowInCurrent() {
  if (getCountFreeCash() <= kFreeCashPerWindow) return true;
  const long long elapsed = static_cast<long long>(freeCashClock()()) - getTimeFreeCash();
  if (elapsed < kFreeCashRestSeconds) return false;
  setCountFreeCash(0);
  return true;
}
