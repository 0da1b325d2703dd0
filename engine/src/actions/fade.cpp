/*
 * Animates a node's opacity and visibility over time. Both kinds of action read the node's current
 * state in startWithTarget and work from it in update, so start must come first. FadeIn and
 * FadeOut are each other's reverse, while Blink flips visibility and puts back what it found.
 */
#include "engine/actions/fade.h"

#include <algorithm>
#include <cmath>

#include "actions/action_support.h"
#include "engine/node.h"

namespace engine {

using detail::autoreleased;

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* action = new FadeTo(opacity);
  action->initWithDuration(duration);
  return autoreleased(action);
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

// An overshooting ease can push the blend outside 0 to 255, and converting such a float to uint8_t
// is undefined, hence the clamp before the cast. The cast drops the fraction.
void FadeTo::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  float value = detail::blend(static_cast<float>(start_), static_cast<float>(end_), t);
  target->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  action->initWithDuration(duration);
  return autoreleased(action);
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut();
  action->initWithDuration(duration);
  return autoreleased(action);
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

Blink* Blink::create(float duration, int times) {
  // A negative count becomes 0, which update treats as no blinking.
  auto* action = new Blink(std::max(times, 0));
  action->initWithDuration(duration);
  return autoreleased(action);
}

Blink* Blink::clone() const { return create(getDuration(), times_); }
Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

// Both ends show the original visibility. Testing times_ here also keeps the division below away
// from zero.
void Blink::update(float t) {
  Node* target = getTarget();
  if (!target) return;
  if (t >= 1.0f || t <= 0.0f || times_ == 0) {
    target->setVisible(originalVisible_);
    return;
  }
  // Each blink is one slice: the first half shows the opposite of the
  // original visibility, the second half the original.
  float slice = 1.0f / static_cast<float>(times_);
  // With two blinks a slice is 0.5: t = 0.1 falls in a first half and shows the opposite, t = 0.3
  // in a second half and shows the original.
  bool secondHalf = std::fmod(t, slice) > slice / 2;
  target->setVisible(secondHalf ? originalVisible_ : !originalVisible_);
}

// Stopping partway could otherwise leave the node in the flipped state. The target is read before
// the base class stops.
void Blink::stop() {
  if (Node* target = getTarget()) target->setVisible(originalVisible_);
  ActionInterval::stop();
}

}  // namespace engine
