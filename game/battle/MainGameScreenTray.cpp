// The weapon tray: ten buttons along the bottom, the markers that show the
// chosen one, the ammunition labels and the cooldowns of the call-in weapons.

#include <initializer_list>
#include <string>

#include "app/SoundManager.h"
#include "battle/BattlePicture.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/actions.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "ui/MyMenu.h"
#include "weapons/Chainsaw.h"
#include "weapons/Drone.h"
#include "weapons/FireGun.h"
#include "weapons/HandGun.h"
#include "weapons/MachineGun.h"
#include "weapons/ShockGun.h"
#include "weapons/ShotGun.h"
#include "weapons/WeaponItemAP.h"

namespace {

constexpr int kZTray = 6;
// Inside the tray the menu lies above the circles, the selection and the using circle, so the
// buttons are drawn over them.
constexpr int kZTrayMenu = 6;
constexpr int kZCircle = 1;
constexpr int kZSelected = 2;
constexpr int kZUsing = 3;
constexpr int kZButton = 1;
constexpr int kZCooldown = 7;

// Slot positions are fractions of the tray picture's size, so they hold for any size of the
// picture.
constexpr float kFirstSlotX = 0.14f;
constexpr float kSlotStep = 0.0747f;
constexpr float kCallInSlotX = 0.7f;
// slotOf splits the kinds here, so the hand weapons must come before the call-in weapons in the
// enum, without gaps.
constexpr int kLastHandWeapon = SHOCKGUN;
constexpr float kSlotY = 0.49f;
constexpr float kGlowLineY = 0.055f;
constexpr float kGlowLineOverlap = 0.05f;

// The tray circle of kind i, in the tray's space.
engine::Vec2 slotOf(int kind, engine::Size tray) {
  // Kind 2 stands at 0.14 + 2 * 0.0747 = 0.2894 of the width. The first kind after kLastHandWeapon
  // is one step past kCallInSlotX, at 0.7747.
  const float x = kind <= kLastHandWeapon ? kFirstSlotX + kSlotStep * kind
                                          : kCallInSlotX + kSlotStep * (kind - kLastHandWeapon);
  return engine::Vec2(x * tray.width, kSlotY * tray.height);
}

// Shows a tray picture whether it is held as a sheet frame or as a file.
void showPicture(engine::Sprite* sprite, const std::string& name) {
  // The sheet is tried first. If the name is found neither there nor as a file, the sprite keeps
  // the picture it had.
  if (engine::SpriteFrameCache::instance().hasSpriteFrame(name)) {
    sprite->setSpriteFrame(name);
    return;
  }
  if (engine::Sprite* picture = engine::Sprite::create(name))
    sprite->setSpriteFrame(picture->getSpriteFrame());
}

// The picture depends on the weapon's current level, so it is looked up each time and not stored.
std::string buttonImageOf(int kind) {
  const auto type = static_cast<TypeOfWeapons>(kind);
  return GlobalObject::shareInstance()->getWeaponImage(
      type, DataUser::shareInstance()->getCurrentWeaponLevel(type));
}

// From the right edge of the using circle to the left edge of the selection circle.
void stretchGlowLine(engine::Sprite* line, engine::Sprite* usingCircle, engine::Sprite* selected,
                     engine::Size tray) {
  // The bounding boxes can be compared because the line and both circles are children of the tray.
  // If the using circle ends at 100, the selection starts at 300 and the line is 50 wide, the line
  // is centred at 200 with a scale of 4.05; the extra 0.05 lets it reach slightly under both.
  if (!line || !usingCircle || !selected) return;
  const float u = usingCircle->getBoundingBox().maxX();
  const float s = selected->getBoundingBox().minX();
  line->setPosition((u + s) / 2, kGlowLineY * tray.height);
  line->setScaleX((s - u) / line->getContentSize().width + kGlowLineOverlap);
}

// Builds a circle just to measure it, so that chooseWeapon works with the same circle size
// createTopTray used to place the buttons. A missing picture gives a size of zero.
engine::Size circleSize() {
  engine::Sprite* circle = battlePicture("weapon_circle.png");
  return circle ? circle->getContentSize() : engine::Size();
}

}  // namespace

// Builds the tray from the bottom up: picture, menu, circles with their buttons, then the markers
// and cooldown faces, which need the buttons in place. Without the tray picture nothing is built,
// and the methods below cope with the missing members.
void MainGameScreen::createTopTray() {
  weaponTray_ = battlePicture("weapon_tray.png");
  if (!weaponTray_) return;
  const engine::Size tray = weaponTray_->getContentSize();
  // Half the tray's height puts its lower edge on the bottom of the screen.
  weaponTray_->setPosition(visibleSize_.width / 2, tray.height / 2);
  addChild(weaponTray_, kZTray);

  weaponMenu_ = MyMenu::create();
  weaponMenu_->setPosition(0, 0);
  weaponMenu_->setChoseItemAtTouchBegan(true);
  weaponTray_->addChild(weaponMenu_, kZTrayMenu);

  usingCircle_ = battlePicture("weapon_using_circle.png");
  if (usingCircle_) {
    usingCircle_->setPosition(0.049f * tray.width, 0.594444f * tray.height);
    weaponTray_->addChild(usingCircle_, kZUsing);
  }

  weaponItems_.clear();
  for (int kind = 0; kind < kWeaponCount; ++kind) {
    const auto type = static_cast<TypeOfWeapons>(kind);
    engine::Sprite* circle = battlePicture("weapon_circle.png");
    // A kind without a circle picture gets no button either, and the loop goes on with the next.
    if (!circle) continue;
    circle->setPosition(slotOf(kind, tray));
    weaponTray_->addChild(circle, kZCircle);
    WeaponItemAP* button = WeaponItemAP::create(type, DataUser::shareInstance()->getCurrentWeaponLevel(type),
                                                [this](engine::Ref* sender) { chooseWeapon(sender); });
    if (!button) continue;
    // A button's picture need not be centred on its circle, so it is shifted by an offset that
    // depends on the weapon. Placing the selection circle later subtracts the same offset to get
    // back to the circle's centre.
    button->setPosition(circle->getPosition() + WeaponItemAP::circleOffset(type, circle->getContentSize()));
    weaponMenu_->addChild(button, kZButton, kind);
    weaponItems_.pushBack(button);
  }

  WeaponItemAP* knife = getWeaponItem(KNIFE);
  selectedCircle_ = battlePicture("weapon_circle_selected.png");
  if (selectedCircle_ && knife) {
    selectedCircle_->setPosition(knife->getPosition() - WeaponItemAP::circleOffset(KNIFE, circleSize()));
    weaponTray_->addChild(selectedCircle_, kZSelected);
  }
  glowLine_ = battlePicture("glow_line11.png");
  if (glowLine_) weaponTray_->addChild(glowLine_, kZUsing);
  if (usingCircle_) {
    usingWeapon_ = battlePicture(buttonImageOf(KNIFE));
    if (usingWeapon_) {
      usingWeapon_->setScale(0.8f);
      usingWeapon_->setAnchorPoint(engine::Vec2(0.5f, 0.45f));
      const engine::Size ring = usingCircle_->getContentSize();
      // The weapon's picture is a child of the using circle, so this position is in the ring's own
      // space.
      usingWeapon_->setPosition(ring.width / 2, ring.height / 2);
      usingCircle_->addChild(usingWeapon_, kZUsing);
    }
  }
  // The glow line joins the using circle to the knife's circle from the start.
  stretchGlowLine(glowLine_, usingCircle_, selectedCircle_, tray);

  // The call-in weapons start ready, to match their empty cooldown faces.
  isReadyGrenade_ = isReadyDrone_ = isReadyAtomic_ = true;
  for (int kind : {GRENADE, DRONE, HYDROBOMB}) {
    WeaponItemAP* button = getWeaponItem(kind);
    engine::Sprite* face = battlePicture("countdown_circle.png");
    engine::ProgressTimer* timer = face ? engine::ProgressTimer::create(face) : nullptr;
    if (!button || !timer) continue;
    timer->setType(engine::ProgressTimer::Type::Radial);
    // At 0 the face shows nothing; cooldownWeapon sets it to 100 and lets it run down.
    timer->setPercentage(0);
    const engine::Size size = button->getContentSize();
    timer->setPosition(size.width / 2, size.height / 2);
    // As large as the button's circle, whatever the button's own scale.
    timer->setScale(1 / button->getScale());
    button->addChild(timer, kZCooldown);
    (kind == GRENADE ? cooldownGrenade_ : kind == DRONE ? cooldownDrone_ : cooldownAtomic_) = timer;
  }
}

// Searches by type, since a kind skipped during creation shifts the positions in the list. The
// result is null for a kind without a button, which the callers here test.
WeaponItemAP* MainGameScreen::getWeaponItem(int kind) {
  for (WeaponItemAP* item : weaponItems_)
    if (item->getType() == kind) return item;
  return nullptr;
}

// Chooses a weapon as if its button had been tapped, through the button's callback to
// chooseWeapon. It refuses with false while the button or the whole menu is disabled, as it is
// during a lesson.
bool MainGameScreen::chooseWeaponByKind(int kind) {
  WeaponItemAP* item = getWeaponItem(kind);
  if (!item || !item->isEnabled() || !weaponMenu_ || !weaponMenu_->isEnabled()) return false;
  item->activate();
  return true;
}

// Reached from the tray buttons and directly from the lessons, which works even while the tray
// menu is disabled. It moves the markers first, then sets the weapon, then shows the matching
// sprites.
void MainGameScreen::chooseWeapon(engine::Ref* sender) {
  auto* item = dynamic_cast<WeaponItemAP*>(sender);
  if (!item) return;
  const TypeOfWeapons kind = item->getType();
  SoundManager::shareInstance()->playSoundEffect("button_6.wav");

  if (selectedCircle_)
    selectedCircle_->setPosition(item->getPosition() - WeaponItemAP::circleOffset(kind, circleSize()));
  if (usingWeapon_) showPicture(usingWeapon_, buttonImageOf(kind));
  // Comes after the selection circle has moved, because the line is measured from that circle's
  // new place.
  if (weaponTray_) stretchGlowLine(glowLine_, usingCircle_, selectedCircle_, weaponTray_->getContentSize());
  // The touch handlers choose their branch by this value, so from here on touches go to the new
  // weapon.
  typeOfWeapon_ = kind;

  switch (kind) {
    case KNIFE:
    case GRENADE:
      hideAllGun();
      break;
    case CHAINSAW:
      // There is no saw while the weapon is locked, so the other weapons are just hidden.
      if (!chainsaw_) {
        hideAllGun();
        break;
      }
      // visibleGun hides the gauge along with everything else and centres the saw. The gauge must
      // therefore be moved and shown after it.
      visibleGun(chainsaw_);
      placeChainsaw(chainsaw_->getPosition());
      if (chainsawEnergyFrame_) chainsawEnergyFrame_->setVisible(true);
      if (chainsawEnergyBar_) chainsawEnergyBar_->setVisible(true);
      // The same split as when the finger is lifted: with energy left the next updateChainsaw
      // starts the refill, while an empty saw has to wait first.
      if (getChainsawEnergy() > 0) {
        chainsaw_->setState(CHAINSAW_RELEASED);
      } else {
        chainsaw_->setState(CHAINSAW_EMPTY);
        chainsaw_->stopAllActions();
        restartChainsawRecharge();
      }
      break;
    case HANDGUN:
      visibleGun(handGun_);
      break;
    case SHOTGUN:
      visibleGun(shotGun_);
      break;
    case MACHINEGUN:
      // A hold left over from earlier use must not carry over into the new choice. The fire gun
      // and the shock gun are treated alike.
      isHoldMachineGun_ = false;
      visibleGun(machineGun_);
      break;
    case FIREGUN:
      isHoldFireGun_ = false;
      visibleGun(fireGun_);
      break;
    case SHOCKGUN:
      isHoldShockGun_ = false;
      visibleGun(shockGun_);
      break;
    case DRONE:
      hideAllGun();
      if (drone_) drone_->setVisible(false);
      break;
    case HYDROBOMB:
      // Must come first, since hideAllGun also hides the marker and the skull shown next.
      hideAllGun();
      if (atomicMarker_) atomicMarker_->setVisible(true);
      if (atomicSkull_) atomicSkull_->setVisible(true);
      break;
  }
}

// Lists each weapon node that can be on show; a new one has to be added here or it stays visible
// after a change of weapon. Entries may be null, as a locked weapon has no node. Hiding the saw
// also keeps it from cutting.
void MainGameScreen::hideAllGun() {
  const std::initializer_list<engine::Node*> shown = {
      chainsawEnergyFrame_, chainsawEnergyBar_, chainsaw_, handGun_, shotGun_,
      machineGun_,          fireGun_,           shockGun_, drone_,   atomicMarker_,
      atomicSkull_};
  for (engine::Node* node : shown)
    if (node) node->setVisible(false);
}

// Leaves one weapon on show, in the middle of the screen. With null the others are hidden all the
// same and nothing takes their place.
void MainGameScreen::visibleGun(engine::Node* node) {
  hideAllGun();
  if (!node) return;
  node->setVisible(true);
  node->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
}

engine::ProgressTimer* MainGameScreen::getCooldownTimer(int kind) const {
  switch (kind) {
    case GRENADE:
      return cooldownGrenade_;
    case DRONE:
      return cooldownDrone_;
    case HYDROBOMB:
      return cooldownAtomic_;
    default:
      return nullptr;
  }
}

// Kinds without a cooldown count as ready at any time, and setIsReadyWeapon ignores them.
bool MainGameScreen::getIsReadyWeapon(int kind) const {
  switch (kind) {
    case GRENADE:
      return isReadyGrenade_;
    case DRONE:
      return isReadyDrone_;
    case HYDROBOMB:
      return isReadyAtomic_;
    default:
      return true;
  }
}

void MainGameScreen::setIsReadyWeapon(int kind, bool ready) {
  if (kind == GRENADE) isReadyGrenade_ = ready;
  if (kind == DRONE) isReadyDrone_ = ready;
  if (kind == HYDROBOMB) isReadyAtomic_ = ready;
}

// Sweeps the face from 100 down to 0 over the given time, so after 5 of 20 seconds it stands at
// 75. It does not clear the ready flag itself; the end of the sweep sets the flag through
// resetCooldownWeapon.
void MainGameScreen::cooldownWeapon(engine::ProgressTimer* timer, float seconds, int kind) {
  if (!timer) return;
  timer->setPercentage(100);
  timer->runAction(engine::Sequence::create(
      engine::ProgressFromTo::create(seconds, 100, 0),
      engine::CallFuncN::create([this, kind](engine::Node* node) { resetCooldownWeapon(node, kind); })));
}

void MainGameScreen::resetCooldownWeapon(engine::Node*, int kind) {
  if (kind == GRENADE || kind == DRONE || kind == HYDROBOMB) setIsReadyWeapon(kind, true);
}

void MainGameScreen::updateDelayShootMachineGun(float) { isDelayShootMachineGun_ = false; }
void MainGameScreen::updateDelayShootFireGun(float) { isDelayShootFireGun_ = false; }
void MainGameScreen::updateDelayShootShockGun(float) { isDelayShootShockGun_ = false; }

void MainGameScreen::updateAmmoLabel(int kind) {
  if (WeaponItemAP* item = getWeaponItem(kind)) item->updateAmmo();
}

// The stored count is lowered before the label is refreshed, so the label shows what is left.
void MainGameScreen::spendAmmo(int kind) {
  DataUser::shareInstance()->decreaseCurrentWeaponAmmo(kind, 1);
  updateAmmoLabel(kind);
}

// Gathers the weapons the player's level has newly reached. The prepared mark is stored in the
// user data, so a weapon enters newWeapons_ once and later calls pass over it.
void MainGameScreen::updateWeaponAP() {
  DataUser* user = DataUser::shareInstance();
  for (int kind = 0; kind < kWeaponCount; ++kind) {
    // The stored level counts one lower than the table's: at a stored level of 4, weapons listed
    // for level 5 qualify and those for level 6 do not.
    if (user->getCurUserLevel() + 1 < DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(kind)) continue;
    if (user->getWeaponPrepareUnlocked(kind)) continue;
    user->setWeaponPrepareUnlocked(kind, true);
    newWeapons_.push_back(kind);
  }
}
