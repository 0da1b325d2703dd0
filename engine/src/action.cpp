#include "engine/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
  setDuration(duration < 0 ? 0 : duration);
  elapsed_ = 0;
  firstTick_ = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  // The first step counts in full: an action started during frame N has
  // lived one frame by the time frame N+1 steps it.
  firstTick_ = false;
  elapsed_ += std::max(0.0f, dt);
  float duration = getDuration();
  float t = 1;
  if (duration > 0 && elapsed_ < duration - kTimeTolerance)
    t = std::clamp(static_cast<float>(elapsed_ / duration), 0.0f, 1.0f);
  update(t);
}

bool ActionInterval::isDone() const {
  return !firstTick_ && elapsed_ >= static_cast<double>(getDuration()) - kTimeTolerance;
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

}  // namespace engine
