// The screens the battle lays over itself: the result boards on the battle
// layer and the pause screen in the battle's scene; and the closing screen
// that replaces it when the last boss falls.

#include "battle/MainGameScreen.h"
#include "engine/key_value_store.h"
#include "engine/menu_item.h"
#include "engine/scene.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/NextVersionScreen.h"
#include "screens/PauseScreen.h"
#include "screens/ScreenFlow.h"

// The board's moment is one save point: the stars, the next stage, and the
// cash (with the bonus the board pays as it enters) and experience of the
// battle, so a kill while it is up keeps all of them or none.
void MainGameScreen::addLevelCompleteBoard() {
  engine::KeyValueStore::SaveMoment moment;
  recordStars();
  if (LevelCompleteScreen* board = LevelCompleteScreen::shareInstance()) addChild(board, kZResults);
  saveProgress();
}

void MainGameScreen::addGameOverBoard() {
  if (GameOverScreen* board = GameOverScreen::shareInstance()) addChild(board, kZResults);
  saveProgress();
}

void MainGameScreen::addPauseScreenTo(engine::Scene* scene) {
  PauseScreen* pause = PauseScreen::shareInstance();
  if (!pause) return;
  pause->setVisible(false);
  scene->addChild(pause, kZPauseScreen);
}

void MainGameScreen::setPauseScreenShown(bool shown) {
  PauseScreen* pause = PauseScreen::getInstance();
  if (!pause) return;
  if (engine::MenuItemSprite* resume = pause->getResumeItem()) resume->setEnabled(shown);
  pause->setVisible(shown);
}

void MainGameScreen::leaveForNextVersionScreen() {
  if (s_Instance != this) return;
  if (auto* pause = PauseScreen::getInstance()) pause->destroy();
  destroy();
  // The battle has already faded to black: no cross-fade.
  ScreenFlow::replaceScene(NextVersionScreen::scene(), 0);
}
