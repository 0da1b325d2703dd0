#pragma once
// The base of every weapon object on the battlefield: the weapon's kind, its
// upgrade level, the damage of one hit, the ammunition it started with and a
// hit counter that walks a table of 100 critical-hit flags. The battle asks
// these when it resolves a hit; the kinds add their own looks and motions.

#include <vector>

#include "data/Catalogue.h"
#include "engine/sprite.h"

class Weapon : public engine::Sprite {
 public:
  // Length of the critical-hit table: one flag per hit of a hundred.
  static constexpr int kCritTableSize = 100;
  // Critical hits per hundred for the objects the battle creates.
  static constexpr int kCritsInGame = 5;
  // Critical hits per hundred for the tray-picture form.
  static constexpr int kCritsPicture = 15;

  virtual TypeOfWeapons getType() const { return type_; }
  virtual void setType(TypeOfWeapons type) { type_ = type; }
  virtual int getLevel() const { return level_; }
  virtual void setLevel(int level) { level_ = level; }
  virtual int getDamge() const { return damge_; }
  virtual void setDamge(int damge) { damge_ = damge; }
  virtual int getNumOfAmmo() const { return numOfAmmo_; }
  virtual void setNumOfAmmo(int ammo) { numOfAmmo_ = ammo; }
  virtual int getCountAttack() const { return countAttack_; }
  virtual void setCountAttack(int count) { countAttack_ = count; }

  // From the tray picture of the weapon; no battle code uses this form.
  virtual bool initWepon(int level, TypeOfWeapons type);
  // From the weapon's in-game sprite frame; false when that frame is missing.
  virtual bool initWeponInGame(int level, TypeOfWeapons type);

  // Whether hit number n (0-based within the hundred) is critical; a number
  // outside the table is never critical.
  bool isCrit(int n) const;
  // Reorders the table with the battle's random source.
  void shuffleArrRateCrit();
  // Appends 100 flags, the first `count` of them set, then shuffles.
  void createArrRateCrit(int count);
  int getCritTableSize() const { return static_cast<int>(arrRateCrit_.size()); }

 protected:
  Weapon() = default;
  // Level, kind, damage, ammunition, table and counter, once the picture is set.
  void initStats(int level, TypeOfWeapons type, int crits);

 private:
  TypeOfWeapons type_ = KNIFE;
  int level_ = 0;
  int damge_ = 0;
  int numOfAmmo_ = 0;
  int countAttack_ = 0;
  std::vector<bool> arrRateCrit_;
};
