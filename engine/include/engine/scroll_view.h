#pragma once
// A window of `viewSize` onto a larger container that a finger drags
// horizontally, vertically or both. Released, the content glides to a stop;
// dragged past its edges (when bounceable) it resists and springs back.
// Drawing is clipped to the view. The content offset is the container's
// position: (0, 0) shows its lower-left corner at the view's lower-left.
//
// Subclasses (table and page views, the game's own) override the touch
// handlers and onScrolled, which runs whenever the offset changes.

#include "engine/event_listener.h"
#include "engine/layer.h"
#include "engine/ref_ptr.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // After every change of the content offset.
  virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
 public:
  enum class Direction { Horizontal, Vertical, Both };
  // A drag this far from where the finger went down starts scrolling;
  // anything shorter is a tap.
  static constexpr float kDragThreshold = 7;

  // A null container gets an empty node.
  static ScrollView* create(Size viewSize, Node* container = nullptr);
  ~ScrollView() override;
  bool initWithViewSize(Size viewSize, Node* container);

  void setViewSize(Size size);
  const Size& getViewSize() const { return viewSize_; }
  // The container's size (what scrolls).
  void setContentSize(const Size& size) override;
  void setContainer(Node* container);
  Node* getContainer() const { return container_; }
  virtual void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  void setBounceable(bool bounceable) { bounceable_ = bounceable; }
  bool isBounceable() const { return bounceable_; }
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
  bool isClippingToBounds() const { return clippingToBounds_; }
  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }
  bool isDragging() const { return dragging_; }
  bool isTouchMoved() const { return touchMoved_; }

  // Animated moves take 0.15 s. Without bouncing the offset is clamped.
  void setContentOffset(Vec2 offset, bool animated = false);
  void setContentOffsetInDuration(Vec2 offset, float duration);
  Vec2 getContentOffset() const;
  // The offsets that show the content's far and near edges.
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // The offset nearest to `offset` that keeps the content inside the view.
  Vec2 clampOffset(Vec2 offset) const;
  // True while an animated move or a glide is running.
  bool isScrolling() const { return animating_ || decelerating_; }
  void stopScrolling();

  void onEnter() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

 protected:
  ScrollView() = default;
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Runs after every change of the offset.
  virtual void onScrolled();
  // Runs when an animated move reaches its end.
  virtual void onScrollAnimationEnded() {}
  // Moves the content by `delta` (view space), resisting past the edges.
  void scrollBy(Vec2 delta);
  bool touchInsideView(const Touch* touch) const;
  void placeContainer(Vec2 offset);
  // For subclasses with their own drag handling: ends or starts the drag
  // the base handlers track.
  void setDragging(bool dragging) { dragging_ = dragging; }
  void setTouchMoved(bool moved) { touchMoved_ = moved; }
  // The content's last move during a drag (view space), for a glide.
  Vec2 getLastScrollDistance() const { return scrollDistance_; }

 private:
  void relocate(bool animated);

  Size viewSize_;
  Node* container_ = nullptr;  // child
  Direction direction_ = Direction::Both;
  bool bounceable_ = true;
  bool touchEnabled_ = true;
  bool clippingToBounds_ = true;
  bool dragging_ = false;
  bool touchMoved_ = false;
  ScrollViewDelegate* delegate_ = nullptr;
  RefPtr<EventListenerTouchOneByOne> listener_;
  Vec2 scrollDistance_;  // last move, for the glide
  bool decelerating_ = false;
  bool animating_ = false;
  Vec2 animateFrom_, animateTo_;
  float animateDuration_ = 0, animateElapsed_ = 0;
};

}  // namespace engine
