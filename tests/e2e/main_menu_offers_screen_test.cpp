/*
 * Plays the main menu's free-cash offer, its exit question and its in-house advertisement through
 * taps, back-key releases and calls from the host. The fixture's host stands in for the platform:
 * tests set whether an advertisement is ready, how long it runs and whether there is a connection,
 * then read what the menu asked for. All questions share one popup instance, and the menu's
 * purpose value tells which one is being answered. The blocked flag ties the steps together: an
 * open question sets it, and an answer, a grant or the host's notice clears it.
 */
#include "desktop_host.h"
#include "engine/event_listener.h"
#include "screen_fixture.h"
#include "simulated_advertisement.h"

using namespace screentest;

namespace {

MainMenuScreen* menu() { return MainMenuScreen::getInstance(); }
PopupScreen* popup() { return PopupScreen::getInstance(); }
// Needs an open main menu, since the node is looked up below it and used at once.
bool overlayShown() { return findByTag(menu(), MainMenuScreen::kTagProcessing)->isVisible(); }

}  // namespace

class MainMenuOffers : public ScreenTest {
 protected:
  // The main menu with the free-cash offer up (after its first check).
  void startWithOffer() {
    // The offer appears only when the menu's repeated check has run, so the test waits for it
    // instead of expecting it at the start.
    startAtMainMenu();
    ASSERT_TRUE(waitFor([] { return findByTag(menu(), MainMenuScreen::kTagFreeCash)->isVisible(); }, 1));
  }
  // The button is looked up below the popup only, so an equal tag in the menu behind cannot be
  // tapped by mistake.
  void tapPopupButton(int tag) {
    ASSERT_NE(popup(), nullptr);
    runner_->step(40);  // the board has dropped in
    tapTag(tag, popup());
  }
};

TEST_F(MainMenuOffers, OfferIsShownOnlyWithAnAdvertisementAndWithinTheRewardLimit) {
  struct Case {
    bool adReady;
    int rewardsCounted;
    bool shown;
  };
  // The limit lies at ten counted rewards: nine still show the offer, ten hide it even with an
  // advertisement ready.
  for (Case c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, 9, true}, Case{true, 10, false}}) {
    SCOPED_TRACE(testing::Message() << "ad " << c.adReady << " count " << c.rewardsCounted);
    host_->adReady = c.adReady;
    host_->adsRequested = 0;
    engine::KeyValueStore::instance().setInteger("countFreeCash", c.rewardsCounted);
    engine::KeyValueStore::instance().setInteger("TimeFreeCash", static_cast<int>(time(nullptr)));
    // The first case is in the store before the menu starts. The later ones change values under a
    // running menu, which has to pick them up at its next check.
    if (runner_->frames() == 0) startAtMainMenu();
    // Slightly longer than one interval, so at least one check has seen the new values.
    waitSeconds(MainMenuScreen::kOfferCheckInterval + 0.05f);
    EXPECT_EQ(findByTag(menu(), MainMenuScreen::kTagFreeCash)->isVisible(), c.shown);
    EXPECT_EQ(findByTag(menu(), MainMenuScreen::kTagFlare)->isVisible(), c.shown);
    // A new advertisement is asked for exactly when none is ready.
    EXPECT_EQ(host_->adsRequested > 0, !c.adReady);
  }
}

TEST_F(MainMenuOffers, GrantFromTheSimulatedAdvertisementReachesTheCash) {
  startWithOffer();
  const int cashBefore = DataUser::shareInstance()->getCurMoneyMc();
  tapTag(MainMenuScreen::kTagFreeCash);
  ASSERT_NE(popup(), nullptr);
  EXPECT_TRUE(menu()->getIsBlocked());
  EXPECT_EQ(menu()->getPopupPurpose(), MainMenuScreen::kPurposeAdOffer);
  popupScreenshot("popup_free_cash_offer.png");

  // Yes closes the popup but does not release the menu: it stays blocked under the overlay until
  // the grant arrives.
  tapPopupButton(PopupScreen::kTagYes);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(host_->adsShown, 1);
  EXPECT_TRUE(menu()->getIsBlocked());
  EXPECT_TRUE(overlayShown());
  screenshot("main_menu_processing.png");

  ASSERT_TRUE(waitFor([] { return popup() != nullptr; }, host_->adSeconds + 0.5f));
  auto* user = DataUser::shareInstance();
  EXPECT_EQ(user->getCurMoneyMc(), cashBefore + host_->grant);
  // The grant has to show in both amounts, not just in the one used during play.
  EXPECT_EQ(user->getMoneyUserFromeData(), cashBefore + host_->grant);
  EXPECT_EQ(user->getCountFreeCash(), 1);
  EXPECT_EQ(menu()->getRewardAmount(), host_->grant);
  // Unlike the offer, the reward message leaves the menu unblocked while its popup is still open.
  EXPECT_FALSE(menu()->getIsBlocked());
  EXPECT_EQ(effectCount("win_1_unlock_item.wav"), 1);
  EXPECT_TRUE(findByTag(popup(), PopupScreen::kTagOk)->isVisible());
  EXPECT_FALSE(findByTag(popup(), PopupScreen::kTagYes)->isVisible());
  popupScreenshot("popup_free_cash_reward.png");

  tapPopupButton(PopupScreen::kTagOk);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(menu()->getIsBlocked());
  EXPECT_FALSE(overlayShown());
}

// The desktop build's own --simulate-ads host, end to end: offer, yes, the
// advertisement's grant through the inbound path, the cash shown and kept.
TEST_F(MainMenuOffers, DesktopSimulatedAdvertisementGrantsItsCash) {
  setPlatformHost(std::make_unique<DesktopHost>("1.2.3", true));
  // The fixture's host has just been replaced, so its pointer is cleared and nothing below may use
  // it.
  host_ = nullptr;
  startWithOffer();
  auto* user = DataUser::shareInstance();
  const int cashBefore = user->getCurMoneyMc();
  tapTag(MainMenuScreen::kTagFreeCash);
  tapPopupButton(PopupScreen::kTagYes);
  EXPECT_TRUE(menu()->getIsBlocked());
  runner_->step(30);
  // The advertisement is searched for from the running scene, not from the menu.
  ASSERT_NE(findByTag(engine::Director::instance().getRunningScene(), SimulatedAdvertisement::kTag), nullptr);
  screenshot("simulated_advertisement.png");

  ASSERT_TRUE(waitFor([] { return popup() != nullptr; }, DesktopHost::kSimulatedAdSeconds + 0.5f));
  EXPECT_EQ(user->getCurMoneyMc(), cashBefore + DesktopHost::kSimulatedGrant);
  EXPECT_EQ(user->getMoneyUserFromeData(), cashBefore + DesktopHost::kSimulatedGrant);
  EXPECT_EQ(menu()->getRewardAmount(), DesktopHost::kSimulatedGrant);
  EXPECT_FALSE(menu()->getIsBlocked());
  tapPopupButton(PopupScreen::kTagOk);
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(MainMenuOffers, AnswersToTheOfferAndToTheOfflineMessageUnblock) {
  struct Case {
    bool online;
    int answer;
    int adsShown;
    bool blockedAfter;
  };
  // Only yes with a connection shows an advertisement and leaves the menu blocked. That case comes
  // last because the offer could not be tapped again after it.
  const Case cases[] = {
      {true, PopupScreen::kTagNo, 0, false},
      {false, PopupScreen::kTagYes, 0, false},
      {false, PopupScreen::kTagNo, 0, false},
      {true, PopupScreen::kTagYes, 1, true},
  };
  startWithOffer();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "online " << c.online << " answer " << c.answer);
    host_->adsShown = 0;
    host_->online = c.online;
    if (c.online) {
      ASSERT_TRUE(waitFor([] { return findByTag(menu(), MainMenuScreen::kTagFreeCash)->isVisible(); }, 1));
      tapTag(MainMenuScreen::kTagFreeCash);
    } else {
      menu()->clickAds(nullptr);  // the connection dropped after the offer was shown
    }
    ASSERT_NE(popup(), nullptr);
    // Without a connection the same click opens a plain message, so even its yes must not start an
    // advertisement.
    EXPECT_EQ(menu()->getPopupPurpose(),
              c.online ? MainMenuScreen::kPurposeAdOffer : MainMenuScreen::kPurposeMessage);
    if (!c.online) popupScreenshot("popup_no_internet.png");
    tapPopupButton(c.answer);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(host_->adsShown, c.adsShown);
    EXPECT_EQ(menu()->getIsBlocked(), c.blockedAfter);
    host_->online = true;
  }
}

TEST_F(MainMenuOffers, AdvertisementEndedWithoutAGrantUnblocksOnTheHostsNotice) {
  startWithOffer();
  // Puts the advertisement's own end far beyond the test, so only the host's notice can release
  // the menu.
  host_->adSeconds = 1000;
  tapTag(MainMenuScreen::kTagFreeCash);
  tapPopupButton(PopupScreen::kTagYes);
  // A second of waiting shows that the menu does not unblock by itself.
  runner_->step(60);
  EXPECT_TRUE(menu()->getIsBlocked());
  onUnlockScreen();
  runner_->step();
  EXPECT_FALSE(menu()->getIsBlocked());
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(MainMenuOffers, BackKeyAsksToExitAndASecondReleaseCloses) {
  startAtMainMenu();
  runner_->keyRelease(engine::kKeyBack);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->getMessage(), "Do You Want To Exit Game?");
  EXPECT_TRUE(menu()->getIsBlocked());
  popupScreenshot("popup_exit_question.png");

  // With the question open, the back key acts as a no: the popup closes and no end is requested.
  // The third release asks again, and only the yes that follows requests the end.
  runner_->keyRelease(engine::kKeyBack);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(menu()->getIsBlocked());
  EXPECT_EQ(host_->endRequests, 0);

  runner_->keyRelease(engine::kKeyBack);
  tapPopupButton(PopupScreen::kTagYes);
  EXPECT_EQ(host_->endRequests, 1);
}

TEST_F(MainMenuOffers, BackKeyNeverStacksASecondPopupOverAnotherQuestionOrAnAdvertisement) {
  startWithOffer();
  host_->adSeconds = 1000;
  tapTag(MainMenuScreen::kTagFreeCash);
  // Kept so that the check after two more releases can tell the same popup from a new one with the
  // same look.
  PopupScreen* offer = popup();
  runner_->keyRelease(engine::kKeyBack);
  runner_->keyRelease(engine::kKeyBack);
  EXPECT_EQ(popup(), offer);
  EXPECT_EQ(menu()->getPopupPurpose(), MainMenuScreen::kPurposeAdOffer);
  tapPopupButton(PopupScreen::kTagYes);  // still the offer's yes: the advertisement, not the exit
  EXPECT_EQ(host_->adsShown, 1);
  // The advertisement is on its way: the menu waits, and so does the back key.
  ASSERT_TRUE(menu()->getIsBlocked());
  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(host_->endRequests, 0);
}

TEST_F(MainMenuOffers, PopupTakesEveryTouchFromTheMenuBehindIt) {
  startAtMainMenu();
  runner_->keyRelease(engine::kKeyBack);
  runner_->step(40);
  // Even with the menus enabled again, the board's layer swallows the tap.
  menu()->unlockShopScreen();
  tapTag(MainMenuScreen::kTagPlay);
  runner_->step(2);
  EXPECT_NE(MainMenuScreen::getInstance(), nullptr);
  EXPECT_EQ(LoadingScreen::getInstance(), nullptr);
}

TEST_F(MainMenuOffers, GrantsAreDroppedOnceTheMainMenuIsGone) {
  startAtMainMenu();
  const int cash = DataUser::shareInstance()->getCurMoneyMc();
  // Play removes the main menu, so the grant that follows has no menu to receive it. The frames
  // after it give a delayed grant time to show up, and the cash must stay the same.
  tapTag(MainMenuScreen::kTagPlay);
  onGiveFreeCash(50);
  runner_->step(3);
  EXPECT_EQ(DataUser::shareInstance()->getCurMoneyMc(), cash);
}

TEST_F(MainMenuOffers, InHouseAdvertisementOpensOverEverythingAndLinksToTheStore) {
  startAtMainMenu();
  tapTag(MainMenuScreen::kTagSmallAd);
  auto* dialog = findByTag(menu(), MainMenuScreen::kTagHouseDialog);
  ASSERT_TRUE(dialog->isVisible());
  // The dialog grows to its full size; both scales must have reached exactly 1 before its buttons
  // are used.
  waitSeconds(1.5f);
  EXPECT_FLOAT_EQ(dialog->getScaleX(), 1);
  EXPECT_FLOAT_EQ(dialog->getScaleY(), 1);
  screenshot("main_menu_house_ad.png");

  tapTag(MainMenuScreen::kTagPlay);  // behind the dialog: nothing
  // The back key is ignored too while the dialog is open, so no exit question appears.
  runner_->keyRelease(engine::kKeyBack);
  EXPECT_NE(MainMenuScreen::getInstance(), nullptr);
  EXPECT_EQ(popup(), nullptr);

  tapTag(MainMenuScreen::kTagDownload);
  ASSERT_EQ(host_->links.size(), 1u);
  // A search limited to position 0 returns 0 only if the link begins with this text.
  EXPECT_EQ(host_->links[0].rfind("https://", 0), 0u);

  tapTag(MainMenuScreen::kTagCloseAd);
  EXPECT_FALSE(dialog->isVisible());
  // The same tap that did nothing behind the dialog now leaves the menu, so closing the dialog has
  // given the touches back.
  tapTag(MainMenuScreen::kTagPlay);
  EXPECT_EQ(MainMenuScreen::getInstance(), nullptr);
}

TEST_F(MainMenuOffers, LeavingWithAQuestionOpenTakesTheQuestionAlong) {
  startAtMainMenu();
  runner_->keyRelease(engine::kKeyBack);
  ASSERT_NE(popup(), nullptr);
  // The popup must go in the same call, with no frame in between. One created afterwards then
  // carries its own text and not the old exit question.
  menu()->destroy();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(PopupScreen::shareInstance("fresh")->getMessage(), "fresh");
}
