#pragma once
// Pages side by side, one view wide each, turned by dragging or by
// scrollToPage. Released, the pages settle on the page nearest to the view;
// every time they settle (also back on the same page) the page-turn event
// is sent. Subclasses may replace the drag with their own handling and move
// the pages through movePages.

#include <functional>
#include <vector>

#include "engine/ref_ptr.h"
#include "engine/scroll_view.h"

namespace engine {

class PageView : public ScrollView {
 public:
  enum class EventType { Turning };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;
  static constexpr float kTurnDuration = 0.3f;

  // Pages are `viewSize`; a zero size takes the window's.
  static PageView* create(Size viewSize = {});
  ~PageView() override;
  // For subclasses: a window-sized page view, or one of `viewSize`.
  bool init() override;
  bool initWithSize(Size viewSize);

  // Pages are resized to the view and stay retained by the view.
  void addPage(Node* page);
  void insertPage(Node* page, int index);
  void removePage(Node* page);
  void removePageAtIndex(int index);
  void removeAllPages();
  const std::vector<RefPtr<Node>>& getPages() const { return pages_; }
  // Null out of range.
  Node* getPage(int index) const;

  // Animated; the index is clamped to the pages there are.
  void scrollToPage(int index);
  // At once, without an event.
  void setCurPageIndex(int index);
  int getCurPageIndex() const { return curPage_; }
  void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

 protected:
  PageView() = default;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onScrollAnimationEnded() override;
  // Drags the pages sideways by `offset` points.
  virtual void handleMoveLogic(Touch* touch);
  // Settles on the nearest page.
  virtual void handleReleaseLogic(Touch* touch);
  void movePages(float offset);
  // The page nearest to the view's left edge now.
  int nearestPage() const;

 private:
  void layoutPages();
  int clampIndex(int index) const;

  std::vector<RefPtr<Node>> pages_;  // children of the container
  int curPage_ = 0;
  int targetPage_ = 0;
  EventCallback callback_;
};

}  // namespace engine
