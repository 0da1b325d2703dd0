#pragma once
// The board over a lost level: no stars and no bonus, the figures count up,
// and home or retry leave the battle.

#include "screens/ResultBoard.h"
#include "screens/ScreenPattern.h"

class GameOverScreen : public ResultBoard, public ScreenPattern<GameOverScreen> {
 public:
  bool init() override;
  void onEnter() override;
  void runActions();

 private:
  friend class ScreenPattern<GameOverScreen>;
  GameOverScreen() = default;
  void releaseResources() {}
  void destroyBoard() override { destroy(); }
  bool isLive() const override { return s_Instance == this; }

  bool started_ = false;
};
