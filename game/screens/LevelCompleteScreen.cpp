/*
 * Builds the won-level board, pays the bonus for the stars stored for the level and shows the
 * resulting figures. The constructor fixes the star count, init adds the buttons, and the first
 * onEnter starts the payment and the count. The next button moves the player on by one level and
 * leaves through the loading screen.
 */
#include "screens/LevelCompleteScreen.h"

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/label_bmfont.h"
#include "screens/LoadingScreen.h"
#include "screens/ScreenFlow.h"

LevelCompleteScreen::LevelCompleteScreen() {
  // The battle stored the stars before it built this board.
  starsToShow_ = DataUser::shareInstance()->getRewardStage(currentWorld(), currentLevel());
  // A count outside 0 to 3 becomes 0, which also means that no bonus is looked up.
  if (starsToShow_ > 3 || starsToShow_ < 0) starsToShow_ = 0;
}

bool LevelCompleteScreen::init() {
  if (!initBoard("level_completed_board.png", "win.mp3")) return false;
  addButton("home_00.png", "home_01.png", -0.29f, -0.37f, [this](engine::Ref* s) { callBackHomeButton(s); });
  addButton("retry_00.png", "retry_01.png", 0, -0.37f, [this](engine::Ref* s) { callBackRetryButton(s); });
  addButton("next_00.png", "next_01.png", 0.29f, -0.37f, [this](engine::Ref* s) { callBackNextButton(s); });
  return true;
}

void LevelCompleteScreen::onEnter() {
  ResultBoard::onEnter();
  // Running the rest twice would pay the bonus a second time, not just replay the board.
  if (started_) return;
  started_ = true;
  runActions();
}

void LevelCompleteScreen::runActions() {
  dropIn([this] { showStar(nullptr); });
  DataUser* user = DataUser::shareInstance();
  bonus_ = starsToShow_ > 0
               ? DataWareHouse::shareInstance()->getBonusAtLevel(currentWorld(), currentLevel(), starsToShow_)
               : 0;
  // Paid before the labels are filled, so the total below is read after the payment.
  user->increaseMoneyUser(bonus_);
  updateSpecificLabel(bonusValue_, "%i", 0, bonus_);
  updateSpecificLabel(gateValue_, "%i %%", 0, static_cast<int>(user->getPercentGateBlood()));
  updateSpecificLabel(totalValue_, "%i", 0, user->getCurMoneyMc());
}

void LevelCompleteScreen::callBackNextButton(engine::Ref*) {
  if (!isLive()) return;
  // The level moves on first, so the wave data is requested after the change.
  DataUser::shareInstance()->increaseCurLevelInWorld();
  DataWareHouse::shareInstance()->loadDataWave(currentWorld(), currentLevel());
  leaveBattleFor([] { return LoadingScreen::scene(kScreenUpgrade); });
}
