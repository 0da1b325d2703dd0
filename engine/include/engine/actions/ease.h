#pragma once
// Easing wrappers: each runs a timed action with its progress reshaped by a
// curve that starts at 0 and ends at exactly 1, so the wrapped action still
// lands on its end state. Elastic and back curves overshoot on the way.
// Every create returns null when the wrapped action is null.

#include "engine/action.h"
#include "engine/ref_ptr.h"

namespace engine {

// Shared part of every easing wrapper: the wrapped action and its lifetime.
class ActionEase : public ActionInterval {
 public:
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_; }

  // The curve: progress in, reshaped progress out.
  virtual float ease(float t) const = 0;

 protected:
  explicit ActionEase(ActionInterval* inner);
  // Finishes construction for a create(): takes the inner action's length.
  template <class E>
  static E* finish(E* ease);

  RefPtr<ActionInterval> inner_;
};

// Curves with a rate: t^rate at the start, at the end, or at both ends.
// A rate of zero or less means linear.
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;
  EaseIn* reverse() const override;
  float ease(float t) const override;

 private:
  EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float rate_;
};

class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;
  EaseOut* reverse() const override;
  float ease(float t) const override;

 private:
  EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float rate_;
};

class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;
  EaseInOut* reverse() const override;
  float ease(float t) const override;

 private:
  EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}
  float rate_;
};

// Elastic curves; `period` is the length of one wobble in progress units.
// A period of zero or less falls back to the default.
class EaseElasticIn : public ActionEase {
 public:
  static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
  EaseElasticIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 private:
  EaseElasticIn(ActionInterval* inner, float period) : ActionEase(inner), period_(period) {}
  float period_;
};

class EaseElasticOut : public ActionEase {
 public:
  static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 private:
  EaseElasticOut(ActionInterval* inner, float period) : ActionEase(inner), period_(period) {}
  float period_;
};

class EaseElasticInOut : public ActionEase {
 public:
  static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);
  EaseElasticInOut* clone() const override;
  EaseElasticInOut* reverse() const override;
  float ease(float t) const override;

 private:
  EaseElasticInOut(ActionInterval* inner, float period) : ActionEase(inner), period_(period) {}
  float period_;
};

class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);
  EaseSineIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 private:
  using ActionEase::ActionEase;
};

class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);
  EaseSineOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 private:
  using ActionEase::ActionEase;
};

// Pulls back a little before it goes.
class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* action);
  EaseBackIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 private:
  using ActionEase::ActionEase;
};

// Overshoots the end a little and settles back.
class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* action);
  EaseBackOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 private:
  using ActionEase::ActionEase;
};

}  // namespace engine
