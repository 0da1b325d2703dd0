#pragma once
// The board that stops a level: resume, home, retry, the monster library and
// the music and sound switches. It lives hidden in the battle scene from the
// start of the level; the battle shows it, its buttons hide it or leave.

#include "engine/geometry.h"
#include "engine/layer.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

class PauseScreen : public engine::Layer, public ScreenPattern<PauseScreen> {
 public:
  static constexpr float kButtonGap = 0.03333f;  // of the board's height
  static constexpr float kFirstButtonY = 0.73f;
  static constexpr float kDropSeconds = 1.0f;
  static constexpr float kDropElasticPeriod = 0.6f;
  static constexpr float kLeaveFade = 0.1f;

  bool init() override;
  void onEnter() override;

  void clickResum(engine::Ref* sender);
  void clickHome(engine::Ref* sender);
  void clickRetry(engine::Ref* sender);
  void clickCollections(engine::Ref* sender);
  void clickMusic(engine::Ref* sender);
  void clickSound(engine::Ref* sender);

  // The battle enables it when it shows the board and disables it on resume.
  engine::MenuItemSprite* getResumeItem() const { return resume_; }
  engine::Menu* getMenu() const { return menu_; }
  engine::Sprite* getBoard() const { return board_; }
  engine::MenuItemSprite* getMusicSwitch() const { return musicSwitch_; }
  engine::MenuItemSprite* getSoundSwitch() const { return soundSwitch_; }

 private:
  friend class ScreenPattern<PauseScreen>;
  PauseScreen();
  void releaseResources();
  void refreshSwitchLooks();

  engine::Size winSize_;
  engine::Sprite* board_ = nullptr;
  engine::Menu* menu_ = nullptr;
  engine::MenuItemSprite* resume_ = nullptr;
  engine::MenuItemSprite* home_ = nullptr;
  engine::MenuItemSprite* retry_ = nullptr;
  engine::MenuItemSprite* collections_ = nullptr;
  engine::Menu* switchMenu_ = nullptr;
  engine::MenuItemSprite* musicSwitch_ = nullptr;
  engine::MenuItemSprite* soundSwitch_ = nullptr;
};
