// Pickups, cash, experience and new weapons: touching a dropped item and its
// flight to the tray, the cash and level displays, the kill combo, the
// weapons that become available and their boards at the end of a won level.

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "battle/BattlePicture.h"
#include "battle/Item.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/event_listener.h"
#include "engine/key_value_store.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "ui/MyMenu.h"
#include "weapons/WeaponItemAP.h"

namespace {

constexpr const char* kPickupLevelUpSheet = "Effect_Level_Up_default.plist";
constexpr const char* kPickupUnlockSheet = "effect unlock weapon_default.plist";
constexpr float kPulseStep = 0.1f;
// Upper limit of the stored "LevelCombo" counter; updateScoreAP stops adding once it is reached.
constexpr int kMaxCombo = 5;

DataUser& pickupsUser() { return *DataUser::shareInstance(); }

// The zero is fixed text, so type 3 gives "item_03.png" and the scheme fits one-digit types only.
std::string itemPicture(int type) { return "item_0" + std::to_string(type) + ".png"; }

// Scale to 0.7, 1.5, 0.8, 1.25, 0.9 and 1, 0.1 s each.
engine::Sequence* pulse() {
  return engine::Sequence::create(
      engine::ScaleTo::create(kPulseStep, 0.7f), engine::ScaleTo::create(kPulseStep, 1.5f),
      engine::ScaleTo::create(kPulseStep, 0.8f), engine::ScaleTo::create(kPulseStep, 1.25f),
      engine::ScaleTo::create(kPulseStep, 0.9f), engine::ScaleTo::create(kPulseStep, 1.0f));
}

std::string pickupLevelText(int level) {
  // Levels count from 0 and are shown from 1 with two digits: 8 gives "Level 09" and 9 gives
  // "Level 10".
  return (level > 8 ? "Level " : "Level 0") + std::to_string(level + 1);
}

// A sprite at `position` that plays the named effect once and goes.
void playEffectOnce(engine::Node* parent, const char* sheet, const engine::Vec2& position, int z) {
  engine::Animation* animation = AnimationManager::sharedInstance()->getAnimEffect(sheet);
  if (!animation) return;
  auto* sprite = engine::Sprite::create();
  if (!sprite) return;
  sprite->setPosition(position);
  parent->addChild(sprite, z);
  // RemoveSelf as the last step takes the sprite off its parent, so callers keep no pointer to it.
  sprite->runAction(
      engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}

}  // namespace

// Takes the first item in list order whose box holds the point, and at most one per touch. The
// gain is credited at once; the flight that follows is display only, and donePickItem refreshes
// the cash text when it lands. Returns false when no item was touched, so the caller can use the
// touch for something else.
bool MainGameScreen::pickItemAt(const engine::Vec2& point) {
  Item* item = nullptr;
  for (Item* candidate : items_) {
    if (candidate->getBoundingBox().containsPoint(point)) {
      item = candidate;
      break;
    }
  }
  if (!item) return false;
  // Keeps the item alive through its removal from the scene and from items_ at the end.
  engine::RefPtr<Item> held = item;
  const int type = item->getType();
  // The fraction is dropped: 7.9 counts as 7.
  const int amount = static_cast<int>(item->getNumber());
  if (type == ITEM_CASH) {
    pickupsUser().increaseMoneyUser(amount);
    pickupsUser().increaseMoneyCollect(amount);
  } else if (type == ITEM_GATE_BLOOD) {
    pickupsUser().increaseCurGateBlood(amount);
    updateBloodGateBar();
  } else {
    // Every type other than cash and gate blood is treated as ammunition for the weapon the item
    // names.
    pickupsUser().increaseCurrentWeaponAmmo(item->getTypeWeapon(), amount);
  }

  // A separate picture makes the flight, because the item itself leaves the scene before this
  // method returns.
  if (engine::Sprite* copy = battlePicture(itemPicture(type))) {
    copy->setPosition(item->getPosition());
    addChild(copy, kZDisplay);
    engine::FiniteTimeAction* travel = nullptr;
    if (type == ITEM_CASH)
      travel = engine::MoveTo::create(0.3f, cashBoard_ ? cashBoard_->getPosition() : getTrayItemPos(type));
    else if (type == ITEM_GATE_BLOOD)
      travel = engine::DelayTime::create(0.3f);
    else
      travel = engine::MoveTo::create(0.3f, getTrayItemPos(type));
    // The first branch lasts 1.1 s: 0.6 s of pulse, 0.2 s of rise and 0.3 s of travel, then
    // donePickItem. The second waits out the pulse and fades to opacity 100 between 0.6 s and 0.9
    // s, so the copy is still faintly visible on arrival. Gate blood has a delay in place of the
    // move and ends where it rose.
    copy->runAction(engine::Spawn::create(
        engine::Sequence::create(
            pulse(), engine::MoveBy::create(0.2f, {0, 30}), travel,
            engine::CallFuncN::create([this, type](engine::Node* node) { donePickItem(node, type); })),
        engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeTo::create(0.3f, 100))));
  }
  showParticelCollectCoin(type, item->getPosition());
  item->removeFromParentAndCleanup(true);
  items_.eraseObject(item);
  return true;
}

// Finds the world position an item flies to. Ammunition goes to the weapon button tagged type + 2,
// cash to the cash label. Without a matching button or label the answer is {-1, -1}, which
// pickItemAt uses as an ordinary target, so the copy then flies to the lower-left corner.
engine::Vec2 MainGameScreen::getTrayItemPos(int type) {
  if (type >= ITEM_AMMO_HANDGUN && type <= ITEM_AMMO_SHOCKGUN) {
    engine::Node* button = weaponMenu_ ? weaponMenu_->getChildByTag(type + 2) : nullptr;
    if (button && button->getParent()) return button->getParent()->convertToWorldSpace(button->getPosition());
  } else if (type == ITEM_CASH && cashLabel_ && cashLabel_->getParent()) {
    return cashLabel_->getParent()->convertToWorldSpace(cashLabel_->getPosition());
  }
  return {-1, -1};
}

// Last step of the flight: drops the flying copy, then lets the tray react. The cash text changes
// only here, although the money was added when the item was touched.
void MainGameScreen::donePickItem(engine::Node* node, int type) {
  if (node) node->removeFromParentAndCleanup(true);
  if (type >= ITEM_AMMO_HANDGUN && type <= ITEM_AMMO_SHOCKGUN) {
    if (auto* button =
            dynamic_cast<WeaponItemAP*>(weaponMenu_ ? weaponMenu_->getChildByTag(type + 2) : nullptr))
      button->runEffect();
  } else if (type == ITEM_CASH) {
    if (cashLabel_) {
      // With several coins landing close together, an older pulse would go on setting the scale
      // against the new one. Each pulse ends at scale 1, so a fresh one also repairs a scale left
      // halfway.
      cashLabel_->stopAllActions();
      cashLabel_->runAction(pulse());
    }
    updateCoinAP();
  }
}

void MainGameScreen::showParticelCollectCoin(int type, const engine::Vec2& position) {
  auto* particles = engine::ParticleSystem::create(type == ITEM_CASH ? "symbol_dollar.plist"
                                                                     : "particle_collect_coin.plist");
  if (!particles) return;
  // The system takes itself off the screen when it finishes, so no pointer to it is kept.
  particles->setAutoRemoveOnFinish(true);
  particles->setPosition(position);
  addChild(particles, kZDisplay);
}

void MainGameScreen::updateCoinAP() {
  if (cashLabel_) cashLabel_->setString(std::to_string(pickupsUser().getCurMoneyMc()));
}

void MainGameScreen::updateLevelMC() {
  if (expBar_) expBar_->setPercentage(pickupsUser().getPercentUserExp());
  const int level = pickupsUser().getCurUserLevel();
  if (levelLabel_) levelLabel_->setString(pickupLevelText(level));
  // userLevelAtStart_ is raised to the level just shown, so the effect plays once per rise and not
  // at each refresh. A jump from 2 to 4 plays it once.
  if (level > userLevelAtStart_) {
    userLevelAtStart_ = level;
    if (levelLabel_ && levelLabel_->getParent())
      showEffectLevelUp(levelLabel_->getParent()->convertToWorldSpace(levelLabel_->getPosition()));
  }
}

void MainGameScreen::showEffectLevelUp(const engine::Vec2& position) {
  playEffectOnce(this, kPickupLevelUpSheet, position, kZDisplay);
}

void MainGameScreen::showEffectWeaponUnlock(const engine::Vec2& position) {
  playEffectOnce(this, kPickupUnlockSheet, position, kZDisplay);
}

// Counts kills of one kind in a row. The first kill only records the kind, and a change of kind
// sets the counter to 0. Starting from 0, kills A, A, A, B leave 0, 1, 2, 0; six or more of one
// kind stay at 5.
void MainGameScreen::updateScoreAP(TypeOfMonster kind) {
  auto& store = engine::KeyValueStore::instance();
  if (lastKilledKind_ == kNoKind) {
    lastKilledKind_ = kind;
    return;
  }
  if (kind != lastKilledKind_) {
    store.setInteger("LevelCombo", 0);
    lastKilledKind_ = kind;
    return;
  }
  const int combo = store.getInteger("LevelCombo");
  if (combo < kMaxCombo) store.setInteger("LevelCombo", combo + 1);
}

// --- New weapons at the end of a won level -----------------------------------

int MainGameScreen::ammoOfNewWeapon(int kind) {
  switch (kind) {
    case GRENADE:
      return 5;
    case DRONE:
      return 3;
    case HYDROBOMB:
      return 1;
    default:
      return DataWareHouse::shareInstance()->getMaxAmmoWeapon(kind);
  }
}

void MainGameScreen::unlockNewWeapons() {
  for (int kind : newWeapons_) pickupsUser().setWeaponUnlocked(kind, true);
}

// Starts the chain of boards: the OK button leads to callBackToShowEffectWeapon, which schedules
// callBackToShowNewWeapon, which shows the next board or ends the level. newWeapons_ must hold at
// least one kind, since its last element is read here.
void MainGameScreen::showNewWeaponBoards() {
  pauseScreen();
  if (weaponMenu_) weaponMenu_->setEnabled(false);
  unlockNewWeapons();
  // The chain reads and pops from the back, so reversing keeps the original order: {a, b, c}
  // becomes {c, b, a} and a is shown first.
  std::reverse(newWeapons_.begin(), newWeapons_.end());
  isShowingNewWeapon_ = true;
  addDimLayer(150, kZResults);
  if (engine::Node* board = createNewWeaponBoard(newWeapons_.back())) {
    board->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    addChild(board, kZResults);
    board->runAction(engine::RotateBy::create(0.5f, 360));
  }
}

// Also fills the weapon's ammunition, before any picture is loaded, so the weapon is stocked even
// if the board cannot be made. The caller positions the returned board and adds it to the screen.
engine::Node* MainGameScreen::createNewWeaponBoard(int kind) {
  SoundManager::shareInstance()->playSoundEffect("upgrade.wav");
  pickupsUser().setCurrentWeaponAmmo(kind, ammoOfNewWeapon(kind));
  engine::Sprite* board = battlePicture("unlock weapon board.png");
  if (!board) return nullptr;
  const engine::Size size = board->getContentSize();
  const engine::Vec2 centre(size.width / 2, size.height / 2);
  if (engine::Sprite* flare = battlePicture("flare unlock weapon.png")) {
    flare->setPosition(centre);
    board->addChild(flare, 1);
    // One turn takes 36 s, which is 10 degrees a second.
    flare->runAction(engine::RepeatForever::create(engine::RotateBy::create(36, 360)));
  }
  const std::string image =
      GlobalObject::shareInstance()->getWeaponImage(static_cast<TypeOfWeapons>(kind), 0);
  if (engine::Sprite* weapon = battlePicture(image)) {
    weapon->setPosition(centre);
    weapon->setScale(2);
    board->addChild(weapon, 2);
    weapon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 2.35f), engine::ScaleTo::create(0.5f, 2.3f))));
  }
  engine::Sprite* okNormal = battlePicture("ok button 01.png");
  engine::Sprite* okPressed = battlePicture("ok button 02.png");
  if (okNormal && okPressed) {
    auto* ok = engine::MenuItemSprite::create(
        okNormal, okPressed, [this](engine::Ref* sender) { callBackToShowEffectWeapon(sender); });
    // The offset is more than half the height, so the button's centre hangs below the board: with
    // a height of 400 it lies at 200 - 240 = -40.
    ok->setPosition(centre - engine::Vec2(0, 0.6f * size.height));
    auto* menu = engine::Menu::create({ok});
    menu->setPosition({0, 0});
    board->addChild(menu, 3);
  }
  newWeaponBoard_ = board;
  return board;
}

void MainGameScreen::callBackToShowEffectWeapon(engine::Ref*) {
  // newWeaponBoard_ is cleared below, so a further call before the next board exists does nothing
  // and the step is scheduled once per board.
  if (newWeapons_.empty() || !newWeaponBoard_) return;
  const int kind = newWeapons_.back();
  // Weapon buttons are tagged with the weapon kind itself, whereas item types need the offset of 2
  // used in getTrayItemPos.
  if (auto* button = dynamic_cast<WeaponItemAP*>(weaponMenu_ ? weaponMenu_->getChildByTag(kind) : nullptr)) {
    button->setEnabled(true);
    button->updateEnffectUnlock();
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    showEffectWeaponUnlock(at + engine::Vec2(0, button->getContentSize().height));
  }
  newWeaponBoard_->removeFromParentAndCleanup(true);
  newWeaponBoard_ = nullptr;
  // The board's own timers are paused with the battle: the next step runs on
  // the screen's scheduler, which pauseScreen leaves alone.
  scheduleOnce([this](float) { callBackToShowNewWeapon(this); }, 2.0f, "callBackToShowNewWeapon");
}

void MainGameScreen::callBackToShowNewWeapon(engine::Node*) {
  if (newWeapons_.empty()) return;
  // The kind stays at the back until now because callBackToShowEffectWeapon needed it to find the
  // button.
  newWeapons_.pop_back();
  if (!newWeapons_.empty()) {
    if (engine::Node* board = createNewWeaponBoard(newWeapons_.back())) {
      board->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
      // The board grows from nothing to full size in 1 s while it makes two turns of 0.5 s each,
      // so both end together.
      board->setScale(0);
      addChild(board, kZResults);
      board->runAction(engine::Spawn::create(engine::ScaleTo::create(1.0f, 1),
                                             engine::Repeat::create(engine::RotateBy::create(0.5f, 360), 2)));
    }
    return;
  }
  // No kinds are left, so the level moves on to its results: keys and touch are turned off around
  // the level-complete board.
  isShowingLevelCompleted_ = true;
  setKeypadEnabled(false);
  SoundManager::shareInstance()->stopSoundBackground();
  addLevelCompleteBoard();
  enableTouch(false);
}
