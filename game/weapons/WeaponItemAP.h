#pragma once
// The tray button of one weapon kind: the weapon's picture in all three
// looks, a padlock while the player's level is too low for it, the locked
// picture and circle until the weapon is first unlocked, and the ammunition
// left (not for the knife and the chainsaw, which use none).

#include "data/Catalogue.h"
#include "engine/label_bmfont.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"

class WeaponItemAP : public engine::MenuItemSprite {
 public:
  static constexpr float kDroneScale = 0.73f;
  static constexpr float kItemScale = 0.66f;

  static WeaponItemAP* create(TypeOfWeapons type, int level, Callback callback);

  virtual TypeOfWeapons getType() const { return type_; }
  virtual void setType(TypeOfWeapons type) { type_ = type; }

  void initItem(TypeOfWeapons type);
  // Enabled once the player's level reaches the weapon's unlock level.
  void updateUnlock();
  // The padlock shows while disabled, the ammunition while enabled.
  void setEnabled(bool enabled) override;
  // The padlock drops away and the locked picture and circle fade out.
  void updateEnffectUnlock();
  // The ammunition count, rewritten and pulsed (an ammunition pickup).
  void runEffect();
  // The ammunition count rewritten from the player's progress.
  void updateAmmo();

  // Where a button of this kind sits on its tray circle (and where its lock
  // circle sits under it): a fraction of the circle's size (cw, ch).
  static engine::Vec2 circleOffset(TypeOfWeapons type, engine::Size circle);

  engine::Sprite* getLockIcon() const { return lockIcon_; }
  // Null once the weapon is unlocked.
  engine::Sprite* getLockPicture() const { return lockPicture_; }
  engine::Sprite* getLockCircle() const { return lockCircle_; }
  engine::LabelBMFont* getAmmoLabel() const { return ammoLabel_; }

 protected:
  WeaponItemAP() = default;

 private:
  bool showsAmmo() const { return type_ != KNIFE && type_ != CHAINSAW; }

  TypeOfWeapons type_ = KNIFE;
  // Children of the item.
  engine::Sprite* lockIcon_ = nullptr;
  engine::Sprite* lockPicture_ = nullptr;
  engine::Sprite* lockCircle_ = nullptr;
  engine::LabelBMFont* ammoLabel_ = nullptr;
};
