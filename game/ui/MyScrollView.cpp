/*
 * Replaces the engine's drag and release handling once a touch has begun. Each drag step is stored
 * in speed_, and a release that is fast enough vertically schedules a glide that reuses it until
 * it decays or a new touch stops it.
 */
#include "ui/MyScrollView.h"

#include <cmath>

#include "engine/touch.h"

namespace {
constexpr const char* kGlideKey = "MyScrollView.glide";
}

MyScrollView* MyScrollView::create(engine::Size viewSize, engine::Node* container) {
  auto* view = new MyScrollView();
  if (!view->initWithViewSize(viewSize, container)) {
    view->release();
    return nullptr;
  }
  view->autorelease();
  return view;
}

void MyScrollView::unscheduleScrolling() {
  unschedule(kGlideKey);
  isStillScrolling_ = false;
}

void MyScrollView::deaccelerateScrolling(float) {
  // Steps per call, not per second: a speed of 10 moves the container 16, then drops to 9.8, and
  // the glide ends after 60 steps, once it is at most 3.
  placeContainer(getContentOffset() + speed_ * kGlideStep);
  speed_ = speed_ * kGlideDecay;
  if (std::fabs(speed_.y) <= kGlideStopSpeed) unscheduleScrolling();
}

bool MyScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  if (!ScrollView::onTouchBegan(touch, event)) return false;
  unscheduleScrolling();
  // Otherwise the caught glide's speed would outlive it.
  speed_ = {0, 0};
  return true;
}

void MyScrollView::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!isDragging()) return;
  const engine::AffineTransform toNode = worldToNodeTransform();
  engine::Vec2 delta = toNode.apply(touch->getLocation()) - toNode.apply(touch->getPreviousLocation());
  if (!isTouchMoved()) {
    engine::Vec2 fromStart = toNode.apply(touch->getLocation()) - toNode.apply(touch->getStartLocation());
    if (fromStart.length() < kDragThreshold) return;
    setTouchMoved(true);
    // The first step covers the whole way from the start, so the distance spent reaching the
    // threshold is not lost.
    delta = fromStart;
  }
  if (getDirection() == Direction::Horizontal) delta.y = 0;
  if (getDirection() == Direction::Vertical) delta.x = 0;
  const engine::Vec2 offset = getContentOffset();
  engine::Vec2 next = offset + delta;
  const engine::Vec2 inside = clampOffset(next);
  // A step that would end outside the bounds is cut to 0.35 of its length, so a drag of 20 moves
  // 7.
  if (inside.x != next.x) next.x = offset.x + delta.x * kEdgeResistance;
  if (inside.y != next.y) next.y = offset.y + delta.y * kEdgeResistance;
  speed_ = next - offset;
  placeContainer(next);
}

void MyScrollView::onTouchEnded(engine::Touch*, engine::Event*) {
  if (!isDragging()) return;
  setDragging(false);
  if (!isTouchMoved() || std::fabs(speed_.y) <= kGlideStopSpeed) return;
  isStillScrolling_ = true;
  schedule([this](float dt) { deaccelerateScrolling(dt); }, kGlideKey);
}
