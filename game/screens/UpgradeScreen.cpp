/*
 * Sells weapon power, gate strength and ammunition for the player's cash, then leaves through the
 * loading screen for the battle or the level selection. init() prepares the listeners and
 * schedules createSprites(), which builds the panels, boards and buttons and keeps the menus
 * frozen until afterMenusFrozen(). A power or gate purchase is noted in pendingAction_ and
 * confirmed by a popup that answers through popUpYesButton() or popUpNoButton(); ammunition is
 * bought at once. What is drawn copies values from DataUser, so a purchase changes DataUser first
 * and then calls the refresh methods.
 */
#include "screens/UpgradeScreen.h"

#include <string>

#include "app/Native.h"
#include "app/SoundManager.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/actions.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/key_value_store.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "screens/LoadingScreen.h"
#include "screens/PopupScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenResources.h"
#include "ui/Picture.h"

namespace {

constexpr const char* kUpgradeButtonSound = "button_6.wav";
constexpr const char* kBuySound = "win_1_unlock_item.wav";
constexpr const char* kUpgradeFont = "fontStroke_44.fnt";
constexpr const char* kNone = "---";
// Higher than the panels at 5, the menus at 6 and the label rows at 7, so a question is drawn over
// them.
constexpr int kUpgradeZPopup = 20;

// The buffer holds 63 characters and the terminator; snprintf cuts a longer text instead of
// writing past the end. The format must take one int.
std::string upgradeFormatted(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Returns null when the label cannot be created, so callers that keep the pointer test it before
// use. The anchor fixes one end of the text: {0, 0.5f} lets a growing number extend to the right,
// {1, 0.5f} to the left.
engine::LabelBMFont* label(const std::string& text, engine::Node* parent, engine::Vec2 position,
                           engine::Vec2 anchor = {0.5f, 0.5f}, const char* font = kUpgradeFont) {
  auto* l = engine::LabelBMFont::create(text, font);
  if (!l) return nullptr;
  l->setAnchorPoint(anchor);
  l->setPosition(position);
  parent->addChild(l, 7);
  return l;
}

void playClick() { SoundManager::shareInstance()->playSoundEffect(kUpgradeButtonSound); }

}  // namespace

UpgradeScreen::UpgradeScreen() {
  addSpriteSheets({"weapon_upgrade.plist", "upgradeBatchNode.plist", "comonShopAndUpgradeBatchNode.plist"});
}

bool UpgradeScreen::init() {
  if (!Layer::init()) return false;
  winSize_ = engine::Director::instance().getWinSize();
  touchListener_ = engine::EventListenerTouchOneByOne::create();
  touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  keyListener_ = engine::EventListenerKeyboard::create();
  // The back key stays off until createSprites() enables it, so the screen cannot be left by key
  // before it is built.
  keyListener_->setEnabled(false);
  keyListener_->onKeyReleased = [this](int key, engine::Event*) {
    if (key == engine::kKeyBack) callBackBackButton(nullptr);
  };
  // Nothing made by createSprites() exists until this delay has passed; code that can run earlier,
  // such as onEnter(), must do with the listeners made above.
  scheduleOnce([this](float dt) { createSprites(dt); }, kBuildDelay, "createSprites");
  return true;
}

void UpgradeScreen::onEnter() {
  Layer::onEnter();
  Native::hideBannerAdmob();
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  // A node can be entered more than once, and the isRegistered() tests keep a listener from being
  // added a second time.
  if (!touchListener_->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
  if (!keyListener_->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void UpgradeScreen::onExit() {
  // This object lives until the closing brace, so it spans all the writes below and
  // Layer::onExit().
  engine::KeyValueStore::SaveMoment moment;
  DataUser* user = DataUser::shareInstance();
  user->setMoneyUserToData(user->getCurMoneyMc());
  user->setLevelUserToData(user->getCurUserLevel());
  user->setLevelGateToData(user->getCurGateBoodLevel());
  user->setExpUserToData(user->getCurUserExp());
  user->setUnlockWeaponToData();
  user->setAmmoWeaponToData();
  user->setLevelWeaponToData();
  Layer::onExit();
}

// Runs once from the timer set in init(). The builders must come before refreshButtonLabels() and
// showWeaponPanel(), which skip null pointers silently and would leave later-made labels and
// panels untouched.
void UpgradeScreen::createSprites(float) {
  SoundManager::shareInstance()->loadSoundEffect(kBuySound);
  SoundManager::shareInstance()->playMusicUpgrade();
  DataUser::shareInstance()->restoreBlood();
  keyListener_->setEnabled(true);
  if (auto* background = engine::Sprite::create("backgrondingame.jpg")) {
    background->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(background);
  }
  // Black at 200 of 255 opacity, added after the background and so drawn over it, leaves about a
  // fifth of the picture's brightness.
  addChild(engine::LayerColor::create({0, 0, 0, 200}));

  buildWeaponPanel();
  buildActionMenu();
  buildBoards();
  // Locked boards show their padlock from the first frame, not after the
  // menus thaw.
  refreshBoardsEnabled();
  buildGatePanel();
  buildTopBar();
  refreshButtonLabels();

  // The screen opens on the gate panel; a click on a weapon board switches to the weapon panel.
  showWeaponPanel(false);
  enableMenus(false);
  scheduleOnce([this](float dt) { afterMenusFrozen(dt); }, kMenusFrozen, "menusFrozen");
}

// The menus thaw as a whole, then the boards get their own enabled flags from the player's level,
// and last the weapons that have just come within reach play their unlock flash.
void UpgradeScreen::afterMenusFrozen(float) {
  enableMenus(true);
  refreshBoardsEnabled();
  for (TypeOfWeapons weapon : kBoardOrder) runUnlockCheck(weapon);
}

void UpgradeScreen::buildTopBar() {
  DataUser* user = DataUser::shareInstance();
  engine::Sprite* plate = createPicture("level bar.png");
  if (plate) {
    plate->setPosition(0.61f * plate->getContentSize().width, 0.94f * winSize_.height);
    addChild(plate, 5);
    const engine::Size ps = plate->getContentSize();
    const engine::Vec2 centre = plate->getPosition();
    if (engine::Sprite* board = createPicture("experience bar board.png")) {
      // Offsets are fractions of the plate's size taken from its position, so the parts keep their
      // place on a plate of another size. On a plate 400 wide, this board stands 0.118724 * 400,
      // about 47 units, to the right.
      board->setPosition(centre.x + 0.118724f * ps.width, centre.y + 0.219376f * ps.height);
      addChild(board, 5);
      if (auto* bar = engine::ProgressTimer::create(createPicture("experience bar.png"))) {
        bar->setType(engine::ProgressTimer::Type::Bar);
        // Midpoint x 0 and change rate {1, 0} make the bar grow from its left end, along x alone.
        bar->setMidpoint({0, 1});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(0);
        bar->setPosition(board->getPosition());
        addChild(bar, 5);
        bar->runAction(engine::ProgressFromTo::create(2.0f, 0, user->getPercentUserExp()));
      }
    }
    // The level is stored from 0 and shown from 1, so a stored 0 reads "LEVEL 1". This label and
    // the cash label exist only with the plate, hence the null test in refreshCash().
    levelLabel_ = label(upgradeFormatted("LEVEL %i", user->getCurUserLevel() + 1), this,
                        {centre.x - 0.442516f * ps.width, centre.y + 0.219376f * ps.height}, {0, 0.5f});
    cashLabel_ = label(upgradeFormatted("%i", user->getCurMoneyMc()), this,
                       {centre.x - 0.237448f * ps.width, centre.y - 0.101225f * ps.height}, {0, 0.5f});
  }
  if (engine::Sprite* caption = createPicture("shop text.png")) {
    caption->setPosition(winSize_.width / 2, winSize_.height - caption->getContentSize().height / 2);
    addChild(caption, 5);
  }
  topMenu_ = engine::Menu::create();
  // With the menu at the origin, the positions of its items are screen coordinates.
  topMenu_->setPosition(0, 0);
  addChild(topMenu_, 6);
  engine::Sprite* goPressed = createPicture("play bullet normal.png");
  // The three states share one picture, so the smaller scale is what shows a press.
  if (goPressed) goPressed->setScale(0.9f);
  goButton_ = engine::MenuItemSprite::create(createPicture("play bullet normal.png"), goPressed,
                                             createPicture("play bullet normal.png"),
                                             [this](engine::Ref* s) { clickGo(s); });
  if (goButton_) {
    const engine::Size size = goButton_->getContentSize();
    goButton_->setPosition(winSize_.width - 0.6f * size.width, 0.5f * size.height);
    goButton_->setTag(kTagGo);
    topMenu_->addChild(goButton_);
  }
  backButton_ =
      engine::MenuItemSprite::create(createPicture("back button.png"), createPicture("back button press.png"),
                                     [this](engine::Ref* s) { callBackBackButton(s); });
  if (backButton_) {
    const engine::Size size = backButton_->getContentSize();
    backButton_->setPosition(0.6f * size.width, 0.6f * size.height);
    backButton_->setTag(kTagBack);
    topMenu_->addChild(backButton_);
  }
}

// Leaves early if one of the three buttons is missing. The price and gain labels are then never
// made, and the refresh methods rely on their null tests.
void UpgradeScreen::buildActionMenu() {
  actionMenu_ = engine::Menu::create();
  actionMenu_->setPosition(0, 0);
  addChild(actionMenu_, 6);
  engine::Sprite* disabledUpgrade = createPicture("upgrade button disable.png");
  upgradeButton_ = engine::MenuItemSprite::create(createPicture("upgrade button.png"),
                                                  createPicture("upgrade button press.png"), disabledUpgrade,
                                                  [this](engine::Ref* s) { clickUpgradePower(s); });
  ammoButton_ =
      engine::MenuItemSprite::create(createPicture("ammo button.png"), createPicture("ammo button press.png"),
                                     [this](engine::Ref* s) { clickBuyAmmo(s); });
  bloodButton_ =
      engine::MenuItemSprite::create(createPicture("hp button.png"), createPicture("hp button press.png"),
                                     [this](engine::Ref* s) { clickBuyBlood(s); });
  if (!upgradeButton_ || !ammoButton_ || !bloodButton_) return;
  const engine::Size us = upgradeButton_->getContentSize();
  const engine::Vec2 upgradeAt{winSize_.width - 0.6f * us.width, 0.78f * winSize_.height};
  upgradeButton_->setPosition(upgradeAt);
  ammoButton_->setPosition(upgradeAt.x, upgradeAt.y - us.height);
  // Takes the same place as the upgrade button; showWeaponPanel() shows one of the two and hides
  // the other.
  bloodButton_->setPosition(upgradeAt);
  upgradeButton_->setTag(kTagUpgrade);
  ammoButton_->setTag(kTagAmmo);
  bloodButton_->setTag(kTagBlood);
  for (auto* button : {upgradeButton_, ammoButton_, bloodButton_}) actionMenu_->addChild(button);

  // The gain and the price stand in a row left of each button, whose picture
  // carries its caption.
  // Each row is shown and hidden with its button.
  auto priceAndGain = [this](engine::MenuItemSprite* button, engine::LabelBMFont*& price,
                             engine::LabelBMFont*& gain, engine::Sprite** money) {
    auto* row = engine::Node::create();
    addChild(row, 7);
    buttonRows_.push_back({button, row});
    // The row is laid out leftwards from the button's left edge. For a button at x 900 and 200
    // wide, the price ends at 900 - 100 - 12 = 788, the coin stands at 666 and the gain ends at
    // 638.
    const float right = button->getPositionX() - button->getContentSize().width / 2 - 12;
    const float y = button->getPositionY();
    price = label(kNone, row, {right, y}, {1, 0.5f});
    engine::Sprite* coin = createPicture("money icon big.png");
    if (coin) {
      coin->setScale(0.5f);
      coin->setPosition(right - 122, y);
      row->addChild(coin, 7);
      if (money) *money = coin;
    }
    gain = label(kNone, row, {right - 150, y}, {1, 0.5f});
  };
  // This coin alone is kept in a member, because updateWeaponLeveToUpgrade() hides it while the
  // upgrade is locked.
  priceAndGain(upgradeButton_, upgradePrice_, upgradeGain_, &upgradeMoney_);
  priceAndGain(ammoButton_, ammoPrice_, ammoGain_, nullptr);
  engine::LabelBMFont* caption = nullptr;
  priceAndGain(bloodButton_, bloodPrice_, caption, nullptr);
  // The text does not change afterwards, so a local pointer is enough for this label.
  if (caption) caption->setString("+500 HP");
  // As a child of the disabled picture, the lock text appears together with that picture and needs
  // no visibility handling of its own.
  if (disabledUpgrade)
    upgradeLockLabel_ =
        label("", disabledUpgrade,
              {disabledUpgrade->getContentSize().width / 2, 0.5f * disabledUpgrade->getContentSize().height},
              {0.5f, 0.5f}, "fontStroke_25.fnt");
}

void UpgradeScreen::enableMenus(bool enabled) {
  for (engine::Menu* menu : {lowerRow_, upperRow_, actionMenu_, gateMenu_, topMenu_})
    if (menu) menu->setEnabled(enabled);
}

// Switches between the weapon side (true) and the gate side (false) without touching
// selectedWeapon_.
void UpgradeScreen::showWeaponPanel(bool weapon) {
  if (weaponPanel_) weaponPanel_->setVisible(weapon);
  if (gatePanel_) gatePanel_->setVisible(!weapon);
  if (upgradeButton_) upgradeButton_->setVisible(weapon);
  if (ammoButton_) ammoButton_->setVisible(weapon);
  if (bloodButton_) bloodButton_->setVisible(!weapon);
  // Must follow the lines above, since a row copies the visibility its button has just been given.
  for (const auto& [button, row] : buttonRows_) row->setVisible(button->isVisible());
}

// Rewrites the prices and gains for the selected weapon and the gate. Call it after a change of
// selection or of a level.
void UpgradeScreen::refreshButtonLabels() {
  auto* data = DataWareHouse::shareInstance();
  DataUser* user = DataUser::shareInstance();
  const int level = user->getCurrentWeaponLevel(selectedWeapon_);
  if (upgradePrice_ && upgradeGain_) {
    if (level >= kMaxLevel) {
      upgradePrice_->setString(kNone);
      upgradeGain_->setString(kNone);
    } else {
      // A weapon's price is looked up by its present level, the gate's further down by the level
      // to be reached. At level 1 the weapon costs entry 1 and gains damage(2) - damage(1), while
      // a gate at level 1 costs entry 2.
      upgradePrice_->setString(upgradeFormatted("%i", data->getCashUpgradeWeapon(selectedWeapon_, level)));
      upgradeGain_->setString(
          upgradeFormatted("+%i", data->getDamgeUpgradeWeapon(selectedWeapon_, level + 1) -
                                      data->getDamgeUpgradeWeapon(selectedWeapon_, level)));
    }
  }
  if (ammoPrice_ && ammoGain_) {
    if (!user->isWeaponHasAmmo(selectedWeapon_)) {
      ammoPrice_->setString(kNone);
      ammoGain_->setString(kNone);
    } else {
      ammoGain_->setString(upgradeFormatted("+%i", data->getAmmoAtBuy(selectedWeapon_)));
      ammoPrice_->setString(upgradeFormatted("%i", data->getCashAtBuy(selectedWeapon_)));
    }
  }
  if (bloodPrice_) {
    const int gate = user->getCurGateBoodLevel();
    bloodPrice_->setString(gate >= kMaxLevel ? std::string(kNone)
                                             : upgradeFormatted("%i", data->getGateCash(gate + 1)));
  }
  // Has to come last: for a locked upgrade it overwrites the price and gain set above with "---".
  updateWeaponLeveToUpgrade();
}

void UpgradeScreen::updateWeaponLeveToUpgrade() {
  if (!upgradeButton_) return;
  // Undoes the lock left by the weapon shown before; without this reset, an unlocked weapon would
  // inherit a disabled button and hidden labels.
  upgradeButton_->setEnabled(true);
  for (engine::Node* shown :
       {static_cast<engine::Node*>(upgradePrice_), static_cast<engine::Node*>(upgradeGain_),
        static_cast<engine::Node*>(upgradeMoney_)})
    if (shown) shown->setVisible(true);
  const int level = DataUser::shareInstance()->getCurrentWeaponLevel(selectedWeapon_);
  if (level >= kMaxLevel) return;
  const int needed = DataWareHouse::shareInstance()->getMCLevelToUpgrade(selectedWeapon_, level);
  // The needed level counts from 1 and the stored one from 0. With 5 needed, a stored 4 passes and
  // a stored 3 locks the button.
  if (DataUser::shareInstance()->getCurUserLevel() + 1 >= needed) return;
  upgradeButton_->setEnabled(false);
  if (upgradePrice_) upgradePrice_->setString(kNone);
  if (upgradeGain_) {
    upgradeGain_->setString(kNone);
    upgradeGain_->setVisible(false);
  }
  if (upgradeMoney_) upgradeMoney_->setVisible(false);
  if (upgradeLockLabel_) upgradeLockLabel_->setString(upgradeFormatted("Upgrade At Level %i", needed));
}

void UpgradeScreen::refreshCash() {
  if (cashLabel_) cashLabel_->setString(upgradeFormatted("%i", DataUser::shareInstance()->getCurMoneyMc()));
}

void UpgradeScreen::clickUpgradePower(engine::Ref*) {
  playClick();
  // Levels 0 to 2 can be raised. Cash is not tested here but in popUpYesButton(), after the
  // answer.
  if (DataUser::shareInstance()->getCurrentWeaponLevel(selectedWeapon_) > 2) return;
  if (PopupScreen::getInstance()) return;
  auto* popup = PopupScreen::shareInstance("Do you want to upgrade the weapon ?");
  if (!popup) return;
  popup->setNumOfButtons(2);
  popup->setDelegate(this);
  addChild(popup, kUpgradeZPopup);
  // Tells popUpYesButton() which purchase was confirmed, as both questions share the same delegate
  // methods.
  pendingAction_ = kPendingUpgrade;
  enableMenus(false);
}

void UpgradeScreen::clickBuyBlood(engine::Ref*) {
  playClick();
  if (DataUser::shareInstance()->getCurGateBoodLevel() > 2) return;
  if (PopupScreen::getInstance()) return;
  auto* popup = PopupScreen::shareInstance("Do you want to upgrade Gate Blood ?");
  if (!popup) return;
  popup->setNumOfButtons(2);
  popup->setDelegate(this);
  addChild(popup, kUpgradeZPopup);
  pendingAction_ = kPendingGate;
  enableMenus(false);
}

void UpgradeScreen::popUpYesButton() {
  if (auto* popup = PopupScreen::getInstance()) popup->destroy();
  enableMenus(true);
  DataUser* user = DataUser::shareInstance();
  auto* data = DataWareHouse::shareInstance();
  // Copied and cleared before use, so a repeated answer finds nothing pending and cannot buy
  // twice. The popup is already gone and the menus are on again, so the early returns below leave
  // a usable screen.
  const int action = pendingAction_;
  pendingAction_ = kPendingNone;
  if (action == kPendingUpgrade) {
    const int level = user->getCurrentWeaponLevel(selectedWeapon_);
    if (level > 2) return;
    // Read before the level rises, because the price depends on the level. With a price of 100, a
    // player needs at least 101.
    const int price = data->getCashUpgradeWeapon(selectedWeapon_, level);
    // Equal cash is not enough for a weapon's power.
    if (user->getCurMoneyMc() <= price) return;
    SoundManager::shareInstance()->playSoundEffect(kBuySound);
    user->increaseCurrentWeaponLevel(selectedWeapon_);
    user->minusCurMoneyMc(price);
    rebuildBoard(selectedWeapon_);
    refreshWeaponPanel();
    refreshButtonLabels();
    refreshCash();
  } else if (action == kPendingGate) {
    const int gate = user->getCurGateBoodLevel();
    if (gate > 2) return;
    const int price = data->getGateCash(gate + 1);
    // Equal cash is enough for the gate: a price of 100 can be paid with exactly 100.
    if (user->getCurMoneyMc() < price) return;
    SoundManager::shareInstance()->playSoundEffect(kBuySound);
    user->increaseCurGateBoodLevel();
    user->minusCurMoneyMc(price);
    refreshGate();
    refreshButtonLabels();
    refreshCash();
  }
}

void UpgradeScreen::popUpNoButton() {
  if (auto* popup = PopupScreen::getInstance()) popup->destroy();
  pendingAction_ = kPendingNone;
  enableMenus(true);
}

void UpgradeScreen::clickBuyAmmo(engine::Ref*) {
  playClick();
  DataUser* user = DataUser::shareInstance();
  auto* data = DataWareHouse::shareInstance();
  // Refuses weapons without ammunition and full ones before any money moves.
  if (!user->isWeaponHasAmmo(selectedWeapon_) || user->isWeaponFullAmmo(selectedWeapon_)) return;
  const int price = data->getCashAtBuy(selectedWeapon_);
  if (user->getCurMoneyMc() < price) return;
  SoundManager::shareInstance()->playSoundEffect(kBuySound);
  user->increaseCurrentWeaponAmmo(selectedWeapon_, data->getAmmoAtBuy(selectedWeapon_));
  user->minusCurMoneyMc(price);
  // The board's pips and the panel's bar show the amount and are redrawn. The button labels can
  // stay, since ammunition price and gain are looked up by weapon alone.
  rebuildBoard(selectedWeapon_);
  refreshWeaponPanel();
  refreshCash();
}

void UpgradeScreen::clickGo(engine::Ref*) {
  if (left_) return;
  playClick();
  DataUser::shareInstance()->setMoneyUserToData(DataUser::shareInstance()->getCurMoneyMc());
  if (goButton_) goButton_->setEnabled(false);
  SoundManager::shareInstance()->stopSoundBackground();
  leave(kScreenMainGame);
}

void UpgradeScreen::callBackBackButton(engine::Ref*) {
  // The back key also leads here and is not stopped by enableMenus(false), so an open popup has to
  // be tested for explicitly.
  if (left_ || PopupScreen::getInstance()) return;
  playClick();
  DataUser::shareInstance()->setMoneyUserToData(DataUser::shareInstance()->getCurMoneyMc());
  leave(kScreenSelectLevel);
}

void UpgradeScreen::leave(int destination) {
  // Set first, so a further click or key press returns at once in clickGo() and
  // callBackBackButton().
  left_ = true;
  enableMenus(false);
  keyListener_->setEnabled(false);
  // Nothing after destroy() reads a member of this screen; keep it so when adding steps.
  destroy();
  ScreenFlow::replaceScene(LoadingScreen::scene(destination), kLeaveFade);
}

void UpgradeScreen::releaseResources() {
  SoundManager::shareInstance()->unloadSoundByName(kBuySound);
  auto* dispatcher = engine::Director::instance().getEventDispatcher();
  dispatcher->removeEventListener(touchListener_);
  dispatcher->removeEventListener(keyListener_);
  // Drops the raw star pointers, so none is left pointing at a sprite that goes away with the
  // panels.
  powerStars_ = {};
  gateStars_ = {};
  engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
  purgeTextureCache();
  Native::gcMemory();
}
