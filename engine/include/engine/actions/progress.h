#pragma once
// Timed actions on a percentage (0..100). They drive any target that
// implements HasPercentage and leave every other target untouched.

#include "engine/action.h"

namespace engine {

class HasPercentage;

class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

  ProgressFromTo* clone() const override;
  ProgressFromTo* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 protected:
  ProgressFromTo(float from, float to) : from_(from), to_(to) {}
  // The target as a percentage holder, or null.
  HasPercentage* holder_ = nullptr;
  float from_, to_;
};

// Goes from the target's percentage at the start to `toPercentage`.
class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(float duration, float toPercentage);

  ProgressTo* clone() const override;
  ProgressTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;

 private:
  ProgressTo(float to) : ProgressFromTo(0, to) {}
};

}  // namespace engine
