// The gate's blood bar and both ends of a level: the gate-destroyed sequence
// that ends in the game-over board, and the level-complete step with its
// stars.

#include "app/SoundManager.h"
#include "battle/GateLane.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "engine/actions.h"
#include "engine/armature.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

namespace {

// Shows the gate's remaining blood and shuts the battle down when a level is lost or won. Both
// endings silence the music, drop the battle's scheduled callbacks, pause children and monsters,
// and then put up a board. Losing takes two steps: runGateDestroyed starts the fall, and the end
// of that animation calls loseGame; winning does its work in a single call.
constexpr float kRedWarningPercent = 50;
constexpr int kBlinksPerSecond = 5;

DataUser& gateUser() { return *DataUser::shareInstance(); }
int gateWorld() { return engine::KeyValueStore::instance().getInteger("CurrentWorld"); }
int gateLevel() { return engine::KeyValueStore::instance().getInteger("CurrentLevelInWorld"); }

}  // namespace

// Both bars take the value, so swapping them shows no jump. At 50 percent or below the normal bar
// blinks against the steady red one, and above 50 the blinking stops. isRedWarning_ lets the blink
// start once per warning; without it repeated calls would pile up endless actions.
void MainGameScreen::updateBloodGateBar() {
  const float percent = gateUser().getPercentGateBlood();
  if (gateBloodBar_) gateBloodBar_->setPercentage(percent);
  if (gateBloodBarRed_) gateBloodBarRed_->setPercentage(percent);
  if (!isRedWarning_ && percent <= kRedWarningPercent) {
    if (gateBloodBar_) {
      gateBloodBar_->runAction(engine::RepeatForever::create(engine::Blink::create(1, kBlinksPerSecond)));
      gateBloodBar_->setVisible(false);
    }
    if (gateBloodBarRed_) gateBloodBarRed_->setVisible(true);
    isRedWarning_ = true;
  } else if (percent > kRedWarningPercent) {
    if (gateBloodBar_) {
      // Stopped before the bar is shown, since a running blink would hide it again.
      gateBloodBar_->stopAllActions();
      gateBloodBar_->setVisible(true);
    }
    if (gateBloodBarRed_) gateBloodBarRed_->setVisible(false);
    isRedWarning_ = false;
  }
}

void MainGameScreen::runGateDestroyed() {
  isEndGame_ = true;
  setKeypadEnabled(false);
  pauseChildren();
  SoundManager& sound = *SoundManager::shareInstance();
  sound.pauseBackgroundSound();
  // Has to come before the scheduleOnce below, which it would otherwise cancel.
  unscheduleAllCallbacks();
  pauseMonster();
  gateDestroyedSoundId_ = sound.playSoundEffect("Dong dat.wav");

  const engine::Vec2 gateAt =
      gate_ ? gate_->getPosition() : engine::Vec2(0.115f * visibleSize_.width, 0.493f * visibleSize_.height);
  engine::Armature* fall = engine::Armature::create("gate_destroy");
  if (fall && fall->getAnimation()->getMovementCount() > 0) {
    fall->setPosition(gateAt + engine::Vec2(0.1f * visibleSize_.width, 0));
    addChild(fall, kZDisplay);
    fall->getAnimation()->playWithIndex(0);
    fall->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& id) {
          loseGame(armature, type, id);
        });
  } else {
    // Without its animation the gate would never finish falling and the
    // lost level would hang: the board comes at once.
    engine::logOnce("battle: gate_destroy", engine::LogLevel::Warning, "battle",
                    "the armature gate_destroy has no movement; the game-over board is shown at once");
    scheduleOnce([this](float) { loseGame(nullptr, engine::MovementEventType::Complete, ""); }, 0,
                 "loseGame");
  }

  // Resumed after the general pause so that actions on them can run; the gate then shakes for 30
  // rounds of 0.1 seconds, 3 seconds in all.
  if (background_) background_->resume();
  if (gate_) {
    gate_->resume();
    gate_->runAction(
        engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.05f, {20, 20}),
                                                        engine::MoveBy::create(0.05f, {-20, -20})),
                               30));
  }
  vibrateScreen(0.025f, static_cast<int>(0.005f * visibleSize_.width), 80);
}

void MainGameScreen::loseGame(engine::Armature* armature, engine::MovementEventType type,
                              const std::string&) {
  // The fall reports its start too; only its end (played once or looped)
  // leads on, so the handler stays until then.
  if (type == engine::MovementEventType::Start) return;
  // A looped animation can report its end more than once; the board and the save behind it must
  // happen a single time.
  if (isShowingGameOver_) return;
  if (armature) armature->getAnimation()->setMovementEventCallFunc({});
  enableTouch(false);
  isShowingGameOver_ = true;
  setKeypadEnabled(false);
  SoundManager& sound = *SoundManager::shareInstance();
  sound.stopSoundBackground();
  addGameOverBoard();
  if (armature) armature->removeFromParentAndCleanup(true);
  sound.stopSoundEffectByID(gateDestroyedSoundId_);
  sound.playSoundEffect("weapon_grenade.wav");
}

// Shares of 50 and below give one star, below 80 two, up to 100 three: 120 of 200 is 60 percent,
// so two. A total of zero makes the quotient infinite or NaN, which fails the three tests and
// falls to the last line.
int MainGameScreen::gradeStars(float gainedScore, float totalScore) {
  const float m = gainedScore / totalScore * 100.0f;
  if (m <= 50) return 1;
  if (m > 50 && m < 80) return 2;
  if (m >= 80 && m <= 100) return 3;
  // Above the level's total, or no total at all.
  return 1;
}

void MainGameScreen::recordStars() {
  const int stars = gradeStars(GlobalObject::shareInstance()->getTotalGainScore(),
                               DataWareHouse::shareInstance()->getMaxScoreLevel());
  gateUser().setRewardStage(gateWorld(), gateLevel(), stars);
  gateUser().unlockNextStage();
}

// The board is added after pauseChildren and unscheduleAllCallbacks, so neither touches it. Adding
// it also records the stars and saves the progress, which the caller need not do.
void MainGameScreen::showCompletePopUp(float) {
  SoundManager& sound = *SoundManager::shareInstance();
  sound.playSoundEffect("win.mp3");
  isShowingLevelCompleted_ = true;
  pauseChildren();
  sound.pauseBackgroundSound();
  unscheduleAllCallbacks();
  pauseMonster();
  setKeypadEnabled(false);
  sound.stopSoundBackground();
  addLevelCompleteBoard();
  enableTouch(false);
}
