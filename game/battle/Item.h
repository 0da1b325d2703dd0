#pragma once
// A pickup lying on the field: ammunition, a gate repair or cash. It jumps
// into the lane band when dropped and disappears after 10 seconds unless it
// is touched first.

#include "data/Catalogue.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

class Item : public engine::Sprite {
 public:
  // From the sprite frame "item_0%i.png"; null when the frame is missing.
  // `value` is what an item of a kind outside the seven gives.
  static Item* create(TypeOfItem type, int value);

  static constexpr float kLifeSeconds = 10;

  virtual TypeOfItem getType() const { return type_; }
  virtual void setType(TypeOfItem value) { type_ = value; }
  virtual int getTypeWeapon() const { return typeWeapon_; }
  virtual void setTypeWeapon(int value) { typeWeapon_ = value; }
  virtual float getNumber() const { return number_; }
  virtual void setNumber(float value) { number_ = value; }
  virtual bool getAlreadyPicked() const { return alreadyPicked_; }
  virtual void setAlreadyPicked(bool value) { alreadyPicked_ = value; }
  virtual void setItemRect(const engine::Rect& value) { itemRect_ = value; }
  virtual engine::Rect getItemRect() const { return itemRect_; }

  // Off the field and out of the battle's item list.
  void removeItem(float dt);
  // A hop that lands inside the lane band.
  void createDropEffect();
  // A high hop to a random point of the field, for what a boss or the goblin
  // gives up.
  void createDropEffectBoss();

 private:
  Item() = default;

  TypeOfItem type_ = ITEM_AMMO_HANDGUN;
  int typeWeapon_ = HANDGUN;
  float number_ = 0;
  bool alreadyPicked_ = false;
  engine::Rect itemRect_;
};
