/*
 * Builds a weapon's tray button and keeps its overlays in step with the player's level, unlock
 * record and ammunition. A new item gets three sprites of one picture, then its scale and type,
 * then its overlays as children. The level decides the enabled state, and that state decides
 * whether the padlock or the count shows. An overlay pointer can stay null, so the later methods
 * test it before use.
 */
#include "weapons/WeaponItemAP.h"

#include <string>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/actions.h"
#include "weapons/WeaponFactory.h"

namespace {
// Above the lock circle, which is added at 0, so the padlock, the locked picture and the count are
// drawn over it.
constexpr int kZOverlay = 6;
// Together with the step time and drop below: 100 steps of 10 units in 0.1 s each, a fall of 1000
// units in 10 s.
constexpr int kUnlockSteps = 100;
constexpr float kUnlockStep = 0.1f;
constexpr float kUnlockDrop = -10;
constexpr float kUnlockFade = 0.5f;
constexpr float kApPulseStep = 0.1f;
}  // namespace

// initItem subtracts the result from the item's centre, so these positive fractions move the
// circle towards smaller x and y. A 200 by 200 circle in the default case gives about (12.5,
// 11.3).
engine::Vec2 WeaponItemAP::circleOffset(TypeOfWeapons type, engine::Size circle) {
  switch (type) {
    case DRONE:
      return engine::Vec2(0.050113f * circle.width, 0.03f * circle.height);
    case HYDROBOMB:
      return engine::Vec2(0.037585f * circle.width, 0.042549f * circle.height);
    default:
      return engine::Vec2(0.062642f * circle.width, 0.056727f * circle.height);
  }
}

WeaponItemAP* WeaponItemAP::create(TypeOfWeapons type, int level, Callback callback) {
  const std::string image = GlobalObject::shareInstance()->getWeaponImage(type, level);
  return weapons::made(new WeaponItemAP(), [&](WeaponItemAP* item) {
    if (!item->initWithLooks(weapons::pictureSprite(image), weapons::pictureSprite(image),
                             weapons::pictureSprite(image), std::move(callback)))
      return false;
    // Set before initItem, which derives the lock circle's scale from it.
    item->setScale(type == DRONE ? kDroneScale : kItemScale);
    // Must precede initItem: showsAmmo and updateUnlock read the stored type, not the argument,
    // and the default KNIFE would hide the count.
    item->setType(type);
    item->initItem(type);
    return true;
  });
}

void WeaponItemAP::initItem(TypeOfWeapons type) {
  const engine::Size size = getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);

  lockIcon_ = weapons::pictureSprite("lock_weapon.png");
  if (lockIcon_) {
    lockIcon_->setPosition(centre.x - 0.338268f * size.width, centre.y - 0.368611f * size.height);
    addChild(lockIcon_, kZOverlay);
  }

  // For an unlocked weapon both pointers stay null, so the fades in updateEnffectUnlock are
  // skipped.
  if (!DataUser::shareInstance()->getWeaponUnlocked(type)) {
    lockCircle_ = weapons::pictureSprite("weapon_circle_lock.png");
    if (lockCircle_) {
      // The circle is drawn at the tray's circle size, whatever the item's scale.
      lockCircle_->setScale(2 - getScale());
      // Measured after scaling, so the offset is a fraction of the enlarged circle: an item scale
      // of 0.66 gives the circle 1.34.
      const engine::Size circle = lockCircle_->getBoundingBox().size;
      const engine::Vec2 offset = circleOffset(type, circle);
      lockCircle_->setPosition(centre.x - offset.x, centre.y - offset.y);
      addChild(lockCircle_, 0, static_cast<int>(type));
    }
    lockPicture_ = weapons::pictureSprite(GlobalObject::shareInstance()->getWeaponImageLock(type));
    if (lockPicture_) {
      lockPicture_->setPosition(centre);
      addChild(lockPicture_, kZOverlay);
    }
  }

  ammoLabel_ = engine::LabelBMFont::create(
      std::to_string(DataUser::shareInstance()->getCurrentWeaponAmmo(type)), "fontStroke_60.fnt");
  if (ammoLabel_) {
    ammoLabel_->setPosition(0.8f * size.width, 0.9f * size.height);
    ammoLabel_->setVisible(showsAmmo());
    addChild(ammoLabel_, kZOverlay);
  }
  // Comes last because it reaches setEnabled, which can only show or hide children that already
  // exist.
  updateUnlock();
}

void WeaponItemAP::updateUnlock() {
  const int userLevel = DataUser::shareInstance()->getCurUserLevel();
  // One is added to the stored level, so a weapon with unlock level 5 is enabled from a stored
  // level of 4.
  setEnabled(userLevel + 1 >= DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(type_));
}

void WeaponItemAP::setEnabled(bool enabled) {
  engine::MenuItemSprite::setEnabled(enabled);
  if (lockIcon_) lockIcon_->setVisible(!enabled);
  if (ammoLabel_) ammoLabel_->setVisible(enabled && showsAmmo());
}

void WeaponItemAP::updateEnffectUnlock() {
  if (lockIcon_) {
    // An enabled item has its padlock hidden, so it is shown again for the fall to be seen.
    lockIcon_->setVisible(true);
    lockIcon_->runAction(engine::Repeat::create(
        engine::MoveBy::create(kUnlockStep, engine::Vec2(0, kUnlockDrop)), kUnlockSteps));
  }
  if (lockPicture_) lockPicture_->runAction(engine::FadeOut::create(kUnlockFade));
  if (lockCircle_) lockCircle_->runAction(engine::FadeOut::create(kUnlockFade));
}

void WeaponItemAP::updateAmmo() {
  if (ammoLabel_)
    ammoLabel_->setString(std::to_string(DataUser::shareInstance()->getCurrentWeaponAmmo(type_)));
}

void WeaponItemAP::runEffect() {
  updateAmmo();
  if (!ammoLabel_) return;
  // Six absolute scales of 0.1 s each end at 1, so a finished pulse leaves the label at its normal
  // size.
  ammoLabel_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(kApPulseStep, 0.7f), engine::ScaleTo::create(kApPulseStep, 1.5f),
      engine::ScaleTo::create(kApPulseStep, 0.8f), engine::ScaleTo::create(kApPulseStep, 1.25f),
      engine::ScaleTo::create(kApPulseStep, 0.9f), engine::ScaleTo::create(kApPulseStep, 1)));
}
