#pragma once
// The level map's page view: pages follow the finger at a quarter of its
// speed, and a touch that ends on a level board without dragging chooses
// that level instead of turning the page.

#include "engine/page_view.h"

class SelectLevelScreen;

class MyPageView : public engine::PageView {
 public:
  static constexpr float kDragFactor = 0.25f;
  // The pages follow a quarter of the finger, so they rarely pass half a
  // page: a release after moving them this share of a page turns to the
  // next page the finger went towards.
  static constexpr float kTurnShare = 0.05f;

  static MyPageView* create();

  void setDelegate(SelectLevelScreen* delegate) { delegate_ = delegate; }
  bool getIsDragged() const { return dragged_; }
  void scrollToPage(int index) { PageView::scrollToPage(index); }

 protected:
  void handleMoveLogic(engine::Touch* touch) override;
  void handleReleaseLogic(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  MyPageView() = default;

  bool dragged_ = false;
  SelectLevelScreen* delegate_ = nullptr;  // the screen that owns this view
};
