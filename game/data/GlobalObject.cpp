/*
 * Builds picture names by putting a weapon's or monster's stem, and for some a level, into a
 * printf pattern. The stem lookups check the enumerator's range, so a bad value gives a name
 * without a stem, not a read past the table. Display names and world images come straight from
 * their tables, or as an empty string when out of range.
 */
#include "data/GlobalObject.h"

#include <cstdio>

#include "data/MonsterKinds.h"
#include "engine/node.h"

namespace {

// Out-of-range enumerators are outside the data model; they map to the
// empty name rather than reading past a table.
const std::string& weaponStem(TypeOfWeapons weapon) {
  // Static so that the returned reference stays valid after the call.
  static const std::string none;
  return weapon >= 0 && weapon < kWeaponCount ? arrGuns[weapon] : none;
}

const std::string& monsterStem(TypeOfMonster monster) {
  return monster >= 0 && monster < kMonsterCount ? arrMonsImgCollection[monster]
                                                 : arrMonsImgCollection[kMonsterCount];
}

std::string format(const char* pattern, const std::string& stem) {
  char buf[128];
  // snprintf cuts a name at 127 characters rather than overrun the buffer.
  std::snprintf(buf, sizeof buf, pattern, stem.c_str());
  return buf;
}

std::string format(const char* pattern, const std::string& stem, int level) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, stem.c_str(), level);
  return buf;
}

}  // namespace

GlobalObject* GlobalObject::shareInstance() {
  // Created on the first call and never deleted, so the pointer and the level state behind it last
  // until the process ends.
  static GlobalObject* instance = new GlobalObject();
  return instance;
}

// Weapons from value 9 up have a single picture, so pictureLevel gives 0 for them whatever the
// level.
bool GlobalObject::isWeaponHasNext(TypeOfWeapons weapon) { return weapon < 9; }

std::string GlobalObject::getWeaponImage(TypeOfWeapons weapon, int level) {
  // Weapon 3 at level 2 gives its stem plus "2.png"; weapon 9 at level 2 gives its stem plus
  // "0.png".
  return format("%s%i.png", weaponStem(weapon), pictureLevel(weapon, level));
}

std::string GlobalObject::getWeaponImageInGame(TypeOfWeapons weapon, int level) {
  return format("%s_INGAME%i.png", weaponStem(weapon), pictureLevel(weapon, level));
}

std::string GlobalObject::getPlistWeaponImageInGame(TypeOfWeapons weapon, int level) {
  return format("%s_INGAME%i_PLIST", weaponStem(weapon), pictureLevel(weapon, level));
}

std::string GlobalObject::getWeaponImageLock(TypeOfWeapons weapon) {
  return format("%s0_LOCK.png", weaponStem(weapon));
}

std::string GlobalObject::getNameVulnerableWeapon(TypeOfWeapons weapon) {
  return format("Vulnerable%s.png", weaponStem(weapon));
}

std::string GlobalObject::getWeaponNames(TypeOfWeapons weapon) {
  return weapon >= 0 && weapon < kWeaponCount ? arrWeaponNames[weapon] : std::string();
}

std::string GlobalObject::getMonsImgUICollection(TypeOfMonster monster) {
  return format("%s.png", monsterStem(monster));
}

std::string GlobalObject::getBoardLeftMonsImage(TypeOfMonster monster) {
  return format("BoardLeft_%s.png", monsterStem(monster));
}

std::string GlobalObject::getNewMonsName(TypeOfMonster monster) {
  return format("NewZB_%s.png", monsterStem(monster));
}

std::string GlobalObject::getWorldImage(int world) {
  return world >= 0 && world < kWorldCount ? arrWorldImages[world] : std::string();
}

// An out-of-range monster gets the worker's record and so counts as no boss.
bool GlobalObject::isBoss(TypeOfMonster monster) { return monsterKindInfo(monster).boss; }

void GlobalObject::destroyObject(engine::Node* node) {
  if (node) node->removeFromParent();
}
