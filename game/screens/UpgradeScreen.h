/*
 * Holds the nodes and the selection of a weapon shop with two rows of boards and a separate gate
 * board. A tap on a weapon board stores its type in selectedWeapon_, redraws the weapon panel and
 * moves the highlight, while the gate's click handler switches panels and leaves selectedWeapon_
 * as it was. Levels, ammunition and gate health are read from DataUser at each redraw, so a change
 * there shows only after the matching refresh. The raw node pointers lead into the scene tree, and
 * a refresh that clears a panel also replaces the pointers to its children.
 */
#pragma once
// Between levels the player spends cash here: a weapon's power, ammunition,
// and the next gate level. Go leads into the battle, Back to the level map;
// every level is entered through this screen.

#include <array>
#include <utility>
#include <vector>

#include "data/Catalogue.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref_ptr.h"
#include "screens/PopupScreenDelegate.h"
#include "screens/ScreenPattern.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace engine

class UpgradeScreen : public engine::Layer, public PopupScreenDelegate, public ScreenPattern<UpgradeScreen> {
 public:
  enum PendingAction { kPendingNone = -1, kPendingUpgrade = 0, kPendingGate = 3 };
  // Levels count from zero, so 0 to 3 makes four levels and matches the four stars of a panel.
  // Level 3 is the last one and gets no preview of a next picture.
  static constexpr int kMaxLevel = 3;
  static constexpr int kTagClipping = 13;
  // Weapon looks and the gate look share this tag, so showHighlight can find either highlight with
  // the same lookup.
  static constexpr int kTagHighlight = 14;
  static constexpr int kTagUpgrade = 100;
  static constexpr int kTagAmmo = 101;
  static constexpr int kTagBlood = 102;
  static constexpr int kTagGo = 103;
  static constexpr int kTagBack = 104;
  static constexpr int kTagGateBoard = 105;
  static constexpr float kBuildDelay = 0.1f;
  static constexpr float kMenusFrozen = 1.0f;
  static constexpr float kLeaveFade = 0.1f;
  // The boards' display order: the lower row, then the upper row.
  static constexpr std::array<TypeOfWeapons, kWeaponCount> kBoardOrder = {
      MACHINEGUN, FIREGUN, SHOCKGUN, GRENADE, DRONE, HYDROBOMB, KNIFE, CHAINSAW, HANDGUN, SHOTGUN};

  bool init() override;
  void onEnter() override;
  void onExit() override;

  void createSprites(float dt);
  void clickChooseWeapon(engine::Ref* sender);
  void clickFenceButton(engine::Ref* sender);
  void clickUpgradePower(engine::Ref* sender);
  void clickBuyAmmo(engine::Ref* sender);
  void clickBuyBlood(engine::Ref* sender);
  void clickGo(engine::Ref* sender);
  void callBackBackButton(engine::Ref* sender);
  void popUpYesButton() override;
  void popUpNoButton() override;
  // The UPGRADE button's lock by the player's level.
  void updateWeaponLeveToUpgrade();

  TypeOfWeapons getSelectedWeapon() const { return selectedWeapon_; }
  int getPendingAction() const { return pendingAction_; }
  // Null until buildBoards has run, and afterwards for a weapon whose board could not be created.
  engine::MenuItemSprite* getBoard(TypeOfWeapons weapon) const { return boards_[weapon]; }
  engine::MenuItemSprite* getGateBoard() const { return gateBoard_; }
  engine::MenuItemSprite* getUpgradeButton() const { return upgradeButton_; }
  engine::MenuItemSprite* getAmmoButton() const { return ammoButton_; }
  engine::MenuItemSprite* getBloodButton() const { return bloodButton_; }
  engine::MenuItemSprite* getGoButton() const { return goButton_; }
  engine::Sprite* getWeaponPanel() const { return weaponPanel_; }
  engine::Sprite* getGatePanel() const { return gatePanel_; }
  engine::LabelBMFont* getCashLabel() const { return cashLabel_; }
  engine::LabelBMFont* getUpgradePriceLabel() const { return upgradePrice_; }
  engine::LabelBMFont* getUpgradeGainLabel() const { return upgradeGain_; }
  engine::LabelBMFont* getAmmoPriceLabel() const { return ammoPrice_; }
  engine::LabelBMFont* getAmmoGainLabel() const { return ammoGain_; }
  engine::LabelBMFont* getBloodPriceLabel() const { return bloodPrice_; }
  engine::LabelBMFont* getAmmoValueLabel() const { return ammoValue_; }
  engine::LabelBMFont* getUpgradeLockLabel() const { return upgradeLockLabel_; }
  const std::array<engine::Sprite*, 4>& getPowerStars() const { return powerStars_; }

 private:
  // The base template needs this to reach the private constructor and releaseResources.
  friend class ScreenPattern<UpgradeScreen>;
  UpgradeScreen();
  void releaseResources();

  // Building (UpgradeScreen.cpp).
  void buildTopBar();
  void buildActionMenu();
  void enableMenus(bool enabled);
  void afterMenusFrozen(float dt);
  void showWeaponPanel(bool weapon);
  void refreshButtonLabels();
  void refreshCash();
  void leave(int destination);

  // Boards and panels (UpgradeScreenBoards.cpp).
  void buildBoards();
  engine::MenuItemSprite* createWeaponBoard(TypeOfWeapons weapon);
  engine::Node* createBoardLook(TypeOfWeapons weapon, StatusButton status);
  void rebuildBoard(TypeOfWeapons weapon);
  void refreshBoardsEnabled();
  // Takes an int instead of the enum because a negative value stands for the gate.
  void showHighlight(int weapon);
  bool isWeaponAvailable(TypeOfWeapons weapon) const;
  void runUnlockCheck(TypeOfWeapons weapon);
  void buildWeaponPanel();
  void refreshWeaponPanel();
  void buildGatePanel();
  void refreshGate();
  engine::Node* createGateBoardLook(float scale);

  // Chooses what refreshWeaponPanel draws and which new board look starts highlighted. It keeps
  // its value while the gate panel is shown, so it does not tell which panel is in front.
  TypeOfWeapons selectedWeapon_ = KNIFE;
  int pendingAction_ = kPendingNone;
  engine::Size winSize_;
  engine::Menu* lowerRow_ = nullptr;
  engine::Menu* upperRow_ = nullptr;
  engine::Menu* actionMenu_ = nullptr;
  engine::Menu* gateMenu_ = nullptr;
  engine::Menu* topMenu_ = nullptr;
  // Indexed by the weapon's enum value, not by its place in kBoardOrder. Entries can be null, so
  // check before use.
  std::array<engine::MenuItemSprite*, kWeaponCount> boards_{};
  engine::MenuItemSprite* gateBoard_ = nullptr;
  engine::MenuItemSprite* upgradeButton_ = nullptr;
  engine::MenuItemSprite* ammoButton_ = nullptr;
  engine::MenuItemSprite* bloodButton_ = nullptr;
  engine::MenuItemSprite* goButton_ = nullptr;
  engine::MenuItemSprite* backButton_ = nullptr;
  engine::LabelBMFont* upgradePrice_ = nullptr;
  engine::LabelBMFont* upgradeGain_ = nullptr;
  engine::Sprite* upgradeMoney_ = nullptr;
  engine::LabelBMFont* upgradeLockLabel_ = nullptr;
  engine::LabelBMFont* ammoPrice_ = nullptr;
  engine::LabelBMFont* ammoGain_ = nullptr;
  engine::LabelBMFont* bloodPrice_ = nullptr;
  engine::LabelBMFont* cashLabel_ = nullptr;
  engine::LabelBMFont* levelLabel_ = nullptr;

  engine::Sprite* weaponPanel_ = nullptr;
  // This picture and the other children of the weapon panel are destroyed and created anew by
  // refreshWeaponPanel. Read the pointers again after a refresh instead of keeping copies.
  engine::Sprite* weaponPicture_ = nullptr;
  engine::Sprite* weaponSmallCircle_ = nullptr;
  // Null when the weapon has no next picture or already stands at kMaxLevel.
  engine::Sprite* weaponPreview_ = nullptr;
  engine::LabelBMFont* weaponName_ = nullptr;
  engine::LabelBMFont* ammoValue_ = nullptr;
  // Null for a weapon without ammunition, whose ammoValue_ label then reads "---".
  engine::ProgressTimer* ammoBar_ = nullptr;
  engine::Sprite* ammoBarBoard_ = nullptr;
  std::array<engine::Sprite*, 4> powerStars_{};

  engine::Sprite* gatePanel_ = nullptr;
  engine::Sprite* gatePicture_ = nullptr;
  engine::Sprite* gateSmallCircle_ = nullptr;
  // Null once the gate has reached kMaxLevel. Like the other gate panel children, it is replaced
  // by each refreshGate that finds a panel.
  engine::Sprite* gatePreview_ = nullptr;
  engine::LabelBMFont* gateBloodValue_ = nullptr;
  engine::ProgressTimer* gateBloodBar_ = nullptr;
  std::array<engine::Sprite*, 4> gateStars_{};

  // The price and gain labels of each action button, kept beside it.
  std::vector<std::pair<engine::MenuItemSprite*, engine::Node*>> buttonRows_;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
  bool left_ = false;
};
