#pragma once
// The level map: one page per world with its six level boards, their stars
// and locks, turned by swipes or arrows. Choosing an unlocked level stores it
// as the current stage and leaves for the story (first level) or the upgrade
// screen.

#include <array>

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/page_view.h"
#include "engine/ref_ptr.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine
class MyMenu;
class MyPageView;

class SelectLevelScreen : public engine::Layer, public ScreenPattern<SelectLevelScreen> {
 public:
  enum TypeMenuItem { kTypeNormal = 0, kTypePressed = 1, kTypeLocked = 2 };
  static constexpr int kWorldCount = 5;
  static constexpr int kTagLeftArrow = 0;
  static constexpr int kTagRightArrow = 1;
  static constexpr float kBuildDelay = 0.05f;
  static constexpr float kArrowFreeze = 1.0f;
  static constexpr float kLeaveFade = 0.1f;
  static constexpr float kBackFade = 0.5f;

  bool init() override;
  void onEnter() override;
  void update(float dt) override;

  void createSprites(float dt);
  MyMenu* createMenu(int world);
  // `level` and `world` count from 1 here, as the pictures do.
  engine::MenuItemSprite* createMenuItem(int level, int stars, int world, bool unlocked);
  engine::Sprite* createLevelBoard(int level, int stars, int world, int type);
  void unlockLevelAtWolrd(int level, int world);
  void pageViewEvent(engine::Ref* sender, engine::PageView::EventType type);
  void clickArrows(engine::Ref* sender);
  void updateCheckArrow(float dt);
  void updateFirstTime(float dt);
  void goToLevel(int level);
  void callBackBackButton(engine::Ref* sender);

  virtual bool getCanGoToLevel() const { return canGoToLevel_; }
  virtual void setCanGoToLevel(bool flag) { canGoToLevel_ = flag; }
  virtual int getLevelNeedToGo() const { return levelNeedToGo_; }
  virtual void setLevelNeedToGo(int level) { levelNeedToGo_ = level; }

  int getCurrentWorld() const { return currentWorld_; }
  MyPageView* getPageView() const { return pageView_; }
  engine::Menu* getArrowsMenu() const { return arrowsMenu_; }
  bool getArrowsMayTurn() const { return arrowsMayTurn_; }

 private:
  friend class ScreenPattern<SelectLevelScreen>;
  SelectLevelScreen();
  void releaseResources();
  void backToMenu(bool withSound);

  engine::Size winSize_;
  int worldCount_ = kWorldCount;
  int currentWorld_ = 0;
  std::array<engine::Sprite*, kWorldCount> backgrounds_{};
  engine::Sprite* currentBackground_ = nullptr;
  engine::Sprite* worldPicture_ = nullptr;
  MyPageView* pageView_ = nullptr;
  engine::Menu* arrowsMenu_ = nullptr;
  engine::MenuItemSprite* leftArrow_ = nullptr;
  engine::MenuItemSprite* rightArrow_ = nullptr;
  bool arrowsMayTurn_ = false;
  bool canGoToLevel_ = false;
  int levelNeedToGo_ = 0;
  float timeSinceChoice_ = 0;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
