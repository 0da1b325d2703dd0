// Kill bookkeeping and pickups as the player sees them: the combo, the
// experience bar and level label, a coin's flight to the cash label, an
// ammunition item reaching its tray button, and items left to lie.

#include "battle/Item.h"
#include "battle_fixture.h"
#include "engine/label_bmfont.h"
#include "engine/progress_timer.h"
#include "weapons/WeaponItemAP.h"

namespace battletest {
namespace {

// Checks what a kill or a pickup changes, by calling the battle's own update and pick methods and
// then reading the user data, the stored combo and the labels. Items are laid on the field by
// hand, and the one scripted monster is far off, so nothing else disturbs the counts. User data
// changes at once, while labels and effects follow later, which is why several tests look both
// before and after a wait.
DataUser& pickupsUser() { return *DataUser::shareInstance(); }
int combo() { return engine::KeyValueStore::instance().getInteger("LevelCombo"); }

class PickupsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The group delay of 50 s keeps the field empty; the longest test here waits about 10 s.
    writeWaves(0, 1, "0,0,50,0,1,0,0,0,0,0,0,0,0\n");
    startBattle(0, 1);
  }
  // The item goes both under the battle and onto its item list, which picking and expiry are
  // checked against. The 10 is what a coin adds to the cash; handgun ammunition adds 30 despite
  // it.
  Item* drop(TypeOfItem type, engine::Vec2 at) {
    Item* item = Item::create(type, 10);
    EXPECT_NE(item, nullptr);
    item->setPosition(at);
    battle()->addChild(item, 0);
    battle()->getItems().pushBack(item);
    return item;
  }
};

TEST_F(PickupsTest, TheComboCountsKillsOfOneKindInARowUpToFive) {
  struct Step {
    TypeOfMonster kind;
    int combo;
  };
  const Step steps[] = {
      {ZOOMBIE_WORKER, 0},  // the first kill only remembers the kind
      {ZOOMBIE_WORKER, 1}, {ZOOMBIE_WORKER, 2}, {ZOOMBIE_WORKER, 3},
      {ZOOMBIE_WORKER, 4}, {ZOOMBIE_WORKER, 5}, {ZOOMBIE_WORKER, 5},  // never past five
      {ZOOMBIE_HARLEY, 0},                                            // another kind starts again
      {ZOOMBIE_HARLEY, 1},
  };
  EXPECT_EQ(combo(), 0) << "the build resets it";
  for (const Step& step : steps) {
    battle()->updateScoreAP(step.kind);
    EXPECT_EQ(combo(), step.combo);
  }
  EXPECT_EQ(battle()->getLastKilledKind(), ZOOMBIE_HARLEY);
}

TEST_F(PickupsTest, TheLevelLabelCountsFromOneWithTwoDigits) {
  struct Case {
    int level;
    const char* text;
  };
  // The stored level counts from zero, so 0 reads as 01 and 9 as 10.
  for (const Case& c :
       {Case{0, "Level 01"}, Case{8, "Level 09"}, Case{9, "Level 10"}, Case{15, "Level 16"}}) {
    pickupsUser().setCurUserLevel(c.level);
    battle()->updateLevelMC();
    EXPECT_EQ(battle()->getLevelLabel()->getString(), c.text);
  }
}

TEST_F(PickupsTest, GainingALevelPlaysTheLevelUpEffectOnce) {
  pickupsUser().setCurUserLevel(0);
  pickupsUser().setCurUserExp(0);
  // Settles the label on level 0 first, so that the next call sees exactly one level gained and
  // the child count is a fair base.
  battle()->updateLevelMC();
  const auto children = battle()->getChildrenCount();
  // Starting from zero experience, one point more than level 0 asks for is enough to reach level
  // 1.
  pickupsUser().increaseCurUserExp(DataWareHouse::shareInstance()->getUserExpAtLevel(0) + 1);
  ASSERT_EQ(pickupsUser().getCurUserLevel(), 1);
  battle()->updateLevelMC();
  EXPECT_EQ(battle()->getChildrenCount(), children + 1) << "the effect over the label";
  battle()->updateLevelMC();
  EXPECT_EQ(battle()->getChildrenCount(), children + 1) << "no second effect for the same level";
  waitSeconds(1.6f);
  EXPECT_EQ(battle()->getChildrenCount(), children) << "the effect plays once and goes";
}

TEST_F(PickupsTest, ACoinFliesToTheCashLabelWhichShowsTheNewTotalWhenItLands) {
  const int cash = pickupsUser().getCurMoneyMc();
  Item* coin = drop(ITEM_CASH, {500, 250});
  ASSERT_TRUE(battle()->pickItemAt(coin->getPosition() + engine::Vec2(2, 2)));
  EXPECT_EQ(pickupsUser().getCurMoneyMc(), cash + 10);
  EXPECT_EQ(pickupsUser().getMoneyCollect(), 10);
  // The money is booked at the pick, but the label changes only on landing, between 1.0 and 1.15 s
  // later.
  waitSeconds(1.0f);
  EXPECT_EQ(battle()->getCashLabel()->getString(), std::to_string(cash)) << "still in flight";
  waitSeconds(0.15f);
  EXPECT_EQ(battle()->getCashLabel()->getString(), std::to_string(cash + 10));
}

TEST_F(PickupsTest, AnAmmunitionItemFillsItsWeaponAndReachesItsTrayButton) {
  ASSERT_TRUE(pickupsUser().getWeaponUnlocked(HANDGUN));
  pickupsUser().setCurrentWeaponAmmo(HANDGUN, 5);
  EXPECT_EQ(battle()->getTrayItemPos(ITEM_AMMO_HANDGUN),
            battle()->getWeaponItem(HANDGUN)->getParent()->convertToWorldSpace(
                battle()->getWeaponItem(HANDGUN)->getPosition()));
  // An item without a tray button gets (-1, -1) in place of a position.
  EXPECT_EQ(battle()->getTrayItemPos(ITEM_GATE_BLOOD), engine::Vec2(-1, -1));
  Item* ammo = drop(ITEM_AMMO_HANDGUN, {600, 300});
  ASSERT_TRUE(battle()->pickItemAt(ammo->getPosition()));
  EXPECT_EQ(pickupsUser().getCurrentWeaponAmmo(HANDGUN), 5 + 30);
  EXPECT_EQ(effectCount("win.mp3"), 0);
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

TEST_F(PickupsTest, AnItemNotTouchedForTenSecondsIsGone) {
  drop(ITEM_CASH, {450, 250});
  // The two waits bracket the limit: still there at 9.8 s, gone by 10.2 s.
  waitSeconds(9.8f);
  EXPECT_EQ(battle()->getItems().size(), 1u);
  waitSeconds(0.4f);
  EXPECT_TRUE(battle()->getItems().empty());
  EXPECT_FALSE(battle()->pickItemAt({450, 250}));
}

}  // namespace
}  // namespace battletest
