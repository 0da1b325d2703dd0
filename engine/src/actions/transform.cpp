/*
 * Animates a node's scale and rotation. Starting values are read in startWithTarget, and update
 * computes each result from them instead of adding to the node's current value, so rounding
 * doesn't build up. ScaleBy turns its factors into end values at start and leaves the
 * interpolation to ScaleTo.
 */
#include "engine/actions/transform.h"

#include <cmath>

#include "actions/action_support.h"
#include "engine/node.h"

namespace engine {

using detail::autoreleased;
using detail::blend;

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo(scaleX, scaleY);
  action->initWithDuration(duration);
  return autoreleased(action);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  target->setScaleX(blend(startX_, endX_, t));
  target->setScaleY(blend(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
  auto* action = new ScaleBy(factorX, factorY);
  action->initWithDuration(duration);
  return autoreleased(action);
}

ScaleBy* ScaleBy::clone() const { return create(getDuration(), factorX_, factorY_); }

// A zero factor has no inverse, so the result is null and callers must check for it. Otherwise
// factor 2 reverses to 0.5.
ScaleBy* ScaleBy::reverse() const {
  if (factorX_ == 0 || factorY_ == 0) return nullptr;
  return create(getDuration(), 1.0f / factorX_, 1.0f / factorY_);
}

// The end values depend on start_ values set by the base call, so the order matters. Running the
// action again multiplies again: factor 2 takes scale 1 to 2, then 2 to 4.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * factorX_;
  endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float angle) {
  auto* action = new RotateTo(angle);
  action->initWithDuration(duration);
  return autoreleased(action);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), end_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // Picks the shorter way round: from 350 to 10 the difference is -340, which becomes a turn of
  // +20.
  turn_ = std::remainder(end_ - start_, 360.0f);  // in [-180, 180]
}

// In the turn from 350 to 10, start_ + turn_ would end at 370, so t = 1 writes 10 instead.
void RotateTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  // At the end the node reads the requested angle itself, not an equivalent
  // one a whole turn away.
  target->setRotation(t == 1.0f ? end_ : start_ + turn_ * t);
}

RotateBy* RotateBy::create(float duration, float angle) {
  auto* action = new RotateBy(angle);
  action->initWithDuration(duration);
  return autoreleased(action);
}

// The angle isn't reduced, so 720 makes two full turns, unlike RotateTo.
RotateBy* RotateBy::clone() const { return create(getDuration(), angle_); }
RotateBy* RotateBy::reverse() const { return create(getDuration(), -angle_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

// Writes an absolute angle, so rotation applied by others during the run is overwritten.
void RotateBy::update(float t) {
  if (Node* target = getTarget()) target->setRotation(start_ + angle_ * t);
}

}  // namespace engine
