/*
 * Checks DataUser, the player's progress, against the key value store: what stays in memory, what
 * is saved and when, how damaged values read, and which limits hold. Cash and player level, for
 * example, live in memory until a save operation writes them. endProcess() ends the current
 * instance, so the pointer has to be fetched again after it and then shows what was stored.
 * sandbox.start() brings up the warehouse, which seeds a first launch and supplies the maxima of
 * gate blood and ammunition. Tests that need a bare store call shareInstance() without it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data_test_sandbox.h"

namespace {

using datatest::Sandbox;
engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

// start() comes before the instance is fetched, so these tests begin with the figures of a first
// launch, such as 1000 cash and 995 gate blood, and not with the zeros of a bare store.
class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox.start();
    user = DataUser::shareInstance();
  }
  Sandbox sandbox;
  DataUser* user = nullptr;
};

TEST(ProgressFresh, StartsWithKnifeAndHandgunOnly) {
  Sandbox sandbox;
  DataUser* user = DataUser::shareInstance();  // no warehouse, so no first-launch seeding
  EXPECT_EQ(user->getListWeaponUnlocked(), (std::vector<TypeOfWeapons>{KNIFE, HANDGUN}));
  EXPECT_EQ(user->getCurMoneyMc(), 0);
  EXPECT_EQ(user->getCurUserLevel(), 0);
  EXPECT_EQ(user->getCurrentWeaponAmmo(HANDGUN), 0);
  EXPECT_EQ(DataUser::getInstance(), user);
}

TEST(ProgressFresh, EncodedKeysHoldEncodedValuesAndDamageReadsAsDefault) {
  Sandbox sandbox;
  DataUser* user = DataUser::shareInstance();
  user->setMoneyUserToData(-25);
  // The key is encoded as well as the value, so the plain name must not turn up in the store.
  EXPECT_FALSE(store().hasKey("CurMoneyUser"));
  EXPECT_EQ(store().getString(encodeLine("CurMoneyUser")), encodeLine("-25"));
  EXPECT_EQ(DataUser::decoded(DataUser::encoded("LevelGate")), "LevelGate");

  store().setString(encodeLine("WeaponUnlocked0"), "0101");               // not whole bytes
  store().setString(encodeLine("WeaponUnlocked3"), encodeLine("1\r"));    // a number after all
  store().setString(encodeLine("WeaponTypeAmmo_2"), encodeLine("lots"));  // no number
  store().setString(encodeLine("LevelGate"), encodeLine("9"));            // past the top gate level
  store().setString(encodeLine("WeaponTypeLevel_4"), encodeLine("-3"));
  // The entries above were written behind the back of a live instance. A new one has to be made
  // for them to be read.
  sandbox.endProcess();
  user = DataUser::shareInstance();
  // The sign is kept in the store, but no play makes negative cash: it reads as 0.
  EXPECT_EQ(user->getCurMoneyMc(), 0);
  EXPECT_TRUE(sandbox.logMentions("CurMoneyUser"));
  // The damaged flag falls back to the default, and the knife is unlocked by default. The shotgun
  // is not, so it is unlocked here by its stored "1\r", whose carriage return is ignored.
  EXPECT_TRUE(user->getWeaponUnlocked(KNIFE));
  EXPECT_TRUE(user->getWeaponUnlocked(SHOTGUN));
  EXPECT_EQ(user->getCurrentWeaponAmmo(HANDGUN), 0);
  // A stored 9 is brought down to the top gate level of 3, and the stored weapon level of -3 comes
  // up to 0.
  EXPECT_EQ(user->getCurGateBoodLevel(), 3);
  EXPECT_EQ(user->getCurrentWeaponLevel(MACHINEGUN), 0);
  EXPECT_TRUE(sandbox.logMentions("WeaponUnlocked0"));
}

// Stored figures no play can make (a damaged or edited store) are brought
// into range as they are read, with one line naming the key, and the sums
// made on them from there cannot overflow (the sanitizer build aborts on one).
TEST(ProgressFresh, StoredFiguresOutOfRangeAreHeldInRangeAndNamed) {
  struct Case {
    const char* key;
    const char* stored;
    // The world and the level inside it are kept as plain integers under plain keys, and the other
    // figures as encoded text under encoded keys.
    bool encoded;
    std::function<int(DataUser&)> read;
    int expected;
  };
  auto cash = [](DataUser& u) { return u.getCurMoneyMc(); };
  auto level = [](DataUser& u) { return u.getCurUserLevel(); };
  // A stored weapon level is held at 3, although setCurrentWeaponLevel accepts 4. The world is
  // held in 0 to 4 and the level in 0 to 5. Those cases read the store itself, so they check that
  // the corrected figure was written back, and the fallback of -5 would give away a missing key.
  const Case cases[] = {
      {"CurMoneyUser", "2147483647", true, cash, DataUser::kTopCash},
      {"CurMoneyUser", "99999999999999999999", true, cash, DataUser::kTopCash},  // too long for an int
      {"CurMoneyUser", "-40", true, cash, 0},
      {"LevelUser", "2147483647", true, level, DataUser::kTopUserLevel},
      {"LevelUser", "-1", true, level, 0},
      {"CurExpUser", "-7", true, [](DataUser& u) { return u.getCurUserExp(); }, 0},
      {"WeaponTypeLevel_2", "4", true, [](DataUser& u) { return u.getCurrentWeaponLevel(HANDGUN); }, 3},
      {"WeaponTypeLevel_5", "2147483647", true, [](DataUser& u) { return u.getCurrentWeaponLevel(FIREGUN); },
       3},
      {"WeaponTypeAmmo_3", "-9", true, [](DataUser& u) { return u.getCurrentWeaponAmmo(SHOTGUN); }, 0},
      {"CurrentWorld", "9", false, [](DataUser&) { return store().getInteger("CurrentWorld", -5); }, 4},
      {"CurrentWorld", "2147483647", false, [](DataUser&) { return store().getInteger("CurrentWorld", -5); },
       4},
      {"CurrentWorld", "-1", false, [](DataUser&) { return store().getInteger("CurrentWorld", -5); }, 0},
      {"CurrentLevelInWorld", "6", false, [](DataUser&) { return store().getInteger("CurrentLevelInWorld"); },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    Sandbox sandbox;
    if (c.encoded)
      store().setString(encodeLine(c.key), encodeLine(c.stored));
    else
      store().setInteger(c.key, std::stoi(c.stored));
    // Fetching the instance is what corrects the stored figures, so it has to come before read(),
    // which ignores its argument in the world and level cases.
    DataUser& user = *DataUser::shareInstance();
    EXPECT_EQ(c.read(user), c.expected);
    EXPECT_TRUE(sandbox.logMentions(c.key));
    sandbox.endProcess();
  }
}

TEST(ProgressFresh, SumsAtTheTopOfTheRangeStayThere) {
  Sandbox sandbox;
  sandbox.start();
  DataUser& user = *DataUser::shareInstance();
  // Five below the top, so adding INT_MAX has to be limited before an int sum can overflow. Taking
  // INT_MAX away again would go below zero and is held at 0.
  user.setCurMoneyMc(DataUser::kTopCash - 5);
  user.increaseMoneyUser(INT_MAX);
  EXPECT_EQ(user.getCurMoneyMc(), DataUser::kTopCash);
  user.minusCurMoneyMc(INT_MAX);
  EXPECT_EQ(user.getCurMoneyMc(), 0);
  user.setCurUserLevel(DataUser::kTopUserLevel);
  // At the top level experience no longer turns into levels. It piles up to INT_MAX, and the
  // percentage may then pass 100.
  user.setCurUserExp(INT_MAX - 1);
  user.increaseCurUserExp(INT_MAX);
  EXPECT_EQ(user.getCurUserLevel(), DataUser::kTopUserLevel);
  EXPECT_EQ(user.getCurUserExp(), INT_MAX);
  EXPECT_GT(user.getPercentUserExp(), 100.0f);
}

TEST_F(Progress, SavedOnlyAtTheSaveOperations) {
  user->setCurMoneyMc(321);
  user->setCurUserLevel(4);
  user->setCurrentWeaponLevel(DRONE, 2);
  user->setWeaponUnlocked(DRONE, true);
  // Saves the weapon levels and nothing else. Of the four changes above, just the drone's level 2
  // is there after the restart.
  user->setLevelWeaponToData();
  sandbox.endProcess();
  user = DataUser::shareInstance();
  EXPECT_EQ(user->getCurMoneyMc(), 1000);  // the first launch's saved cash, not the unsaved 321
  EXPECT_EQ(user->getCurUserLevel(), 0);
  EXPECT_EQ(user->getCurrentWeaponLevel(DRONE), 2);
  EXPECT_FALSE(user->getWeaponUnlocked(DRONE));
}

TEST_F(Progress, ExperienceGainsAtMostOneLevelPerCall) {
  struct Case {
    int level, exp, gain, levelAfter, expAfter;
  };
  // A level is gained when the experience is greater than the need, and the need is then taken
  // off. Level 0 needs 40: 35 + 10 = 45 leaves 5. A gain of 200 leaves 160, which is above the 70
  // of level 1 but waits for the next call. A gain of 0 is enough then, and 160 - 70 = 90 remains.
  const Case cases[] = {
      {0, 35, 10, 1, 5},    // 45 > 40
      {0, 0, 40, 0, 40},    // 40 is not greater than 40
      {0, 0, 200, 1, 160},  // one level only, the rest carried
      {1, 160, 0, 2, 90},   // the next gain raises it again
  };
  for (const auto& c : cases) {
    user->setCurUserLevel(c.level);
    user->setCurUserExp(c.exp);
    user->increaseCurUserExp(c.gain);
    EXPECT_EQ(user->getCurUserLevel(), c.levelAfter) << c.level << "+" << c.gain;
    EXPECT_EQ(user->getCurUserExp(), c.expAfter) << c.level << "+" << c.gain;
  }
  user->setCurUserLevel(1);
  user->setCurUserExp(35);
  // Level 1 needs 70, so 35 is half of it.
  EXPECT_FLOAT_EQ(user->getPercentUserExp(), 50.0f);
}

TEST_F(Progress, GateBloodStaysWithinZeroAndTheLevelMaximum) {
  EXPECT_EQ(user->getCurGateBood(), 995);
  EXPECT_TRUE(user->isGateFullBlood());
  user->minusCurGateBlood(995);
  EXPECT_EQ(user->getCurGateBood(), 0);
  EXPECT_TRUE(user->isOutOfGateBlood());
  user->minusCurGateBlood(5);
  EXPECT_EQ(user->getCurGateBood(), 0);
  user->increaseCurGateBlood(500);
  EXPECT_FLOAT_EQ(user->getPercentGateBlood(), 500.0f * 100.0f / 995.0f);
  user->increaseCurGateBlood(10000);
  EXPECT_EQ(user->getCurGateBood(), 995);
  // The gate is full at 995 here, so a plain int sum would overflow before it could be capped.
  user->increaseCurGateBlood(INT_MAX);
  EXPECT_EQ(user->getCurGateBood(), 995);

  user->setCurGateBoodLevel(3);
  user->increaseCurGateBoodLevel();
  EXPECT_EQ(user->getCurGateBoodLevel(), 3);
  // A level out of range is ignored, not moved to the nearest one: the gate stays at 3 and does
  // not drop to 0.
  user->setCurGateBoodLevel(-1);
  EXPECT_EQ(user->getCurGateBoodLevel(), 3);
  user->restoreBlood();
  EXPECT_EQ(user->getCurGateBood(), 3000);
}

TEST_F(Progress, AmmunitionIsCappedAtTheLevelMaximum) {
  user->setCurrentWeaponAmmo(SHOTGUN, 1000);
  EXPECT_EQ(user->getCurrentWeaponAmmo(SHOTGUN), 60);
  EXPECT_TRUE(user->isWeaponFullAmmo(SHOTGUN));
  user->setCurrentWeaponAmmo(SHOTGUN, 30);
  // This is a percentage of the maximum: 30 of 60 gives 50.
  EXPECT_EQ(user->getCurrentWeapomAmmoByRange(SHOTGUN), 50);
  user->decreaseCurrentWeaponAmmo(SHOTGUN, 100);
  EXPECT_EQ(user->getCurrentWeaponAmmo(SHOTGUN), 0);
  user->increaseCurrentWeaponAmmo(SHOTGUN, 45);
  user->increaseCurrentWeaponAmmo(SHOTGUN, 45);
  EXPECT_EQ(user->getCurrentWeaponAmmo(SHOTGUN), 60);
  // The cap follows the weapon level. At level 0 two gains of 45 stopped at 60, and now 60 + 45 =
  // 105 stops at 80.
  user->setCurrentWeaponLevel(SHOTGUN, 1);
  user->increaseCurrentWeaponAmmo(SHOTGUN, 45);
  EXPECT_EQ(user->getCurrentWeaponAmmo(SHOTGUN), 80);

  EXPECT_FALSE(user->isWeaponHasAmmo(CHAINSAW));
  EXPECT_TRUE(user->isWeaponHasAmmo(HANDGUN));
  user->setCurrentWeaponAmmo(10, 5);  // past the weapon list: ignored
  EXPECT_EQ(user->getCurrentWeaponAmmo(10), 0);
}

TEST_F(Progress, WeaponLevelAcceptsZeroToFour) {
  user->setCurrentWeaponLevel(GRENADE, 3);
  user->increaseCurrentWeaponLevel(GRENADE);
  EXPECT_EQ(user->getCurrentWeaponLevel(GRENADE), 4);
  user->increaseCurrentWeaponLevel(GRENADE);
  // Refused without any change, so the level stays at 4.
  user->setCurrentWeaponLevel(GRENADE, -1);
  EXPECT_EQ(user->getCurrentWeaponLevel(GRENADE), 4);
}

TEST(ProgressStages, NextStageAndCurrentLevelAdvance) {
  struct Case {
    int world, level;
    int openedWorld, openedLevel;  // -1: nothing opens
    int nextWorld, nextLevel;
  };
  // A world has six levels, 0 to 5, and after the last one the next world begins at level 0. World
  // 4, level 5 is the end of the game: nothing opens and the position stays.
  const Case cases[] = {
      {0, 0, 0, 1, 0, 1}, {0, 4, 0, 5, 0, 5},  // the fifth level opens the world's sixth, its boss
      {2, 4, 2, 5, 2, 5}, {1, 5, 2, 0, 2, 0}, {3, 5, 4, 0, 4, 0}, {4, 5, -1, -1, 4, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.world) + "/" + std::to_string(c.level));
    // A sandbox that is not started has no stage opened by a first launch, so the count below
    // starts from zero.
    Sandbox fresh;
    DataUser* user = DataUser::shareInstance();
    store().setInteger("CurrentWorld", c.world);
    store().setInteger("CurrentLevelInWorld", c.level);
    // This has to run before the position advances, because it works from the current stage. After
    // the advance it would open one stage too far.
    user->unlockNextStage();
    int opened = 0;
    for (int w = 0; w < kWorldCount; ++w) {
      for (int l = 0; l < kLevelsPerWorld; ++l) opened += user->getStageUnlocked(w, l) ? 1 : 0;
    }
    // Counting the whole grid shows that no other stage was opened along with the expected one.
    EXPECT_EQ(opened, c.openedWorld < 0 ? 0 : 1);
    if (c.openedWorld >= 0) {
      EXPECT_TRUE(user->getStageUnlocked(c.openedWorld, c.openedLevel));
    }
    user->increaseCurLevelInWorld();
    EXPECT_EQ(store().getInteger("CurrentWorld"), c.nextWorld);
    EXPECT_EQ(store().getInteger("CurrentLevelInWorld"), c.nextLevel);
  }
}

TEST_F(Progress, MonstersMetAndStars) {
  for (int m = 0; m < kMonsterCount - 1; ++m) user->setNewZBComing(m, true);
  EXPECT_FALSE(user->isOverNewZBComing());
  // The loop above left out the last kind, so this one completes the set.
  user->setNewZBComing(ZOOMBIE_LAVA_SWORM, true);
  EXPECT_TRUE(user->isOverNewZBComing());
  user->setRewardStage(2, 3, 3);
  // The later result replaces the earlier one even when it is lower. The best result is not kept.
  user->setRewardStage(2, 3, 1);
  EXPECT_EQ(user->getRewardStage(2, 3), 1);
}

TEST_F(Progress, FreeCashRestsFifteenMinutesAfterTheNinth) {
  std::time_t now = 1'700'000'000;
  // The clock reads now by reference, so raising the variable moves time for DataUser without
  // waiting.
  DataUser::setClock([&] { return now; });
  for (int i = 0; i < 9; ++i) user->increaseCountFreeCash();
  EXPECT_EQ(user->getTimeFreeCash(), static_cast<int>(now));
  EXPECT_TRUE(user->isFreeCashShowInCurrent());  // a count of 9 still shows it
  now += 60;
  user->increaseCountFreeCash();
  EXPECT_EQ(user->getTimeFreeCash(), static_cast<int>(now - 60));  // only the ninth sets the time
  // 60 + 839 makes 899 seconds since the ninth, one short of the 15 * 60 = 900 that the rest
  // lasts.
  now += 899 - 60;
  EXPECT_FALSE(user->isFreeCashShowInCurrent());
  EXPECT_EQ(user->getCountFreeCash(), 10);
  now += 1;
  // The question itself has an effect: once the rest is over it sets the count back, from 10 to 0
  // here.
  EXPECT_TRUE(user->isFreeCashShowInCurrent());
  EXPECT_EQ(user->getCountFreeCash(), 0);
  // The clock refers to a local variable of this test, so it has to be taken out before the test
  // returns.
  DataUser::setClock({});
}

TEST(ProgressLaunch, FirstLaunchSeedsAndLaterStartsKeepProgress) {
  Sandbox sandbox;
  sandbox.start();
  DataUser* user = DataUser::shareInstance();
  EXPECT_EQ(user->getCurMoneyMc(), 1000);
  EXPECT_EQ(user->getMoneyUserFromeData(), 1000);
  EXPECT_EQ(user->getCurGateBood(), 995);
  EXPECT_EQ(user->getCurrentWeaponAmmo(HANDGUN), 90);
  EXPECT_EQ(user->getListWeaponUnlocked(),
            (std::vector<TypeOfWeapons>{KNIFE, HANDGUN, SHOTGUN}));  // unlock level 1
  EXPECT_TRUE(user->getStageUnlocked(0, 0));
  EXPECT_TRUE(user->getWeaponUnlockedEffect(KNIFE));
  EXPECT_TRUE(user->getWeaponUnlockedEffect(HANDGUN));
  // The shotgun is unlocked but its effect flag is not set, so the two are kept apart, and seeding
  // sets the flag for the knife and the handgun alone.
  EXPECT_FALSE(user->getWeaponUnlockedEffect(SHOTGUN));

  // Play a little, save as leaving a screen does, start again.
  user->setCurMoneyMc(400);
  // The line above changes the running figure and this one writes the store. Both are needed for
  // 400 to be seen before and after the restart.
  user->setMoneyUserToData(400);
  user->setCurrentWeaponAmmo(HANDGUN, 5);
  user->setAmmoWeaponToData();
  user->minusCurGateBlood(100);
  sandbox.endProcess();
  sandbox.start();
  user = DataUser::shareInstance();
  EXPECT_EQ(user->getCurMoneyMc(), 400);
  // The gate's loss survives without a save call of its own: 995 - 100 = 895.
  EXPECT_EQ(user->getCurGateBood(), 895);
  EXPECT_EQ(user->getCurrentWeaponAmmo(HANDGUN), 90);  // refilled: no battle entered yet

  user->setCurrentWeaponAmmo(HANDGUN, 5);
  user->setAmmoWeaponToData();
  // With this flag stored, the next start keeps the saved 5 rounds and does not refill the handgun
  // to 90 as the start above did.
  user->setLauchedIntoTheFirstLevel(true);
  sandbox.endProcess();
  sandbox.start();
  EXPECT_EQ(DataUser::shareInstance()->getCurrentWeaponAmmo(HANDGUN), 5);
  EXPECT_EQ(DataUser::shareInstance()->getCurMoneyMc(), 400);
}

TEST(ProgressLaunch, FirstLaunchSeesTheSavedPlayerLevel) {
  Sandbox sandbox;
  // Stored before start(), because the seeding there compares this level with the unlock levels.
  // Shown as 3, it just meets the chainsaw's unlock level of 3 but not the machine gun's.
  store().setString(encodeLine("LevelUser"), encodeLine("2"));  // shown as level 3
  sandbox.start();
  EXPECT_TRUE(DataUser::shareInstance()->getWeaponUnlocked(CHAINSAW));
  EXPECT_FALSE(DataUser::shareInstance()->getWeaponUnlocked(MACHINEGUN));
}

}  // namespace
