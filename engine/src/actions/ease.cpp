/*
 * Wraps an interval action and bends the time it is fed: update passes t through the subclass's
 * ease() and hands the result to inner_. The wrapper starts, updates and stops inner_ itself, on
 * the same target and for the same duration. Factories return null for a null action and replace
 * an unusable rate or period with a default. Clone and reverse build a new wrapper around a cloned
 * or reversed inner action, so the two wrappers don't share one running action.
 */
#include "engine/actions/ease.h"

#include <cmath>

#include "actions/action_support.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * kPi;
// Sets how far the back curves swing past their range: with this value EaseBackIn dips to about
// -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;

// NaN also fails the comparison and gives the fallback, so the later divisions by rate or period
// never see zero, a negative number or NaN.
float positiveOr(float value, float fallback) { return value > 0 ? value : fallback; }

// A sine wave whose amplitude doubles with each tenth of t. The quarter-period shift puts the sine
// at -1 when t reaches 1, so the negated product ends at 1. The ends are returned as they are
// because the formula isn't zero at t = 0: with period 0.3 it gives about -0.0005.
float elasticIn(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t;
  float shift = period / 4;
  t -= 1;
  return -std::pow(2.0f, 10 * t) * std::sin((t - shift) * kTwoPi / period);
}

// The mirror of elasticIn: it equals 1 - elasticIn(1 - t, period), so it overshoots early and
// settles on 1.
float elasticOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t;
  float shift = period / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - shift) * kTwoPi / period) + 1;
}

}  // namespace

ActionEase::ActionEase(ActionInterval* inner) : inner_(inner) {}
ActionEase::~ActionEase() = default;

// Shared last step of the factories. It needs inner_ already set, because the duration is read
// from it.
template <class E>
E* ActionEase::finish(E* ease) {
  ease->initWithDuration(ease->inner_->getDuration());
  return detail::autoreleased(ease);
}

// inner_ captures its own starting state here, so this must run before the first update.
void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

// Stops in the reverse order of startWithTarget. inner_ has to be told, since an action such as
// Blink restores its target's state in stop.
void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// The elastic and back curves return values below 0 or above 1, so an inner action must cope with
// t outside that range.
void ActionEase::update(float t) { inner_->update(ease(t)); }

// --- rate curves ---

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  // A rate that isn't positive becomes 1, which makes the curve a straight line.
  return action ? finish(new EaseIn(action, positiveOr(rate, 1))) : nullptr;
}
EaseIn* EaseIn::clone() const { return create(detail::cloneAs<ActionInterval>(inner_), rate_); }
// The reversed ease takes the reciprocal rate: 2 becomes 0.5, and reversing again leads back to 2.
EaseIn* EaseIn::reverse() const { return create(detail::reverseAs<ActionInterval>(inner_), 1 / rate_); }
// With rate 2, t = 0.5 gives 0.25: a slow start and a fast finish.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  return action ? finish(new EaseOut(action, positiveOr(rate, 1))) : nullptr;
}
EaseOut* EaseOut::clone() const { return create(detail::cloneAs<ActionInterval>(inner_), rate_); }
EaseOut* EaseOut::reverse() const { return create(detail::reverseAs<ActionInterval>(inner_), 1 / rate_); }
// The inverse function of EaseIn's curve: with rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  return action ? finish(new EaseInOut(action, positiveOr(rate, 1))) : nullptr;
}
EaseInOut* EaseInOut::clone() const { return create(detail::cloneAs<ActionInterval>(inner_), rate_); }
// The rate stays the same because the curve is symmetric about its midpoint, so it looks the same
// played backwards.
EaseInOut* EaseInOut::reverse() const { return create(detail::reverseAs<ActionInterval>(inner_), rate_); }
float EaseInOut::ease(float t) const {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate_);
  return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

// --- elastic curves ---

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
  return action ? finish(new EaseElasticIn(action, positiveOr(period, 0.3f))) : nullptr;
}
EaseElasticIn* EaseElasticIn::clone() const {
  return create(detail::cloneAs<ActionInterval>(inner_), period_);
}
// Played backwards, an ease-in becomes an ease-out, so the reverse is the mirrored class with the
// same period.
ActionEase* EaseElasticIn::reverse() const {
  return EaseElasticOut::create(detail::reverseAs<ActionInterval>(inner_), period_);
}
float EaseElasticIn::ease(float t) const { return elasticIn(t, period_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
  return action ? finish(new EaseElasticOut(action, positiveOr(period, 0.3f))) : nullptr;
}
EaseElasticOut* EaseElasticOut::clone() const {
  return create(detail::cloneAs<ActionInterval>(inner_), period_);
}
ActionEase* EaseElasticOut::reverse() const {
  return EaseElasticIn::create(detail::reverseAs<ActionInterval>(inner_), period_);
}
float EaseElasticOut::ease(float t) const { return elasticOut(t, period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
  return action ? finish(new EaseElasticInOut(action, positiveOr(period, 0.3f))) : nullptr;
}
EaseElasticInOut* EaseElasticInOut::clone() const {
  return create(detail::cloneAs<ActionInterval>(inner_), period_);
}
EaseElasticInOut* EaseElasticInOut::reverse() const {
  return create(detail::reverseAs<ActionInterval>(inner_), period_);
}
// The halves meet at t = 0.5, where elasticOut(0) is 0 and the result is exactly 0.5.
float EaseElasticInOut::ease(float t) const {
  if (t <= 0.0f || t >= 1.0f) return t;
  // Each half is an elastic curve squeezed into half the time.
  if (t < 0.5f) return 0.5f * elasticIn(2 * t, period_);
  return 0.5f + 0.5f * elasticOut(2 * t - 1, period_);
}

// --- sine and back curves ---

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  return action ? finish(new EaseSineIn(action)) : nullptr;
}
EaseSineIn* EaseSineIn::clone() const { return create(detail::cloneAs<ActionInterval>(inner_)); }
ActionEase* EaseSineIn::reverse() const {
  return EaseSineOut::create(detail::reverseAs<ActionInterval>(inner_));
}
// The end is pinned to exactly 1 because JumpTo, BezierTo and RotateTo compare t with 1.0f to land
// on their exact end value.
float EaseSineIn::ease(float t) const { return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  return action ? finish(new EaseSineOut(action)) : nullptr;
}
EaseSineOut* EaseSineOut::clone() const { return create(detail::cloneAs<ActionInterval>(inner_)); }
ActionEase* EaseSineOut::reverse() const {
  return EaseSineIn::create(detail::reverseAs<ActionInterval>(inner_));
}
float EaseSineOut::ease(float t) const { return t >= 1.0f ? 1.0f : std::sin(t * kPi / 2); }

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
  return action ? finish(new EaseBackIn(action)) : nullptr;
}
EaseBackIn* EaseBackIn::clone() const { return create(detail::cloneAs<ActionInterval>(inner_)); }
ActionEase* EaseBackIn::reverse() const {
  return EaseBackOut::create(detail::reverseAs<ActionInterval>(inner_));
}
// Negative at first, so the inner action backs up before it moves forward: t = 0.5 gives 0.25 *
// (1.35079 - 1.70158), about -0.088.
float EaseBackIn::ease(float t) const {
  if (t >= 1.0f) return 1.0f;
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
  return action ? finish(new EaseBackOut(action)) : nullptr;
}
EaseBackOut* EaseBackOut::clone() const { return create(detail::cloneAs<ActionInterval>(inner_)); }
ActionEase* EaseBackOut::reverse() const {
  return EaseBackIn::create(detail::reverseAs<ActionInterval>(inner_));
}
// EaseBackIn mirrored through the midpoint: t = 0.5 gives about 1.088, past the end, before it
// comes back to 1.
float EaseBackOut::ease(float t) const {
  if (t >= 1.0f) return 1.0f;
  t -= 1;
  return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

}  // namespace engine
