// The upgrade screen through its buttons: prices and effects against the
// tables, purchases the cash cannot pay, the caps, and what a restart keeps.
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/event_listener.h"
#include "engine/label_bmfont.h"
#include "engine/menu_item.h"
#include "flow_fixture.h"

namespace flowtest {
namespace {

// Opens the upgrade screen from an empty scene and works it through its own buttons. The accessors
// fetch the singletons anew on each call, which matters because tests destroy and rebuild the
// screen and the progress object on the way.
class UpgradeTest : public FlowTest {
 protected:
  // Cash and player level are set before the scene is built, so that the boards come up in the
  // matching state. An ASSERT in here leaves just this function, so the caller still runs on after
  // a failure.
  void open(int cash, int userLevel = 20) {
    startOnEmptyScene();
    user()->setCurMoneyMc(cash);
    user()->setCurUserLevel(userLevel);
    engine::Director::instance().replaceScene(UpgradeScreen::scene());
    // Built after 0.1 s, buttons live a second later.
    waitSeconds(1.3f);
    ASSERT_NE(shop(), nullptr);
  }
  static UpgradeScreen* shop() { return UpgradeScreen::getInstance(); }
  static DataUser* user() { return DataUser::shareInstance(); }
  static DataWareHouse* data() { return DataWareHouse::shareInstance(); }
  void press(engine::Node* button) {
    ASSERT_NE(button, nullptr);
    runner_->tap(screentest::centreOf(button));
    runner_->step(2);
  }
  void answerYes() {
    ASSERT_NE(PopupScreen::getInstance(), nullptr);
    waitSeconds(0.6f);  // the popup drops in
    // The search starts at the popup, so a node of the shop with the same tag cannot be hit
    // instead.
    tapTag(PopupScreen::kTagYes, PopupScreen::getInstance());
    runner_->step(2);
  }
  void choose(TypeOfWeapons weapon) { press(shop()->getBoard(weapon)); }
};

TEST_F(UpgradeTest, AWeaponsPowerCostsItsTablePriceAndExactlyThatCashIsNotEnough) {
  for (TypeOfWeapons weapon : {KNIFE, CHAINSAW, HANDGUN, SHOTGUN, MACHINEGUN, FIREGUN, SHOCKGUN}) {
    for (int level = 0; level < 3; ++level) {
      SCOPED_TRACE(testing::Message() << "weapon " << weapon << " level " << level);
      // Each combination gets a fresh store and game. The calls stay paired, since Google Test ran
      // SetUp before the body and runs TearDown after it.
      TearDown();
      SetUp();
      user()->setCurrentWeaponLevel(weapon, level);
      open(0);
      const int price = data()->getCashUpgradeWeapon(weapon, level);
      user()->setCurMoneyMc(price);
      choose(weapon);
      EXPECT_EQ(shop()->getUpgradePriceLabel()->getString(), std::to_string(price));
      // The gain is the difference between two table values: a damage of 30 now and 45 at the next
      // level would read "+15".
      EXPECT_EQ(shop()->getUpgradeGainLabel()->getString(),
                "+" + std::to_string(data()->getDamgeUpgradeWeapon(weapon, level + 1) -
                                     data()->getDamgeUpgradeWeapon(weapon, level)));
      press(shop()->getUpgradeButton());
      answerYes();
      // The price must be exceeded, not just met: with a price of 500, a cash of 500 buys nothing
      // even after a yes, while 501 buys the level and leaves 1.
      EXPECT_EQ(user()->getCurrentWeaponLevel(weapon), level);
      EXPECT_EQ(user()->getCurMoneyMc(), price);

      user()->setCurMoneyMc(price + 1);
      press(shop()->getUpgradeButton());
      answerYes();
      EXPECT_EQ(user()->getCurrentWeaponLevel(weapon), level + 1);
      EXPECT_EQ(user()->getCurMoneyMc(), 1);
    }
  }
}

TEST_F(UpgradeTest, AtTheTopLevelTheUpgradeReadsDashesAndDoesNothing) {
  user()->setCurrentWeaponLevel(HANDGUN, 3);
  open(100000);
  choose(HANDGUN);
  EXPECT_EQ(shop()->getUpgradePriceLabel()->getString(), "---");
  EXPECT_EQ(shop()->getUpgradeGainLabel()->getString(), "---");
  press(shop()->getUpgradeButton());
  EXPECT_EQ(PopupScreen::getInstance(), nullptr);
  EXPECT_EQ(user()->getCurMoneyMc(), 100000);
  int yellow = 0;
  // Null entries are skipped, so the sum is the number of stars present: level 3 has four, one
  // more than its number.
  for (engine::Sprite* star : shop()->getPowerStars()) yellow += star != nullptr;
  EXPECT_EQ(yellow, 4);
}

TEST_F(UpgradeTest, AnUpgradeNeedingAHigherPlayerLevelIsLockedAndSaysWhichLevel) {
  open(100000);
  int weapon = -1, level = 0, needed = 0;
  // Finds the first upgrade that needs a higher player level than its weapon's unlocking does;
  // weapon < 0 in the inner condition ends the search at the first hit. Asking for a need above 1
  // keeps needed - 2 from going below 0.
  for (int w : {HANDGUN, SHOTGUN, KNIFE, CHAINSAW})
    for (int l = 0; l < 3 && weapon < 0; ++l)
      if (data()->getMCLevelToUpgrade(w, l) > 1 &&
          data()->getLvLMcUnloclWeapon(w) < data()->getMCLevelToUpgrade(w, l)) {
        weapon = w;
        level = l;
        needed = data()->getMCLevelToUpgrade(w, l);
      }
  ASSERT_GE(weapon, 0) << "no upgrade in the tables needs a player level";
  user()->setCurrentWeaponLevel(weapon, level);
  // Player levels count from 0, so needed - 2 is one short. With an upgrade needing level 5 on a
  // weapon unlocked at 3, the player gets 3, which counts as 4: enough for the board, too little
  // for the upgrade.
  user()->setCurUserLevel(needed - 2);
  choose(static_cast<TypeOfWeapons>(weapon));
  EXPECT_FALSE(shop()->getUpgradeButton()->isEnabled());
  EXPECT_EQ(shop()->getUpgradeLockLabel()->getString(), "Upgrade At Level " + std::to_string(needed));
  press(shop()->getUpgradeButton());
  EXPECT_EQ(PopupScreen::getInstance(), nullptr);
  EXPECT_EQ(user()->getCurrentWeaponLevel(weapon), level);
}

TEST_F(UpgradeTest, AmmunitionCostsExactlyItsPriceAndStopsAtTheCap) {
  for (TypeOfWeapons weapon : {HANDGUN, SHOTGUN, MACHINEGUN, FIREGUN, SHOCKGUN}) {
    SCOPED_TRACE(weapon);
    TearDown();
    SetUp();
    open(0);
    user()->setCurrentWeaponAmmo(weapon, 0);
    const int price = data()->getCashAtBuy(weapon);
    const int maximum = data()->getMaxAmmoWeapon(weapon);
    // Unlike a power upgrade, ammunition is sold for cash equal to its price, and at once, without
    // a question.
    user()->setCurMoneyMc(price);
    choose(weapon);
    EXPECT_EQ(shop()->getAmmoPriceLabel()->getString(), std::to_string(price));
    EXPECT_EQ(shop()->getAmmoGainLabel()->getString(), "+" + std::to_string(data()->getAmmoAtBuy(weapon)));
    press(shop()->getAmmoButton());
    // The cap cuts the purchase: 30 rounds bought with a maximum of 20 give 20, still at the full
    // price.
    EXPECT_EQ(user()->getCurrentWeaponAmmo(weapon), std::min(data()->getAmmoAtBuy(weapon), maximum));
    EXPECT_EQ(user()->getCurMoneyMc(), 0);

    // Too little cash buys nothing; full ammunition neither charges nor adds.
    user()->setCurMoneyMc(price - 1);
    const int ammo = user()->getCurrentWeaponAmmo(weapon);
    press(shop()->getAmmoButton());
    EXPECT_EQ(user()->getCurrentWeaponAmmo(weapon), ammo);
    user()->setCurrentWeaponAmmo(weapon, maximum);
    // Ten times the price rules out a lack of cash as the reason for the refusal.
    user()->setCurMoneyMc(price * 10);
    press(shop()->getAmmoButton());
    EXPECT_EQ(user()->getCurrentWeaponAmmo(weapon), maximum);
    EXPECT_EQ(user()->getCurMoneyMc(), price * 10);
  }
}

TEST_F(UpgradeTest, TheKnifesAmmunitionReadsDashesAndThePressDoesNothingButClick) {
  open(5000);
  choose(KNIFE);
  EXPECT_EQ(shop()->getAmmoPriceLabel()->getString(), "---");
  audio().clearHistory();
  press(shop()->getAmmoButton());
  EXPECT_EQ(user()->getCurMoneyMc(), 5000);
  EXPECT_EQ(effectCount("button_6.wav"), 1);
  EXPECT_EQ(effectCount("win_1_unlock_item.wav"), 0);
}

TEST_F(UpgradeTest, TheNextGateLevelCostsItsPriceRefillsTheGateAndStopsAtTheTop) {
  for (int gate = 0; gate < 3; ++gate) {
    SCOPED_TRACE(gate);
    TearDown();
    SetUp();
    user()->setCurGateBoodLevel(gate);
    open(0);
    // The gate table is asked with the level to be bought, while getCashUpgradeWeapon takes the
    // level already held. Cash equal to the price is enough here; one less is refused.
    const int price = data()->getGateCash(gate + 1);
    user()->setCurMoneyMc(price - 1);
    press(shop()->getGateBoard());
    EXPECT_EQ(shop()->getBloodPriceLabel()->getString(), std::to_string(price));
    press(shop()->getBloodButton());
    answerYes();
    EXPECT_EQ(user()->getCurGateBoodLevel(), gate);
    user()->setCurMoneyMc(price);
    press(shop()->getBloodButton());
    answerYes();
    EXPECT_EQ(user()->getCurGateBoodLevel(), gate + 1);
    EXPECT_EQ(user()->getCurMoneyMc(), 0);
    EXPECT_EQ(user()->getCurGateBood(), data()->getGateBlood(gate + 1));
  }
  // The last pass leaves its screen open with the gate at level 3, the top, so a press has no next
  // level to ask about.
  user()->setCurMoneyMc(100000);
  press(shop()->getBloodButton());
  EXPECT_EQ(PopupScreen::getInstance(), nullptr);
  EXPECT_EQ(shop()->getBloodPriceLabel()->getString(), "---");
}

TEST_F(UpgradeTest, TheGateIsFullWheneverTheScreenIsShown) {
  startOnEmptyScene();
  // The value is lowered before the screen is built, which has to restore it to the full amount
  // for the gate's level. No button is pressed, so half a second is wait enough.
  user()->setCurGateBood(3);
  engine::Director::instance().replaceScene(UpgradeScreen::scene());
  waitSeconds(0.5f);
  EXPECT_EQ(user()->getCurGateBood(), data()->getGateBlood(user()->getCurGateBoodLevel()));
}

TEST_F(UpgradeTest, PurchasesSurviveARestartAndGoLeadsIntoTheBattle) {
  open(100000);
  choose(HANDGUN);
  press(shop()->getUpgradeButton());
  answerYes();
  // Empty ammunition leaves room below the cap, so that the purchase can change the stored value.
  user()->setCurrentWeaponAmmo(SHOTGUN, 0);
  choose(SHOTGUN);
  press(shop()->getAmmoButton());
  const int cash = user()->getCurMoneyMc();
  const int ammo = user()->getCurrentWeaponAmmo(SHOTGUN);
  shoot("upgrade_screen.png");
  press(shop()->getGoButton());
  // The loading screen takes each of the battle's pictures in turn.
  ASSERT_TRUE(waitFor([] { return showing("MainGameScreen"); }, 30));

  // A new session reads what the store kept.
  DataUser::destroy();
  // With the old object destroyed, user() builds a new one that has to take these values from the
  // store.
  EXPECT_EQ(user()->getMoneyUserFromeData(), cash);
  EXPECT_EQ(user()->getLevelWeaponFromeData(HANDGUN), 1);
  EXPECT_EQ(user()->getAmmoWeaponFromeData(SHOTGUN), ammo);
}

TEST_F(UpgradeTest, BackLeadsThroughTheLoadingScreenToTheLevelMapAndKeepsTheCash) {
  open(777);
  user()->setCurMoneyMc(777);
  audio().clearHistory();
  runner_->keyRelease(engine::kKeyBack);
  runner_->keyRelease(engine::kKeyBack);  // the second finds the screen gone
  ASSERT_TRUE(waitFor([] { return SelectLevelScreen::getInstance() != nullptr; }, 30));
  EXPECT_EQ(UpgradeScreen::getInstance(), nullptr);
  // One click for two releases of the key shows that the second did nothing.
  EXPECT_EQ(effectCount("button_6.wav"), 1);
  DataUser::destroy();
  EXPECT_EQ(user()->getMoneyUserFromeData(), 777);
}

TEST_F(UpgradeTest, WithLittleCashTheShopRefusesAndShowsItsLockedBoards) {
  open(10, 0);
  EXPECT_FALSE(shop()->getBoard(SHOCKGUN)->isEnabled());
  EXPECT_TRUE(shop()->getBoard(KNIFE)->isEnabled());
  choose(HANDGUN);
  shoot("upgrade_screen_poor.png");
  press(shop()->getUpgradeButton());
  // A question or none, either is accepted; what counts is that cash and level stay as they were.
  if (PopupScreen::getInstance()) answerYes();
  EXPECT_EQ(user()->getCurMoneyMc(), 10);
  EXPECT_EQ(user()->getCurrentWeaponLevel(HANDGUN), 0);
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

TEST_F(UpgradeTest, LockedBoardsAreLockedFromTheFirstFrameAndOpenAtThePlayerLevelOneBelowTheirTag) {
  // A board opens when the player's level (counted from 0) plus one reaches
  // its unlock level; below that it is locked from the screen's first frame.
  startOnEmptyScene();
  const TypeOfWeapons weapon = SHOCKGUN;
  const int unlockAt = data()->getLvLMcUnloclWeapon(weapon);
  // Keeps unlockAt - 2 at 0 or above. For an unlock level of 12 the cases are players at 10,
  // locked, and at 11, open.
  ASSERT_GE(unlockAt, 2);
  struct Case {
    int userLevel;
    bool open;
  };
  for (const Case& c : {Case{unlockAt - 2, false}, Case{unlockAt - 1, true}}) {
    SCOPED_TRACE(c.userLevel);
    user()->setCurUserLevel(c.userLevel);
    engine::Director::instance().replaceScene(UpgradeScreen::scene());
    ASSERT_TRUE(waitFor([] { return shop() && shop()->getBoard(KNIFE); }, 0.5f));
    for (int frame = 0; frame < 70; ++frame) {  // through the frozen second and after
      ASSERT_EQ(shop()->getBoard(weapon)->isEnabled(), c.open) << "frame " << frame;
      runner_->step();
    }
    if (!c.open) shoot("upgrade_screen_first_frame.png");
    // This screen has to be gone before the next pass, or the wait for shop() there could be met
    // by the old one, built for the other player level.
    shop()->destroy();
    engine::Director::instance().replaceScene(engine::Scene::create());
    runner_->step();
  }
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

TEST_F(UpgradeTest, AnOpenQuestionIsDrawnOverEverythingAndTheBackKeyWaitsForItsAnswer) {
  open(5000);
  choose(HANDGUN);
  press(shop()->getUpgradeButton());
  PopupScreen* popup = PopupScreen::getInstance();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->getParent(), shop());
  // Local z orders rank siblings, so the popup has to be a child of the shop for this comparison
  // to mean anything; its own entry is skipped.
  for (engine::Node* child : shop()->getChildren()) {
    if (child == popup) continue;
    EXPECT_LT(child->getLocalZOrder(), popup->getLocalZOrder());
  }
  runner_->keyRelease(engine::kKeyBack);
  runner_->step(2);
  waitSeconds(0.3f);
  EXPECT_NE(shop(), nullptr) << "the back key does not leave under an open question";
  EXPECT_EQ(PopupScreen::getInstance(), popup);
  // Answering closes the popup, and the key that was held back before must now lead out of the
  // shop.
  answerYes();
  EXPECT_EQ(PopupScreen::getInstance(), nullptr);
  runner_->keyRelease(engine::kKeyBack);
  EXPECT_TRUE(waitFor([] { return shop() == nullptr; }, 2)) << "answered, the back key leaves again";
}

}  // namespace
}  // namespace flowtest
