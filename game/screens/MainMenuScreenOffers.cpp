// The main menu's offers and questions: free cash for an advertisement, the
// popups that go with it, the exit question and the in-house advertisement.
#include "app/Native.h"
#include "app/SoundManager.h"
#include "data/DataUser.h"
#include "engine/actions.h"
#include "engine/event_dispatcher.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "screens/MainMenuScreen.h"
#include "screens/PopupScreen.h"

namespace {

constexpr const char* kOfferMessage = "You will be rewarded 200 cash if you help us clicking on Ads";
constexpr const char* kOfflineMessage = "There is no internet connection, please check it again.";
constexpr const char* kRewardMessage =
    "You have been recieved successfully 200 cash. Thank you for clicking Ads";
constexpr const char* kExitMessage = "Do You Want To Exit Game?";
constexpr const char* kRewardSound = "win_1_unlock_item.wav";
// Higher values draw on top: the dimming sheet at 7 covers an open popup at 6, and the house
// dialog at 8 stays above the sheet.
constexpr int kZPopup = 6;
constexpr int kZSmallAd = 2;
constexpr int kZHouseDim = 7;
constexpr int kZHouseDialog = 8;
constexpr uint8_t kHouseDimAlpha = 200;
constexpr float kRewardPopupDelay = 0.1f;

// The advertised title: the first of the four prepared picture pairs, and its store page.
constexpr const char* kHouseSmallPicture = "hourseSmallAd1.png";
constexpr const char* kHouseBigPicture = "hourseBigAd1.png";
constexpr const char* kHouseLink = "https://play.google.com/store/apps/details?id=org.gatedefence.lanerunner";

// Three squashes one way and the other, back to shape, then a rest.
engine::ActionInterval* wobble(float rest) {
  auto* squash = engine::Sequence::create(engine::ScaleTo::create(0.1f, 1, 1.2f),
                                          engine::ScaleTo::create(0.1f, 1.2f, 1));
  // One run takes 3 x (0.1 + 0.1) + 0.1 seconds plus the rest, so wobble(2) lasts 2.7 seconds. The
  // ScaleTo targets are absolute, so it ends at scale 1 whatever scale it began from.
  return engine::Sequence::create(engine::Repeat::create(squash, 3), engine::ScaleTo::create(0.1f, 1, 1),
                                  engine::DelayTime::create(rest));
}

}  // namespace

// --- blocking -----------------------------------------------------------------

void MainMenuScreen::block() {
  // Blocking is a flag, not a count: however often block() has run, one unblock() lifts it.
  blocked_ = true;
  if (processing_) processing_->setVisible(true);
  setMenusEnabled(false);
}

void MainMenuScreen::unblock() {
  blocked_ = false;
  if (processing_) processing_->setVisible(false);
  setMenusEnabled(true);
}

void MainMenuScreen::setMenusEnabled(bool enabled) {
  // houseDialogMenu_ is not in this list, so the dialog's own buttons keep working while the
  // others are off. A menu that was not built, such as smallAdMenu_ when its button could not be
  // made, is null and skipped.
  for (engine::Menu* menu : {mainMenu_, sideMenu_, signMenu_, smallAdMenu_})
    if (menu) menu->setEnabled(enabled);
}

// --- free cash ----------------------------------------------------------------

void MainMenuScreen::updateAds(float) {
  const bool adReady = Native::checkAdLoaded();
  // While no advertisement is ready, each call asks for a load again and the offer stays hidden; a
  // later call reveals it once checkAdLoaded() reports one.
  if (!adReady) Native::loadFullAdsmob();
  const bool offered = adReady && DataUser::shareInstance()->isFreeCashShowInCurrent();
  if (freeCashButton_) freeCashButton_->setVisible(offered);
  if (flare_) flare_->setVisible(offered);
}

void MainMenuScreen::clickAds(engine::Ref*) {
  block();
  if (Native::checkInternetConnection()) {
    // Set before the popup opens, because popUpYesButton() reads purpose_ to decide what Yes
    // means.
    purpose_ = kPurposeAdOffer;
    openPopup(kOfferMessage);
    if (auto* popup = PopupScreen::getInstance())
      if (auto* title = engine::Sprite::create("click on ads.png")) popup->addSpriteTitile(title);
  } else {
    purpose_ = kPurposeMessage;
    openPopup(kOfflineMessage);
  }
}

// Keeps to one popup at a time: if one is already open, the new message is dropped. A caller that
// must not lose its message checks first, as callBackShowPopupFreeCash() does, and purpose_ is the
// caller's to set.
void MainMenuScreen::openPopup(const char* message) {
  if (PopupScreen::getInstance()) return;
  auto* popup = PopupScreen::shareInstance(message);
  if (!popup) return;
  addChild(popup, kZPopup, kTagPopup);
  popup->setDelegate(this);
}

void MainMenuScreen::closePopup() {
  if (auto* popup = PopupScreen::getInstance()) popup->destroy();
}

// Closes the popup first, then acts on purpose_. An accepted offer blocks the screen again so that
// the menus stay off once the advertisement is started; unlockShopScreen() lifts that block.
void MainMenuScreen::popUpYesButton() {
  unblock();
  closePopup();
  switch (purpose_) {
    case kPurposeAdOffer:
      block();
      Native::showFullAdsmob();
      break;
    case kPurposeExit:
      Native::destroyGame();
      break;
    default:
      unblock();
      break;
  }
}

// Also serves the back key when it closes the exit question. With backKeyCount_ back at 0, the
// next back press asks again.
void MainMenuScreen::popUpNoButton() {
  closePopup();
  unblock();
  purpose_ = kPurposeMessage;
  backKeyCount_ = 0;
}

void MainMenuScreen::unlockShopScreen() { unblock(); }

// Books the reward but shows nothing: an amount of 200 raises the balance by 200, and
// rewardPending_ is left for updateMoneyFreeCash() to announce. That call therefore has to come
// after this one.
void MainMenuScreen::addFreeCashForUser(int amount) {
  rewardAmount_ = amount;
  auto* user = DataUser::shareInstance();
  user->increaseMoneyUser(amount);
  // Kept at once: a granted reward must survive the app being closed from here.
  user->setMoneyUserToData(user->getCurMoneyMc());
  rewardPending_ = true;
  user->increaseCountFreeCash();
}

void MainMenuScreen::updateMoneyFreeCash() {
  // Testing and clearing the flag gives one popup per announced grant, even if this is called
  // repeatedly.
  if (!rewardPending_) return;
  rewardPending_ = false;
  // After an accepted offer purpose_ is still kPurposeAdOffer; left so, Yes on the reward popup
  // would start another advertisement.
  purpose_ = kPurposeMessage;
  showRewardPopupSoon();
}

// callBackShowPopupFreeCash() comes back here while another popup is open, so the wait repeats in
// steps of 0.1 seconds until that popup is gone.
void MainMenuScreen::showRewardPopupSoon() {
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kRewardPopupDelay),
      engine::CallFuncN::create([this](engine::Node* node) { callBackShowPopupFreeCash(node); })));
}

void MainMenuScreen::callBackShowPopupFreeCash(engine::Node*) {
  if (PopupScreen::getInstance()) {
    // Another question is open: tell about the reward once it is answered.
    showRewardPopupSoon();
    return;
  }
  SoundManager::shareInstance()->playSoundEffect(kRewardSound);
  openPopup(kRewardMessage);
  auto* popup = PopupScreen::getInstance();
  if (!popup) return;
  if (auto* title = engine::Sprite::create("you got 200.png")) popup->addSpriteTitile(title);
  popup->setNumOfButtons(1);
}

// --- back key -----------------------------------------------------------------

void MainMenuScreen::onBackKey() {
  // The house dialog turns the menus off without setting blocked_, so it needs its own test here.
  if (houseDialogOpen_) return;
  // The exit question blocks the screen itself. It has to be recognised before blocked_ is tested,
  // or a second press could not close it.
  const bool exitQuestionOpen = purpose_ == kPurposeExit && PopupScreen::getInstance();
  // Another popup, or an advertisement on its way, keeps the back key from asking.
  if (!exitQuestionOpen && (blocked_ || PopupScreen::getInstance())) return;
  // From 0, the first press gives 1 and asks; the second gives (1 + 1) % 2 = 0 and answers No.
  backKeyCount_ = (backKeyCount_ + 1) % 2;
  if (backKeyCount_ == 1) {
    purpose_ = kPurposeExit;
    block();
    openPopup(kExitMessage);
  } else {
    popUpNoButton();
  }
}

// --- in-house advertisement ---------------------------------------------------

void MainMenuScreen::createHourseAds() {
  houseSmallPicture_ = kHouseSmallPicture;
  houseBigPicture_ = kHouseBigPicture;
  houseLink_ = kHouseLink;

  auto* small = createMenuItemNoFrame(houseSmallPicture_, [this](engine::Ref* s) { clickHourseSmallAds(s); });
  if (small) {
    const engine::Size size = small->getContentSize();
    small->setTag(kTagSmallAd);
    // Set in from the right and top edges by 0.58 of its own size: a picture 100 wide in a window
    // 800 wide gets x = 742.
    small->setPosition(winSize_.width - 0.58f * size.width, winSize_.height - 0.58f * size.height);
    small->runAction(engine::RepeatForever::create(wobble(2)));
    smallAdMenu_ = engine::Menu::create();
    // Items here are placed in window coordinates.
    smallAdMenu_->setPosition(0, 0);
    smallAdMenu_->addChild(small);
    addChild(smallAdMenu_, kZSmallAd);
  }

  houseDim_ = engine::LayerColor::create({0, 0, 0, kHouseDimAlpha}, winSize_.width, winSize_.height);
  houseDim_->setVisible(false);
  addChild(houseDim_, kZHouseDim, kTagHouseDim);
  houseDialog_ = engine::Sprite::create("dialogHourseAds.png");
  // Ending here leaves houseDialogMenu_ null as well. Past this point the dim sheet, dialog and
  // menu all exist, so the single test of houseDialog_ in clickHourseSmallAds() covers the three.
  if (!houseDialog_) return;
  houseDialog_->setPosition(winSize_.width / 2, winSize_.height / 2);
  houseDialog_->setVisible(false);
  addChild(houseDialog_, kZHouseDialog, kTagHouseDialog);
  const engine::Size dialog = houseDialog_->getContentSize();
  if (auto* big = engine::Sprite::create(houseBigPicture_)) {
    big->setPosition(dialog.width / 2, dialog.height * 0.56f);
    houseDialog_->addChild(big);
  }
  auto* download = createMenuItemNoFrame("download button.png", "download button press.png",
                                         [this](engine::Ref* s) { clickHourseBigAds(s); });
  auto* close = createMenuItemNoFrame("x button 01.png", "x button 02.png",
                                      [this](engine::Ref* s) { clickCloseHourseAds(s); });
  houseDialogMenu_ = engine::Menu::create();
  houseDialogMenu_->setPosition(0, 0);
  if (download) {
    download->setTag(kTagDownload);
    download->setPosition(dialog.width / 2, 0.14f * dialog.height);
    houseDialogMenu_->addChild(download);
  }
  if (close) {
    const engine::Size size = close->getContentSize();
    close->setTag(kTagCloseAd);
    close->setPosition(dialog.width - 0.4f * size.width, dialog.height - 0.4f * size.height);
    houseDialogMenu_->addChild(close);
  }
  // As a child of the dialog, the menu scales and hides with it, which is why its items are placed
  // using the dialog's size.
  houseDialog_->addChild(houseDialogMenu_);
}

void MainMenuScreen::clickHourseSmallAds(engine::Ref*) {
  if (!houseDialog_ || houseDialogOpen_) return;
  houseDialogOpen_ = true;
  houseDim_->setVisible(true);
  houseDialog_->setVisible(true);
  houseDialog_->stopAllActions();
  // Starting from 0 makes the dialog grow out of nothing in the first squash, and clears any scale
  // left by a wobble that closing cut short.
  houseDialog_->setScale(0);
  houseDialog_->runAction(wobble(1));
  if (auto* download = houseDialogMenu_->getChildByTag(kTagDownload)) {
    // Closing does not stop this endless wobble, so without the stop each reopening would add
    // another one on top.
    download->stopAllActions();
    download->runAction(engine::RepeatForever::create(wobble(2)));
  }
  setMenusEnabled(false);
  touchListener_->setEnabled(true);
}

void MainMenuScreen::clickHourseBigAds(engine::Ref*) { Native::goToLinks(houseLink_); }

void MainMenuScreen::clickCloseHourseAds(engine::Ref*) {
  // Without this test, a close with no dialog open would turn the menus on even while the screen
  // is blocked.
  if (!houseDialogOpen_) return;
  houseDialogOpen_ = false;
  touchListener_->setEnabled(false);
  setMenusEnabled(true);
  houseDialog_->stopAllActions();
  houseDialog_->setVisible(false);
  houseDim_->setVisible(false);
}
