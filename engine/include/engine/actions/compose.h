#pragma once
// Actions made of other actions: a pause, pieces one after another, pieces
// side by side, and repetition. Composites retain their pieces. Null pieces
// are skipped, so a trailing null in a list is harmless.
//
// A piece's call-back may stop every action of the node or remove the node
// with clean-up: the action manager keeps both alive until its step ends.
// Once a composite itself is stopped (stop(), also from inside one of its
// pieces) it drives no further piece.

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/action.h"
#include "engine/ref_ptr.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);

  DelayTime* clone() const override;
  DelayTime* reverse() const override;
  void update(float) override {}
};

// Shared ownership and stop tracking of the pieces of a composite.
class CompositeAction : public ActionInterval {
 public:
  ~CompositeAction() override;
  void startWithTarget(Node* target) override;
  void stop() override;

 protected:
  explicit CompositeAction(const std::vector<FiniteTimeAction*>& pieces);
  // False once the composite was stopped, possibly from inside a piece.
  bool running() const { return running_; }

  std::vector<RefPtr<FiniteTimeAction>> pieces_;

 private:
  bool running_ = false;
};

// Runs its pieces one after another; a piece starts when it is reached, so
// relative pieces start from where the previous ones left the node. Progress
// that runs backwards (an overshooting ease) never re-enters a finished piece.
class Sequence : public CompositeAction {
 public:
  static Sequence* create(std::vector<FiniteTimeAction*> pieces);
  static Sequence* create(std::initializer_list<FiniteTimeAction*> pieces) {
    return create(std::vector<FiniteTimeAction*>(pieces));
  }
  template <class... More>
  static Sequence* create(FiniteTimeAction* first, More... more) {
    static_assert((std::is_convertible_v<More, FiniteTimeAction*> && ...), "every piece is an action");
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
  }

  Sequence* clone() const override;
  // The reversed pieces in reverse order; null if a piece has no reverse.
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  using CompositeAction::CompositeAction;
  std::size_t current_ = 0;  // index of the piece running now; size() when all are done
  bool currentStarted_ = false;
  std::vector<float> begins_;
};

// Runs its pieces side by side; it lasts as long as the longest one and each
// piece ends at its own length.
class Spawn : public CompositeAction {
 public:
  static Spawn* create(std::vector<FiniteTimeAction*> pieces);
  static Spawn* create(std::initializer_list<FiniteTimeAction*> pieces) {
    return create(std::vector<FiniteTimeAction*>(pieces));
  }
  template <class... More>
  static Spawn* create(FiniteTimeAction* first, More... more) {
    static_assert((std::is_convertible_v<More, FiniteTimeAction*> && ...), "every piece is an action");
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(more)...});
  }

  Spawn* clone() const override;
  // Every piece reversed; null if a piece has no reverse.
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  using CompositeAction::CompositeAction;
  std::vector<bool> finished_;
};

// Runs one action `times` times back to back; each run starts afresh.
class Repeat : public CompositeAction {
 public:
  // Null when `action` is null.
  static Repeat* create(FiniteTimeAction* action, int times);

  Repeat* clone() const override;
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Repeat(FiniteTimeAction* action, int times);
  int times_;
  int completed_ = 0;
};

// Runs one timed action again and again. Time left over when a run ends
// counts towards the next run; a frame longer than a whole run skips the
// runs that would fit in it entirely. A run of zero length runs once per frame.
// Placed inside another composite, which can only give it a finite time, it
// plays a single run.
class RepeatForever : public CompositeAction {
 public:
  // Null when `action` is null.
  static RepeatForever* create(ActionInterval* action);

  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void update(float t) override;

 private:
  explicit RepeatForever(ActionInterval* action);
  ActionInterval* inner() const { return static_cast<ActionInterval*>(pieces_.front().get()); }
};

}  // namespace engine
