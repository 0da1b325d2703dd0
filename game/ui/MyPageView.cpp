/*
 * Turns touches on the level map into either a page turn or a level choice. handleMoveLogic shifts
 * the pages and sets dragged_, which onTouchEnded passes to the current world's menu. If that menu
 * names a level the delegate is told; otherwise the engine's own touch end runs.
 */
#include "ui/MyPageView.h"

#include <cmath>

#include "engine/key_value_store.h"
#include "engine/touch.h"
#include "screens/SelectLevelScreen.h"
#include "ui/MyMenu.h"

MyPageView* MyPageView::create() {
  auto* view = new MyPageView();
  if (!view->init()) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

void MyPageView::handleMoveLogic(engine::Touch* touch) {
  dragged_ = true;
  movePages((touch->getLocation().x - touch->getPreviousLocation().x) * kDragFactor);
}

void MyPageView::handleReleaseLogic(engine::Touch*) {
  const float width = getViewSize().width;
  const int current = getCurPageIndex();
  // Zero with the current page at rest, negative once it has gone left. For pages 800 wide, page 1
  // and offset -850 give -50, past the threshold of 40, so page 2 follows.
  const float moved = getContentOffset().x + static_cast<float>(current) * width;
  if (width > 0 && std::fabs(moved) >= kTurnShare * width)
    scrollToPage(moved < 0 ? current + 1 : current - 1);
  else
    scrollToPage(current);
}

void MyPageView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  int chosen = -1;
  const int currentWorld = engine::KeyValueStore::instance().getInteger("CurrentWorld", 0);
  const auto& pages = getPages();
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    auto* menu = dynamic_cast<MyMenu*>(pages[i]->getChildByTag(i));
    if (!menu) continue;
    menu->setIsTouched(false);
    if (i == currentWorld) {
      const int level = menu->getItemInTouch(touch->getLocation(), dragged_);
      if (level != -1) chosen = level;
    }
  }
  if (chosen == -1) {
    PageView::onTouchEnded(touch, event);
    dragged_ = false;
    return;
  }
  dragged_ = false;
  // The base handler is skipped on this path, so the drag is ended here.
  setDragging(false);
  setTouchEnabled(false);
  if (delegate_) {
    delegate_->setLevelNeedToGo(chosen);
    delegate_->setCanGoToLevel(true);
  }
}
