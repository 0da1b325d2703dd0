#pragma once
// The board over a won level: the stars earned appear one by one with a
// burst, the level's bonus is paid, and the figures count up. Home, retry or
// the next level leave the battle.

#include "screens/ResultBoard.h"
#include "screens/ScreenPattern.h"

class LevelCompleteScreen : public ResultBoard, public ScreenPattern<LevelCompleteScreen> {
 public:
  bool init() override;
  void onEnter() override;
  void runActions();
  void callBackNextButton(engine::Ref* sender);

  int getBonus() const { return bonus_; }

 private:
  friend class ScreenPattern<LevelCompleteScreen>;
  LevelCompleteScreen();
  void releaseResources() {}
  void destroyBoard() override { destroy(); }
  bool isLive() const override { return s_Instance == this; }

  int bonus_ = 0;
  bool started_ = false;
};
