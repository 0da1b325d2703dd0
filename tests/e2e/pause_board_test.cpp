// The pause board over a running battle: its switches act at once and are
// remembered, and resume gives the battle back.
#include "data/DataWareHouse.h"
#include "engine/event_listener.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "flow_fixture.h"

namespace flowtest {
namespace {

// Each test calls pauseBattle first, which brings a stage into battle and opens the board over it
// with the back key.
class PauseBoardTest : public FlowTest {
 protected:
  // A failed ASSERT leaves this helper but not the calling test, which then runs on without a
  // paused battle.
  void pauseBattle() {
    app_.setStartStage(0, 2);
    start();
    // The screen exists before its battle has begun, so both are waited for, the instance first
    // because it is null until then.
    ASSERT_TRUE(waitFor([] { return battle() && battle()->getIsBattleStarted(); }, 30));
    waitSeconds(0.5f);
    runner_->keyRelease(engine::kKeyBack);
    runner_->step(2);
    ASSERT_TRUE(pause()->isVisible());
  }
  static MainGameScreen* battle() { return MainGameScreen::getInstance(); }
  static PauseScreen* pause() { return PauseScreen::getInstance(); }
  void press(engine::Node* button) {
    runner_->tap(screentest::centreOf(button));
    runner_->step(2);
  }
};

TEST_F(PauseBoardTest, MusicOffPausesTheLevelsTuneAndOnResumesItThroughTheBattle) {
  pauseBattle();
  auto* data = DataWareHouse::shareInstance();
  ASSERT_FALSE(data->getIsMusicOff());
  shoot("pause_board.png");
  press(pause()->getMusicSwitch());
  EXPECT_TRUE(data->getIsMusicOff());
  // The tune is paused and not stopped, so it can go on later from where it was.
  EXPECT_TRUE(audio().isMusicPaused());
  press(pause()->getMusicSwitch());
  EXPECT_FALSE(data->getIsMusicOff());
  // The battle decides: paused by the board, its tune waits for resume.
  press(pause()->getResumeItem());
  EXPECT_FALSE(audio().isMusicPaused());
}

TEST_F(PauseBoardTest, TheSoundSwitchIsRememberedAndClicksNothing) {
  pauseBattle();
  auto* data = DataWareHouse::shareInstance();
  // Drops the effects of the battle so far, which would otherwise be counted as the switch's.
  audio().clearHistory();
  press(pause()->getSoundSwitch());
  EXPECT_TRUE(data->getIsSoundOff());
  EXPECT_EQ(effectCount("button_6.wav"), 0);
  press(pause()->getSoundSwitch());
  EXPECT_FALSE(data->getIsSoundOff());
}

TEST_F(PauseBoardTest, ResumeHidesTheBoardAndTheBattleRunsAgain) {
  pauseBattle();
  EXPECT_TRUE(battle()->getIsMonsterPaused());
  press(pause()->getResumeItem());
  EXPECT_FALSE(pause()->isVisible());
  // The item's own enabled flag is separate from the board's visibility, so both are checked.
  EXPECT_FALSE(pause()->getResumeItem()->isEnabled());
  EXPECT_FALSE(battle()->getIsMonsterPaused());
  EXPECT_FALSE(engine::Director::instance().isPaused());
}

}  // namespace
}  // namespace flowtest
