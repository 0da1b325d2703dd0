#pragma once
// Four tutorial pictures turned by swipes or by the two arrows; back (button
// or key) returns to the main menu.

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/page_view.h"
#include "engine/ref_ptr.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Menu;
class MenuItemSprite;
}  // namespace engine

class HelpScreen : public engine::Layer, public ScreenPattern<HelpScreen> {
 public:
  static constexpr int kPageCount = 4;
  static constexpr int kTagLeftArrow = 0;
  static constexpr int kTagRightArrow = 1;
  static constexpr float kFadeToMenu = 0.5f;

  bool init() override;
  void onEnter() override;

  void clickArrows(engine::Ref* sender);
  void pageViewEvent(engine::Ref* sender, engine::PageView::EventType type);
  void callBackBackButton(engine::Ref* sender);

  int getCurrentPage() const { return currentPage_; }
  engine::PageView* getPageView() const { return pageView_; }
  // The back button and the arrows (the pages carry tags 0 to 3 as well).
  engine::Menu* getMenu() const { return menu_; }

 private:
  friend class ScreenPattern<HelpScreen>;
  HelpScreen();
  void releaseResources();
  void backToMenu();

  engine::Size winSize_;
  int currentPage_ = 0;
  int pageCount_ = kPageCount;
  engine::Menu* menu_ = nullptr;  // child
  engine::MenuItemSprite* leftArrow_ = nullptr;
  engine::MenuItemSprite* rightArrow_ = nullptr;
  engine::PageView* pageView_ = nullptr;  // child
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
  engine::RefPtr<engine::EventListenerKeyboard> keyListener_;
};
