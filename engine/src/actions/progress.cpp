/*
 * Drives the percentage of a node that implements HasPercentage from one value to another.
 * startWithTarget looks up that interface once and keeps it in holder_, update writes through it,
 * and stop clears it.
 */
#include "engine/actions/progress.h"

#include "actions/action_support.h"
#include "engine/has_percentage.h"
#include "engine/node.h"

namespace engine {

using detail::autoreleased;

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  auto* action = new ProgressFromTo(fromPercentage, toPercentage);
  action->initWithDuration(duration);
  return autoreleased(action);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(getDuration(), from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), to_, from_); }

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Null for a node without the interface, in which case update does nothing.
  holder_ = dynamic_cast<HasPercentage*>(target);
}

void ProgressFromTo::update(float t) {
  if (holder_) holder_->setPercentage(detail::blend(from_, to_, t));
}

void ProgressFromTo::stop() {
  // holder_ points into the target without owning it, so it is dropped along with the target.
  holder_ = nullptr;
  ActionInterval::stop();
}

ProgressTo* ProgressTo::create(float duration, float toPercentage) {
  auto* action = new ProgressTo(toPercentage);
  action->initWithDuration(duration);
  return autoreleased(action);
}

ProgressTo* ProgressTo::clone() const { return create(getDuration(), to_); }

// The base call fills holder_, which is then asked for the starting value. from_ is therefore
// replaced on every start with a suitable node, and clone passes on just the end value.
void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  if (holder_) from_ = holder_->getPercentage();
}

}  // namespace engine
