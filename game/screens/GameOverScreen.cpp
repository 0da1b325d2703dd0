/*
 * Builds the lost-level board on ResultBoard with home and retry buttons, then drops it in and
 * counts up its figures on the first entry.
 */
#include "screens/GameOverScreen.h"

#include "data/DataUser.h"

bool GameOverScreen::init() {
  if (!initBoard("level failed board.png", "m_lose.mp3")) return false;
  addButton("home_00.png", "home_01.png", -0.2f, -0.37f, [this](engine::Ref* s) { callBackHomeButton(s); });
  addButton("retry_00.png", "retry_01.png", 0.2f, -0.37f, [this](engine::Ref* s) { callBackRetryButton(s); });
  return true;
}

void GameOverScreen::onEnter() {
  ResultBoard::onEnter();
  // A node can be entered more than once; the flag keeps the drop and the count from starting
  // over.
  if (started_) return;
  started_ = true;
  runActions();
}

void GameOverScreen::runActions() {
  dropIn({});
  DataUser* user = DataUser::shareInstance();
  updateSpecificLabel(collectValue_, "%i", 0, user->getMoneyCollect());
  updateSpecificLabel(gateValue_, "%i %%", 0, static_cast<int>(user->getPercentGateBlood()));
  updateSpecificLabel(totalValue_, "%i", 0, user->getCurMoneyMc());
}
