/*
 * Actions built from other actions: one after another, side by side, or repeated, plus a plain
 * delay. A composite holds references to its pieces, works out its duration from theirs, and turns
 * its own progress into progress for each piece. A piece is started, updated up to exactly 1 and
 * then stopped. Starting or updating a piece can run code that stops the composite itself, so
 * running() is checked again after such calls before anything else is touched.
 */
#include "engine/actions/compose.h"

#include <algorithm>
#include <cmath>

#include "actions/action_support.h"

namespace engine {

using detail::autoreleased;
using detail::cloneAs;
using detail::reverseAs;

namespace {

std::vector<FiniteTimeAction*> withoutNulls(std::vector<FiniteTimeAction*> pieces) {
  std::erase(pieces, nullptr);
  return pieces;
}

// Clones (or reverses) every piece; empty when one of them gives null.
std::vector<FiniteTimeAction*> mapPieces(const std::vector<RefPtr<FiniteTimeAction>>& pieces,
                                         FiniteTimeAction* (*make)(const Action*)) {
  std::vector<FiniteTimeAction*> out;
  out.reserve(pieces.size());
  for (FiniteTimeAction* piece : pieces) {
    FiniteTimeAction* made = make(piece);
    if (!made) return {};
    out.push_back(made);
  }
  return out;
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
  auto* action = new DelayTime();
  action->initWithDuration(duration);
  return autoreleased(action);
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }
// Waiting is the same in both directions.
DelayTime* DelayTime::reverse() const { return create(getDuration()); }

CompositeAction::CompositeAction(const std::vector<FiniteTimeAction*>& pieces)
    : pieces_(pieces.begin(), pieces.end()) {}

CompositeAction::~CompositeAction() = default;

// Subclasses call this before they start a piece, so a piece that stops the composite from its own
// start is not overruled by running_ being set afterwards.
void CompositeAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  running_ = true;
}

// Subclasses call this last: Repeat and RepeatForever read running() first, so a second stop does
// not reach the inner action.
void CompositeAction::stop() {
  running_ = false;
  ActionInterval::stop();
}

// --- Sequence ---

Sequence* Sequence::create(std::vector<FiniteTimeAction*> pieces) {
  auto* action = new Sequence(withoutNulls(std::move(pieces)));
  float total = 0;
  for (FiniteTimeAction* piece : action->pieces_) {
    // Pieces of 1, 0.5 and 2 seconds begin at 0, 1 and 1.5, for a total of 3.5.
    action->begins_.push_back(total);
    total += std::max(piece->getDuration(), 0.0f);
  }
  action->initWithDuration(total);
  return autoreleased(action);
}

Sequence* Sequence::clone() const { return create(mapPieces(pieces_, cloneAs<FiniteTimeAction>)); }

Sequence* Sequence::reverse() const {
  auto reversed = mapPieces(pieces_, reverseAs<FiniteTimeAction>);
  // A shorter list means some piece has no reverse, so the whole sequence has none.
  if (reversed.size() != pieces_.size()) return nullptr;
  std::reverse(reversed.begin(), reversed.end());
  return create(std::move(reversed));
}

void Sequence::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  if (current_ < pieces_.size() && currentStarted_) {
    // Cleared before the call, so that a stop arriving from inside the piece's own stop does not
    // stop it twice.
    currentStarted_ = false;
    pieces_[current_]->stop();
  }
  CompositeAction::stop();
}

// One call may pass through several pieces after a long frame, and none is skipped. With pieces of
// 1, 0.5 and 2 seconds, t = 0.4 is 1.4 seconds: the first gets its final 1 and stops, the second
// starts and gets (1.4 - 1) / 0.5 = 0.8.
void Sequence::update(float t) {
  const float now = t * getDuration();
  while (running() && current_ < pieces_.size()) {
    FiniteTimeAction* piece = pieces_[current_];
    if (!currentStarted_) {
      currentStarted_ = true;
      piece->startWithTarget(getTarget());
      if (!running()) return;
    }
    const float begin = begins_[current_], length = piece->getDuration();
    // At t = 1 every remaining piece is finished whatever the rounding of the times says. A piece
    // of no length goes straight to its final update, which also avoids dividing by zero.
    if (length > 0 && t < 1.0f && now < begin + length - kTimeTolerance) {
      piece->update(std::clamp((now - begin) / length, 0.0f, 1.0f));
      return;
    }
    // The piece is over: its last update is exactly 1, then the next starts.
    piece->update(1.0f);
    // If the final update stopped the sequence, stop has already stopped this piece.
    if (!running()) return;
    currentStarted_ = false;
    piece->stop();
    ++current_;
  }
}

// --- Spawn ---

Spawn* Spawn::create(std::vector<FiniteTimeAction*> pieces) {
  auto* action = new Spawn(withoutNulls(std::move(pieces)));
  float longest = 0;
  for (FiniteTimeAction* piece : action->pieces_) longest = std::max(longest, piece->getDuration());
  action->initWithDuration(longest);
  return autoreleased(action);
}

Spawn* Spawn::clone() const { return create(mapPieces(pieces_, cloneAs<FiniteTimeAction>)); }

Spawn* Spawn::reverse() const {
  auto reversed = mapPieces(pieces_, reverseAs<FiniteTimeAction>);
  if (reversed.size() != pieces_.size()) return nullptr;
  // The order stays as it was, since the pieces all start together.
  return create(std::move(reversed));
}

void Spawn::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  finished_.assign(pieces_.size(), false);
  for (FiniteTimeAction* piece : pieces_) {
    piece->startWithTarget(target);
    if (!running()) return;
  }
}

void Spawn::stop() {
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    // The size test covers a spawn that was never started, whose finished_ is still empty.
    if (i < finished_.size() && !finished_[i]) {
      finished_[i] = true;
      pieces_[i]->stop();
    }
  }
  CompositeAction::stop();
}

// A piece shorter than the longest ends early and is then left alone. With pieces of 1 and 2
// seconds, t = 0.75 is 1.5 seconds: the first gets 1 and stops, the second gets 0.75.
void Spawn::update(float t) {
  const float now = t * getDuration();
  for (std::size_t i = 0; i < pieces_.size() && running(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* piece = pieces_[i];
    const float length = piece->getDuration();
    if (length > 0 && t < 1.0f && now < length - kTimeTolerance) {
      piece->update(std::clamp(now / length, 0.0f, 1.0f));
      continue;
    }
    piece->update(1.0f);
    if (!running()) return;
    finished_[i] = true;
    piece->stop();
  }
}

// --- Repeat ---

Repeat::Repeat(FiniteTimeAction* action, int times) : CompositeAction({action}), times_(std::max(times, 0)) {}

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
  if (!action) return nullptr;
  auto* repeat = new Repeat(action, times);
  // Uses the clamped times_, so a negative count gives a duration of 0 and no runs.
  repeat->initWithDuration(std::max(action->getDuration(), 0.0f) * static_cast<float>(repeat->times_));
  return autoreleased(repeat);
}

Repeat* Repeat::clone() const { return create(cloneAs<FiniteTimeAction>(pieces_.front()), times_); }

Repeat* Repeat::reverse() const { return create(reverseAs<FiniteTimeAction>(pieces_.front()), times_); }

void Repeat::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) pieces_.front()->startWithTarget(target);
}

void Repeat::stop() {
  if (running() && completed_ < times_) {
    // Counting all runs as done first makes a nested stop skip the inner action and ends the loop
    // in update.
    completed_ = times_;
    pieces_.front()->stop();
  }
  CompositeAction::stop();
}

// Finishes each run that the time has passed, then updates the current one. For 3 runs of 2
// seconds, t = 0.75 is 4.5 seconds: two runs complete and the third gets (4.5 - 4) / 2 = 0.25.
void Repeat::update(float t) {
  FiniteTimeAction* inner = pieces_.front();
  const float now = t * getDuration(), length = inner->getDuration();
  auto runIsOver = [&] {
    // A length of 0 counts as over, so all runs finish in the loop and the division below is not
    // reached.
    return t >= 1.0f || length <= 0 || now >= static_cast<float>(completed_ + 1) * length - kTimeTolerance;
  };
  while (running() && completed_ < times_ && runIsOver()) {
    inner->update(1.0f);
    if (!running()) return;
    ++completed_;
    inner->stop();
    // Also false when the inner stop ended the whole repeat, because stop sets completed_ to
    // times_.
    if (completed_ < times_) {
      inner->startWithTarget(getTarget());
      if (!running()) return;
    }
  }
  if (running() && completed_ < times_)
    inner->update(std::clamp((now - static_cast<float>(completed_) * length) / length, 0.0f, 1.0f));
}

// --- RepeatForever ---

RepeatForever::RepeatForever(ActionInterval* action) : CompositeAction({action}) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return nullptr;
  auto* repeat = new RepeatForever(action);
  repeat->initWithDuration(action->getDuration());
  return autoreleased(repeat);
}

RepeatForever* RepeatForever::clone() const { return create(cloneAs<ActionInterval>(inner())); }

RepeatForever* RepeatForever::reverse() const { return create(reverseAs<ActionInterval>(inner())); }

void RepeatForever::startWithTarget(Node* target) {
  CompositeAction::startWithTarget(target);
  inner()->startWithTarget(target);
}

void RepeatForever::stop() {
  if (running()) inner()->stop();
  CompositeAction::stop();
}

void RepeatForever::update(float t) { inner()->update(t); }

// Passes the raw frame time on, so the inner action keeps its own clock, and carries the overshoot
// into the next run to hold the rhythm. A 1 second run at 0.9 given 0.3 ends at 1.2, and the new
// run begins with 0.2.
void RepeatForever::step(float dt) {
  ActionInterval* run = inner();
  run->step(dt);
  while (running() && run->isDone()) {
    // Taken before the restart, which sets the elapsed time back to 0.
    float leftover = run->getElapsed() - run->getDuration();
    run->stop();
    if (!running()) return;
    run->startWithTarget(getTarget());
    const float length = run->getDuration();
    // An action of no length restarts once per step here instead of looping without end.
    if (length <= 0 || leftover <= 0 || !running()) return;
    // Whole runs missed in a long frame are dropped, not played: 1.3 left over from a 0.5 second
    // run becomes 0.3.
    if (leftover >= length) leftover = std::fmod(leftover, length);
    run->step(leftover);
  }
}

}  // namespace engine
