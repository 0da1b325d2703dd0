#pragma once
// The hub: play, help, about and the monster collection; a lamp whose
// setting button unfolds the music and sound switches; free cash for
// watching an advertisement; the exit question on the back key; a small
// advertisement for another title of the maker; a worker zombie idling.
// While a popup or an advertisement is in progress the screen is blocked:
// the processing overlay shows and its menus are off.

#include <string>

#include "app/FreeCashDelegate.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/menu_item.h"
#include "engine/movement_playback.h"
#include "engine/ref_ptr.h"
#include "screens/PopupScreenDelegate.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Armature;
class LayerColor;
class Menu;
class Sprite;
}  // namespace engine

class MainMenuScreen : public engine::Layer,
                       public ScreenPattern<MainMenuScreen>,
                       public PopupScreenDelegate,
                       public FreeCashDelegate {
 public:
  // Tags of the parts tests and handlers look up.
  enum Tag {
    kTagPlay = 101,
    kTagHelp,
    kTagAbout,
    kTagLibrary,
    kTagFreeCash,
    kTagFlare,
    kTagSetting,
    kTagSound,
    kTagMusic,
    kTagSmallAd,
    kTagDownload,
    kTagCloseAd,
    kTagHouseDialog,
    kTagHouseDim,
    kTagProcessing,
    kTagWorker,
    kTagVersion,
    kTagPopup,
  };
  // What the open popup is asking.
  enum Purpose { kPurposeMessage = 0, kPurposeAdOffer = 1, kPurposeExit = 3 };

  static constexpr float kOfferCheckInterval = 0.5f;
  static constexpr float kSwitchTurnTime = 0.5f;

  bool init() override;

  // Buttons.
  void clickStart(engine::Ref* sender);
  void clickHelp(engine::Ref* sender);
  void clickInfo(engine::Ref* sender);
  void clickCollection(engine::Ref* sender);
  void clickSetting(engine::Ref* sender);
  void clickMusic(engine::Ref* sender);
  void clickSound(engine::Ref* sender);
  void clickAds(engine::Ref* sender);
  void clickHourseSmallAds(engine::Ref* sender);
  void clickHourseBigAds(engine::Ref* sender);
  void clickCloseHourseAds(engine::Ref* sender);

  void changAnimation(engine::Armature* armature, engine::MovementEventType type,
                      const std::string& movement);
  void updateAds(float dt);
  void callBackShowPopupFreeCash(engine::Node* sender);
  void callBackToUnVisible(engine::Node* sender);
  void createHourseAds();

  engine::MenuItemSprite* createMenuItemNoFrame(const std::string& file, engine::MenuItem::Callback callback);
  engine::MenuItemSprite* createMenuItemNoFrame(const std::string& file, const std::string& pressedFile,
                                                engine::MenuItem::Callback callback);
  engine::MenuItemSprite* createMenuItemWithFrame(const std::string& frame, const std::string& pressedFrame,
                                                  engine::MenuItem::Callback callback);
  engine::MenuItemSprite* createMenuItemWithFrame(const std::string& frame,
                                                  engine::MenuItem::Callback callback);

  // PopupScreenDelegate.
  void popUpYesButton() override;
  void popUpNoButton() override;
  // FreeCashDelegate.
  void unlockShopScreen() override;
  void addFreeCashForUser(int amount) override;
  void updateMoneyFreeCash() override;
  void updateHasFreeCash() override {}

  // The device back key: the exit question, or closing it.
  void onBackKey();

  bool getIsBlocked() const { return blocked_; }
  bool getSwitchesUnfolded() const { return switchesUnfolded_; }
  int getPopupPurpose() const { return purpose_; }
  int getRewardAmount() const { return rewardAmount_; }

 private:
  friend class ScreenPattern<MainMenuScreen>;
  MainMenuScreen();
  ~MainMenuScreen() override;
  void releaseResources();

  void buildDecorations();
  void buildButtons();
  void buildLamp();
  void buildVersion();
  void buildWorker();
  void buildProcessingOverlay();
  void showSwitchStates();
  void playRandomIdle();

  void block();
  void unblock();
  void setMenusEnabled(bool enabled);
  // Opens a popup asking `message`, answered here.
  void openPopup(const char* message);
  void closePopup();
  void showRewardPopupSoon();
  // Leaves for a routed screen; nothing happens while it is being built.
  void leaveTo(int screenId, float fade);

  engine::Vec2 fromCentre(float fx, float fy) const;

  engine::Size winSize_;
  engine::Menu* mainMenu_ = nullptr;
  engine::Menu* sideMenu_ = nullptr;
  engine::Menu* signMenu_ = nullptr;
  engine::Menu* smallAdMenu_ = nullptr;
  engine::Menu* houseDialogMenu_ = nullptr;
  engine::Armature* worker_ = nullptr;
  engine::MenuItem* freeCashButton_ = nullptr;
  engine::Sprite* flare_ = nullptr;
  engine::MenuItemSprite* settingButton_ = nullptr;
  engine::MenuItemSprite* soundSwitch_ = nullptr;
  engine::MenuItemSprite* musicSwitch_ = nullptr;
  bool switchesUnfolded_ = false;
  engine::LayerColor* processing_ = nullptr;
  int purpose_ = kPurposeMessage;
  int backKeyCount_ = 0;
  int rewardAmount_ = 0;
  bool rewardPending_ = false;
  bool blocked_ = false;
  bool houseDialogOpen_ = false;

  std::string houseSmallPicture_;
  std::string houseBigPicture_;
  std::string houseLink_;
  engine::LayerColor* houseDim_ = nullptr;
  engine::Sprite* houseDialog_ = nullptr;

  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
