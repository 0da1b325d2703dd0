#pragma once
// A gun that throws out a spent casing with each shot: the handgun, the
// shotgun and the machine gun. Guns hang below the point they are placed at.

#include <string>

#include "weapons/Weapon.h"

class CasingGun : public Weapon {
 public:
  // A casing leaps from the breech and tumbles away, then is removed.
  void cartoucheEffect();
  void removeCartouche(engine::Node* casing);

 protected:
  CasingGun(std::string casingSheet, std::string casingFrame)
      : casingSheet_(std::move(casingSheet)), casingFrame_(std::move(casingFrame)) {}
  // The in-game picture, anchor (0.5, 1) and the empty per-frame update.
  bool initGun(int level, TypeOfWeapons type);

 private:
  engine::Sprite* createCasing() const;

  std::string casingSheet_;  // the casing animation's sheet
  std::string casingFrame_;  // the casing picture; empty: the animation's first frame
};
