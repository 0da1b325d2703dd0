/*
 * Lays nodes out as a row of view-sized pages in a horizontal scroller and brings the scroll
 * position to rest on one of them. Inserting or removing a page changes pages_ and the container's
 * children together, then runs layoutPages, which jumps to the current index. A drag moves the
 * container directly; its release picks the nearest page and starts an animated turn. curPage_
 * takes over targetPage_ and the callback runs once that animation has ended.
 */
#include "engine/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/touch.h"

namespace engine {

PageView* PageView::create(Size viewSize) {
  auto* view = new PageView();
  if (!view->initWithSize(viewSize)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

bool PageView::init() { return initWithSize({}); }

bool PageView::initWithSize(Size viewSize) {
  // One side that is zero or negative is enough to replace both with the window's size.
  if (viewSize.width <= 0 || viewSize.height <= 0) viewSize = Director::instance().getWinSize();
  if (!initWithViewSize(viewSize, nullptr)) return false;
  ScrollView::setDirection(Direction::Horizontal);
  return true;
}

PageView::~PageView() = default;

void PageView::addPage(Node* page) { insertPage(page, int(pages_.size())); }

void PageView::insertPage(Node* page, int index) {
  if (!page || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
  index = std::clamp(index, 0, int(pages_.size()));
  RefPtr<Node> kept(page);  // past its removal from a former parent
  if (page->getParent()) page->removeFromParentAndCleanup(false);
  pages_.insert(pages_.begin() + index, std::move(kept));
  getContainer()->addChild(page);
  layoutPages();
}

void PageView::removePage(Node* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  // Keeps the page alive through the erase and the removal below, which still use the raw pointer.
  const RefPtr<Node> removed = std::move(*it);
  pages_.erase(it);
  page->removeFromParentAndCleanup(true);
  // Removing the last of three pages while on index 2 leaves index 1; an empty list gives 0.
  curPage_ = clampIndex(curPage_);
  layoutPages();
}

void PageView::removePageAtIndex(int index) {
  if (Node* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
  while (!pages_.empty()) removePage(pages_.back());
}

Node* PageView::getPage(int index) const {
  return index >= 0 && size_t(index) < pages_.size() ? pages_[size_t(index)].get() : nullptr;
}

int PageView::clampIndex(int index) const {
  return pages_.empty() ? 0 : std::clamp(index, 0, int(pages_.size()) - 1);
}

void PageView::layoutPages() {
  const Size& view = getViewSize();
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setContentSize(view);
    pages_[i]->setAnchorPoint({0, 0});
    pages_[i]->setPosition(float(i) * view.width, 0);
  }
  setContentSize({view.width * float(pages_.size()), view.height});
  setCurPageIndex(curPage_);
}

void PageView::setCurPageIndex(int index) {
  curPage_ = targetPage_ = clampIndex(index);
  // Ends a turn still under way, so it cannot carry the container past the jump.
  stopScrolling();
  placeContainer({-float(curPage_) * getViewSize().width, 0});
}

void PageView::scrollToPage(int index) {
  if (pages_.empty()) return;
  // curPage_ keeps its old value until the animation ends.
  targetPage_ = clampIndex(index);
  setContentOffsetInDuration({-float(targetPage_) * getViewSize().width, 0}, kTurnDuration);
}

void PageView::onScrollAnimationEnded() {
  curPage_ = targetPage_;
  if (!callback_) return;
  EventCallback callback = callback_;  // the handler may replace itself
  callback(this, EventType::Turning);
}

int PageView::nearestPage() const {
  const float width = getViewSize().width;
  if (width <= 0) return 0;
  // An offset of -500 in a view 320 wide gives 1.56, so page 2; offsets beyond either end clamp to
  // the first or last page.
  return clampIndex(int(std::lround(-getContentOffset().x / width)));
}

void PageView::movePages(float offset) {
  if (offset != 0) placeContainer(getContentOffset() + Vec2(offset, 0));
}

void PageView::handleMoveLogic(Touch* touch) {
  // Both points are converted, so the drag is measured in this node's units even when it is scaled
  // or rotated.
  const AffineTransform toNode = worldToNodeTransform();
  movePages(toNode.apply(touch->getLocation()).x - toNode.apply(touch->getPreviousLocation()).x);
}

void PageView::handleReleaseLogic(Touch*) { scrollToPage(nearestPage()); }

void PageView::onTouchMoved(Touch* touch, Event*) {
  if (!isDragging()) return;
  handleMoveLogic(touch);
}

void PageView::onTouchEnded(Touch* touch, Event* event) {
  if (!isDragging()) return;
  ScrollView::onTouchEnded(touch, event);  // ends the drag
  stopScrolling();                         // pages settle, they do not glide
  handleReleaseLogic(touch);
}

// A cancelled drag settles too, or the container would rest between two pages.
void PageView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

}  // namespace engine
