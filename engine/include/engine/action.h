#pragma once
// Base classes of everything a node can run through Node::runAction.
//
// ActionInterval is the base for custom timed actions: derive, set the
// duration through initWithDuration, override startWithTarget (call the base,
// then capture the start state) and update(t), where t runs from 0 to 1 and
// its last value is exactly 1. clone() and reverse() return new autoreleased
// actions.
//
//   class CountTo : public ActionInterval {
//     void update(float t) override { label()->show(from_ + (to_ - from_) * t); }
//   };

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Binds the action to `target` and resets its progress.
  virtual void startWithTarget(Node* target);
  // Called when the action is done or stopped; forgets the target.
  virtual void stop();
  // Advances by `dt` seconds; the action manager calls it once per frame.
  virtual void step(float dt) = 0;
  // Sets the progress, t in [0, 1].
  virtual void update(float t) = 0;
  virtual bool isDone() const = 0;
  virtual Action* clone() const = 0;
  virtual Action* reverse() const = 0;

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  // The node the action was started on; wrappers pass it to their inner actions.
  Node* getOriginalTarget() const { return originalTarget_; }
  void setOriginalTarget(Node* target) { originalTarget_ = target; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;

 private:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }

 protected:
  FiniteTimeAction() = default;

 private:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  // Frames at 1/60 s add up with rounding error; an action this close to its
  // duration counts as finished so that 30 frames make exactly 0.5 s.
  static constexpr float kTimeTolerance = 1e-4f;

  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  // Adds dt to the elapsed time and calls update(elapsed / duration), clamped
  // to [0, 1]; exactly 1 once the duration is reached.
  void step(float dt) override;
  bool isDone() const override;
  float getElapsed() const { return static_cast<float>(elapsed_); }

 protected:
  ActionInterval() = default;

 private:
  double elapsed_ = 0;
  bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  // Performs the action (update(1)) on its first step.
  void step(float dt) override;
  bool isDone() const override { return done_; }

 protected:
  ActionInstant() = default;

 private:
  bool done_ = false;
};

}  // namespace engine
