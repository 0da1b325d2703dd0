/*
 * Shows a movable container node through a fixed-size window and scrolls it by touch or by
 * program. The scroll offset is simply the container's position, and placeContainer() is the step
 * that moves it and tells the delegate. A drag goes from onTouchBegan() through onTouchMoved() to
 * scrollBy(); on release, update() continues it as a glide or an eased move back into range. The
 * timed animation and the glide are separate states, and stopScrolling() clears both before a new
 * movement begins. visit() clips drawing to the window.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/renderer.h"
#include "engine/touch.h"

namespace engine {
namespace {

constexpr float kBounceDuration = 0.15f;
// Applied once per update() whatever dt is. A release at 10 points per frame glides for 45 updates
// and covers about 180 points before it falls below kStopSpeed, if no edge comes first.
constexpr float kDeceleration = 0.95f;  // of the glide's speed, per frame
constexpr float kStopSpeed = 1;         // points per frame

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
  auto* view = new ScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
  if (!Layer::init()) return false;
  setContainer(container ? container : Node::create());
  setViewSize(viewSize);
  if (listener_) return true;  // initialised again: keep the one listener
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
  return true;
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  if (container_) removeChild(container_, true);
  container_ = container;
  container_->setIgnoreAnchorPointForPosition(false);
  container_->setAnchorPoint({0, 0});
  container_->setPosition(0, 0);
  addChild(container_);
  // Calls the base version because the container's size is the source here; this class's own
  // setContentSize() would write it back to the container and clamp the offset.
  Layer::setContentSize(container_->getContentSize());
}

void ScrollView::setViewSize(Size size) {
  viewSize_ = size;
  if (container_) placeContainer(container_->getPosition());
}

// Resizes the container along with the layer, then pulls the offset back into the range that the
// new size allows.
void ScrollView::setContentSize(const Size& size) {
  Layer::setContentSize(size);
  if (!container_) return;  // Layer::init sets a size before there is a container
  container_->setContentSize(size);
  placeContainer(clampOffset(container_->getPosition()));
}

// Disabling in mid-drag drops the drag, so later move and end events of that touch are ignored. A
// running glide or animation goes on.
void ScrollView::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled) {
    dragging_ = false;
    touchMoved_ = false;
  }
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

// Offset at which the content's far edge meets the view's far edge. A view 100 wide over content
// 300 wide at scale 1 gives -200, so x may range from -200 to 0.
Vec2 ScrollView::minContainerOffset() const {
  const Size& content = container_->getContentSize();
  return {viewSize_.width - content.width * container_->getScaleX(),
          viewSize_.height - content.height * container_->getScaleY()};
}

// When the content is smaller than the view, the lower bound exceeds the upper one, which
// std::clamp does not allow, so that case is split off. Content 60 high in a view 100 high gives
// lo.y = 40, and y = 40 puts it at the top.
Vec2 ScrollView::clampOffset(Vec2 offset) const {
  const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // Content smaller than the view sits at its left and at its top.
  offset.x = lo.x > hi.x ? hi.x : std::clamp(offset.x, lo.x, hi.x);
  offset.y = lo.y > hi.y ? lo.y : std::clamp(offset.y, lo.y, hi.y);
  return offset;
}

void ScrollView::placeContainer(Vec2 offset) {
  // The delegate hears of real moves only; placing the container where it already stands is
  // silent.
  if (offset == container_->getPosition()) return;
  container_->setPosition(offset);
  onScrolled();
}

void ScrollView::onScrolled() {
  if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kBounceDuration);
    return;
  }
  // Otherwise a running animation or glide would move the container away again on the next
  // update().
  stopScrolling();
  placeContainer(bounceable_ ? offset : clampOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
  stopScrolling();
  if (!bounceable_) offset = clampOffset(offset);
  // Written as a negation so that NaN also takes this branch. It keeps a zero duration out of the
  // division in update(), and the end hook still runs, here before the method returns.
  if (!(duration > 0)) {
    placeContainer(offset);
    onScrollAnimationEnded();
    return;
  }
  animating_ = true;
  animateFrom_ = getContentOffset();
  animateTo_ = offset;
  animateDuration_ = duration;
  animateElapsed_ = 0;
}

void ScrollView::stopScrolling() {
  animating_ = false;
  decelerating_ = false;
}

void ScrollView::relocate(bool animated) {
  Vec2 target = clampOffset(getContentOffset());
  if (target == getContentOffset()) return;
  if (animated)
    setContentOffsetInDuration(target, kBounceDuration);
  else
    placeContainer(target);
}

void ScrollView::onEnter() {
  Layer::onEnter();
  scheduleUpdate();
}

void ScrollView::update(float dt) {
  if (animating_) {
    animateElapsed_ += dt;
    float t = std::min(1.0f, animateElapsed_ / animateDuration_);
    // Halfway through the time, t = 0.5 gives 0.75 of the distance.
    float eased = 1 - (1 - t) * (1 - t);  // slows into place
    placeContainer(animateFrom_ + (animateTo_ - animateFrom_) * eased);
    if (t >= 1) {
      // Cleared before the hook, so an animation that the hook starts is not cancelled here.
      animating_ = false;
      const RefPtr<ScrollView> keepAlive(
          this);  // a subclass's hook may call out to code that removes the view
      onScrollAnimationEnded();
    }
    return;
  }
  if (!decelerating_ || dragging_) return;
  Vec2 next = getContentOffset() + scrollDistance_;
  scrollDistance_ = scrollDistance_ * kDeceleration;
  Vec2 clamped = clampOffset(next);
  const bool outside = clamped != next;
  // A bounceable view may take one step past the edge; the glide then ends and relocate() animates
  // it back. When the glide ends inside the range, relocate() does nothing.
  placeContainer(bounceable_ ? next : clamped);
  if (outside || scrollDistance_.length() < kStopSpeed) {
    decelerating_ = false;
    relocate(true);
  }
}

bool ScrollView::touchInsideView(const Touch* touch) const {
  Vec2 local = convertToNodeSpace(touch->getLocation());
  return Rect({0, 0}, viewSize_).containsPoint(local);
}

// Returning true claims the touch. A second finger is refused while one drags, and a hidden
// ancestor also rules the touch out. An accepted touch halts movement at once, so a tap stops a
// glide.
bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  if (!touchEnabled_ || dragging_ || !isVisible()) return false;
  for (const Node* n = getParent(); n; n = n->getParent())
    if (!n->isVisible()) return false;
  if (!touchInsideView(touch)) return false;
  stopScrolling();
  dragging_ = true;
  touchMoved_ = false;
  scrollDistance_ = {0, 0};
  return true;
}

// At offset 0 with an upper bound of 0, a delta of 10 would land outside and becomes 5. The
// halving covers the whole delta even if it starts inside: from -4, 10 leads to 1.
void ScrollView::scrollBy(Vec2 delta) {
  if (direction_ == Direction::Horizontal) delta.y = 0;
  if (direction_ == Direction::Vertical) delta.x = 0;
  Vec2 offset = getContentOffset();
  Vec2 next = offset + delta;
  if (!bounceable_) {
    next = clampOffset(next);
  } else {
    // Past an edge the content follows the finger at half speed.
    Vec2 clamped = clampOffset(next);
    if (clamped.x != next.x) next.x = offset.x + delta.x / 2;
    if (clamped.y != next.y) next.y = offset.y + delta.y / 2;
  }
  // Records the move after axis locking, clamping and halving; the last one becomes the glide's
  // starting speed.
  scrollDistance_ = next - offset;
  placeContainer(next);
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (!dragging_) return;
  // Both points are converted to node space before subtracting, so the content keeps up with the
  // finger when the view is scaled or rotated.
  const AffineTransform toNode = worldToNodeTransform();
  Vec2 delta = toNode.apply(touch->getLocation()) - toNode.apply(touch->getPreviousLocation());
  if (!touchMoved_) {
    Vec2 fromStart = toNode.apply(touch->getLocation()) - toNode.apply(touch->getStartLocation());
    if (fromStart.length() < kDragThreshold) return;
    touchMoved_ = true;
    delta = fromStart;  // the distance held back below the threshold counts too
  }
  scrollBy(delta);
}

void ScrollView::onTouchEnded(Touch*, Event*) {
  if (!dragging_) return;
  dragging_ = false;
  // A tap or a slow release does not glide, but may still leave the content past an edge, so it is
  // brought back.
  if (touchMoved_ && scrollDistance_.length() >= kStopSpeed)
    decelerating_ = true;
  else
    relocate(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
  if (!isVisible() || !clippingToBounds_) {
    Layer::visit(renderer, parentToWorld, parentDirty);
    return;
  }
  // Used for the clip rectangle alone; Layer::visit() still gets the parent's transform.
  const AffineTransform world = parentToWorld * nodeToParentTransform();
  renderer.pushClipRect(world.applyRect(Rect({0, 0}, viewSize_)));
  Layer::visit(renderer, parentToWorld, parentDirty);
  renderer.popClipRect();
}

}  // namespace engine
