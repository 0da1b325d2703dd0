/*
 * Moves nodes along straight lines, jumps and cubic Bezier curves. MoveBy, JumpBy and BezierBy
 * compute an offset from the start and pass it to placeStacked, which lets several of them run on
 * one node and add up. MoveTo, JumpTo and BezierTo write absolute positions, so they override
 * other movement. The start position is read in startWithTarget, which has to run before update.
 */
#include "engine/actions/move.h"

#include <cmath>

#include "actions/action_support.h"
#include "engine/node.h"

namespace engine {

using detail::autoreleased;
using detail::blend;

MoveBy* MoveBy::create(float duration, Vec2 delta) {
  auto* action = new MoveBy(delta);
  action->initWithDuration(duration);
  return autoreleased(action);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }
MoveBy* MoveBy::reverse() const { return create(getDuration(), -delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // previous_ must begin equal to the node's position, or the first placeStacked call would take
  // the difference for outside movement.
  start_ = previous_ = target->getPosition();
}

// Any movement made by others since the last call is folded into start_ before the new offset is
// applied. Say start_ is (0, 0) and this action put the node at (50, 0); if something else shifts
// it to (50, 10), start_ becomes (0, 10), and an offset of (60, 0) places the node at (60, 10).
void MoveBy::placeStacked(Vec2 offset) {
  Node* target = getTarget();
  if (!target) return;
  start_ += target->getPosition() - previous_;
  previous_ = start_ + offset;
  target->setPosition(previous_);
}

void MoveBy::update(float t) { placeStacked(delta_ * t); }

MoveTo* MoveTo::create(float duration, Vec2 position) {
  auto* action = new MoveTo(position);
  action->initWithDuration(duration);
  return autoreleased(action);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (Node* target = getTarget()) target->setPosition(blend(start_, end_, t));
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  // With zero jumps the phase stays 0, so the path is a straight line.
  auto* action = new JumpBy(delta, height, jumps < 0 ? 0 : jumps);
  action->initWithDuration(duration);
  return autoreleased(action);
}

JumpBy* JumpBy::clone() const { return create(getDuration(), delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(getDuration(), -delta_, height_, jumps_); }

Vec2 JumpBy::offsetAt(float t, Vec2 travel) const {
  // Each jump is a parabola over its share of the time; the last one ends on
  // the ground because the fraction of a whole number of jumps is zero.
  float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // The factor 4 makes the peak equal height_, as phase * (1 - phase) is at most 0.25. With two
  // jumps, t = 0.25 gives phase 0.5 and the full height.
  float lift = height_ * 4.0f * phase * (1.0f - phase);
  return {travel.x * t, travel.y * t + lift};
}

void JumpBy::update(float t) { placeStacked(offsetAt(t, delta_)); }

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
  auto* action = new JumpTo(position, height, jumps < 0 ? 0 : jumps);
  action->initWithDuration(duration);
  return autoreleased(action);
}

JumpTo* JumpTo::clone() const { return create(getDuration(), end_, height_, jumps_); }

// The base call sets start_, which the travel is computed from, so it has to come first.
// Recomputing delta_ on each start lets the action run again from another place.
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - start_;
}

void JumpTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  // At t = 1 the target position is used directly, because start_ plus delta_ can miss it by
  // rounding.
  target->setPosition(t == 1.0f ? end_ : start_ + offsetAt(t, delta_));
}

// Cubic Bezier with weights that add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
// The config's points must be in the same space as from: offsets for BezierBy, positions for
// BezierTo.
Vec2 bezierPoint(Vec2 from, const BezierConfig& c, float t) {
  float u = 1.0f - t;
  float a = u * u * u, b = 3.0f * t * u * u, cc = 3.0f * t * t * u, d = t * t * t;
  return from * a + c.controlPoint1 * b + c.controlPoint2 * cc + c.endPosition * d;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  auto* action = new BezierBy(config);
  action->initWithDuration(duration);
  return autoreleased(action);
}

BezierBy* BezierBy::clone() const { return create(getDuration(), config_); }

// For an end of (10, 0) and a second control point of (7, 5), the reverse ends at (-10, 0) and its
// first control point is (-3, 5).
BezierBy* BezierBy::reverse() const {
  // The same curve walked backwards, expressed relative to its end point.
  BezierConfig back{-config_.endPosition, config_.controlPoint2 - config_.endPosition,
                    config_.controlPoint1 - config_.endPosition};
  return create(getDuration(), back);
}

// The curve starts at the origin, so the result is an offset from the start as placeStacked
// expects.
void BezierBy::update(float t) { placeStacked(bezierPoint({}, config_, t)); }

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  auto* action = new BezierTo(config);
  action->initWithDuration(duration);
  return autoreleased(action);
}

BezierTo* BezierTo::clone() const { return create(getDuration(), config_); }

void BezierTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  target->setPosition(t == 1.0f ? config_.endPosition : bezierPoint(start_, config_, t));
}

}  // namespace engine
