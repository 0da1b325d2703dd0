// Pausing a battle: the back key both ways, the app going to the background
// before and after the first announcement, and coming back.

#include "battle_fixture.h"
#include "enemies/Monster.h"
#include "screens/PauseScreen.h"

namespace battletest {
namespace {

// Each test plays a short wave of two workers, 0.1 seconds apart, on the second level of the first
// world. Two ways into the pause are compared: the back key, which sets the clicked-pause flag,
// and the app leaving the foreground, which sets the interrupted flag.
class PauseTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    writeWaves(0, 1, "0,0,0,0,2,0.1,0,0,0,0,0,0,0\n");
  }
  // The instance is checked first because there may be no pause screen yet, and one that exists
  // may still be hidden.
  bool pauseShown() { return PauseScreen::getInstance() && PauseScreen::getInstance()->isVisible(); }
};

TEST_F(PauseTest, TheBackKeyPausesTheBattleAndThenResumesIt) {
  startBattle(0, 1);
  introduceAllKinds();
  // Waiting for both monsters to have been spawned means that the front monster read below exists
  // and that the pause has something to hold still.
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 2; }, kAnnouncements + 1));
  EXPECT_FALSE(pauseShown());
  // A release without a press is enough, since the battle answers the back key when it is let go.
  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  EXPECT_TRUE(pauseShown());
  EXPECT_TRUE(battle()->getIsClickedPause());
  EXPECT_TRUE(battle()->getIsMonsterPaused());
  EXPECT_FALSE(spawning());
  EXPECT_EQ(effectCount("button_6.wav"), 1);
  const float x = battle()->getMonsters().front()->getPositionX();
  waitSeconds(1);
  EXPECT_FLOAT_EQ(battle()->getMonsters().front()->getPositionX(), x);

  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  EXPECT_FALSE(pauseShown());
  EXPECT_FALSE(battle()->getIsClickedPause());
  EXPECT_FALSE(battle()->getIsMonsterPaused());
  EXPECT_TRUE(spawning());
  waitSeconds(1);
  // Monsters walk from right to left, so moving on means a smaller x than the one held during the
  // pause.
  EXPECT_LT(battle()->getMonsters().front()->getPositionX(), x) << "the monsters walk on";
}

// startBattle would wait for the wave banner, which is too late here. The scene is therefore built
// by hand and given a single step, which leaves the battle built but not yet started.
TEST_F(PauseTest, GoingToTheBackgroundBeforeTheFirstAnnouncementDoesNotPause) {
  startOnEmptyScene();
  auto& store = engine::KeyValueStore::instance();
  store.setInteger("CurrentWorld", 0);
  store.setInteger("CurrentLevelInWorld", 1);
  DataWareHouse::shareInstance()->loadDataWave(0, 1);
  engine::Director::instance().replaceScene(MainGameScreen::scene());
  runner_->step();
  ASSERT_NE(battle(), nullptr);
  ASSERT_FALSE(battle()->getIsBattleStarted());
  runner_->enterBackground();
  runner_->enterForeground();
  runner_->step();
  EXPECT_FALSE(battle()->getIsInterrupted());
  EXPECT_FALSE(pauseShown());
  EXPECT_FALSE(engine::Director::instance().isPaused());
  // The battle must get going by itself after the return, with nobody there to resume it.
  EXPECT_TRUE(waitFor([this] { return battle()->getIsBattleStarted(); }, 0.5f));
}

TEST_F(PauseTest, GoingToTheBackgroundDuringTheBattleLeavesItPausedBehindThePauseScreen) {
  startBattle(0, 1);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsBattleStarted(); }, 0.5f));
  // The extra 77 makes the total in memory differ from what was stored before, so the later
  // comparison can pass only if the battle saved it.
  const int cash = DataUser::shareInstance()->getCurMoneyMc() + 77;
  DataUser::shareInstance()->setCurMoneyMc(cash);
  runner_->enterBackground();
  EXPECT_TRUE(battle()->getIsInterrupted());
  EXPECT_TRUE(pauseShown());
  EXPECT_TRUE(battle()->getIsMonsterPaused());
  // Read before the app comes back, so the saving has to happen on the way out. An app in the
  // background may never be resumed.
  EXPECT_EQ(DataUser::shareInstance()->getMoneyUserFromeData(), cash) << "nothing is left only in memory";
  runner_->enterForeground();
  runner_->step();
  // Coming to the foreground does not resume the battle: the director stays paused until the
  // player leaves the pause screen.
  EXPECT_TRUE(engine::Director::instance().isPaused());
  EXPECT_TRUE(pauseShown());
}

// introduceAllKinds is left out on purpose, so the first worker brings up its board. With the
// board already holding the battle, going away must add neither the interruption nor a pause
// screen.
TEST_F(PauseTest, GoingToTheBackgroundUnderABoardLeavesTheBoardInCharge) {
  startBattle(0, 1);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, kAnnouncements + 3));
  runner_->enterBackground();
  EXPECT_FALSE(battle()->getIsInterrupted());
  EXPECT_FALSE(pauseShown());
  runner_->enterForeground();
  runner_->step();
  EXPECT_FALSE(engine::Director::instance().isPaused());
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// Cash and ammunition are changed in memory only, then the scene is ended. The checks read the
// stored values through the FromeData getters, and they use the user object because the battle is
// gone by then.
TEST_F(PauseTest, ClosingTheGameMidBattleKeepsWhatWasEarned) {
  startBattle(0, 1);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsBattleStarted(); }, 0.5f));
  DataUser& user = *DataUser::shareInstance();
  user.increaseMoneyUser(321);
  user.setCurrentWeaponAmmo(HANDGUN, 7);
  const int cash = user.getCurMoneyMc();
  // The window closing ends the running scene without any button.
  engine::Director::instance().reset();
  EXPECT_EQ(user.getMoneyUserFromeData(), cash);
  EXPECT_EQ(user.getAmmoWeaponFromeData(HANDGUN), 7);
}

}  // namespace
}  // namespace battletest
