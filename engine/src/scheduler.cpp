/*
 * Drives per-frame call-backs and interval timers for targets identified by address. update()
 * walks the update entries in priority order and then the timers, skipping removed entries and
 * paused targets. While it runs, removal just sets a flag and new entries wait in pending lists;
 * compact() then erases the flagged ones and merges the pending ones. Outside update(), scheduling
 * and unscheduling compact at once. A separate queue under its own mutex holds functions for
 * runFunctionsOfMainThread().
 */
#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() = default;

// Searches the pending list too, so an entry added during update() can be replaced or unscheduled
// before it is merged. The list keeps ownership of the returned entry.
Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& entry : *list)
      if (!entry->removed && entry->target == target) return entry.get();
  return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
  for (auto* list : {&timers_, &pendingTimers_})
    for (auto& timer : *list)
      if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
  return nullptr;
}

// Keeps updates_ sorted by priority, lowest first, then by scheduling order. With priorities 0, 0,
// 5 in the list, a new 0 goes third, behind its equals and ahead of the 5.
void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
  auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](auto& a, auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, SchedulerCallback callback) {
  if (!target || !callback) return;
  // The pause belongs to the target, so it holds back its timers as well. Passing false does not
  // lift an earlier pause.
  if (paused) paused_.insert(target);
  // Replacing: the old entry may be running right now, so it is only marked.
  if (UpdateEntry* old = findUpdate(target)) old->removed = true;
  auto entry =
      std::make_unique<UpdateEntry>(UpdateEntry{target, priority, nextOrder_++, std::move(callback)});
  if (updating_)
    pendingUpdates_.push_back(std::move(entry));
  else {
    compact();
    insertUpdate(std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(const void* target) {
  if (UpdateEntry* entry = findUpdate(target)) entry->removed = true;
  if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(SchedulerCallback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!target || !callback) return;
  if (paused) paused_.insert(target);
  if (Timer* old = findTimer(key, target)) old->removed = true;
  auto timer = std::make_unique<Timer>(
      Timer{target, key, std::move(callback), std::max(0.0f, interval), std::max(0.0f, delay), repeat});
  timer->useDelay = timer->delay > 0;
  if (updating_)
    pendingTimers_.push_back(std::move(timer));
  else {
    compact();
    timers_.push_back(std::move(timer));
  }
}

void Scheduler::schedule(SchedulerCallback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  if (Timer* timer = findTimer(key, target)) timer->removed = true;
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return findTimer(key, target) != nullptr;
}

// Flags entries first because a call-back inside update() may call this while the loops still
// index the lists. The target's pause is forgotten too, unlike in unschedule().
void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& entry : *list)
      if (entry->target == target) entry->removed = true;
  for (auto* list : {&timers_, &pendingTimers_})
    for (auto& timer : *list)
      if (timer->target == target) timer->removed = true;
  paused_.erase(target);
  if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& entry : *list) entry->removed = true;
  for (auto* list : {&timers_, &pendingTimers_})
    for (auto& timer : *list) timer->removed = true;
  paused_.clear();
  if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
  if (target) paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) != 0; }

// Returns just the targets that were not paused before, so resumeTargets() with this list leaves
// earlier pauses in force. insert().second also drops repeats when a target has several timers.
std::vector<const void*> Scheduler::pauseAllTargets() {
  std::vector<const void*> paused;
  auto pause = [&](const void* target) {
    if (paused_.insert(target).second) paused.push_back(target);
  };
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& entry : *list)
      if (!entry->removed) pause(entry->target);
  for (auto* list : {&timers_, &pendingTimers_})
    for (auto& timer : *list)
      if (!timer->removed) pause(timer->target);
  return paused;
}

void Scheduler::resumeTargets(const std::vector<const void*>& targets) {
  for (const void* target : targets) paused_.erase(target);
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(queueMutex_);
  mainThreadQueue_.push_back(std::move(fn));
}

void Scheduler::runFunctionsOfMainThread() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Swapping the batch out lets the functions run without the lock, so they can queue more work
    // without deadlock; that work waits for the next run.
    batch.swap(mainThreadQueue_);
  }
  for (auto& fn : batch) fn();
}

void Scheduler::clearMainThreadQueue() {
  std::lock_guard<std::mutex> lock(queueMutex_);
  mainThreadQueue_.clear();
}

void Scheduler::runTimer(Timer& timer, float dt) {
  timer.elapsed += dt;
  double due = timer.useDelay ? timer.delay : timer.interval;
  if (timer.elapsed < due - kTimeTolerance) return;
  float sinceLast = static_cast<float>(timer.elapsed);
  if (timer.useDelay) {
    // Keep what ran past the delay so the first interval is measured from it.
    timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
    timer.useDelay = false;
  } else {
    timer.elapsed = 0;
  }
  ++timer.timesRun;
  // repeat counts the calls after the first, so 2 gives three calls. Setting the flag before the
  // last call means isScheduled() already answers false inside it.
  if (timer.repeat != kRepeatForever && timer.timesRun > timer.repeat) timer.removed = true;
  timer.callback(sinceLast);
}

void Scheduler::update(float dt) {
  dt = std::max(0.0f, dt) * timeScale_;
  updating_ = true;
  // Entries appended meanwhile go to the pending lists, so these sizes are
  // stable and the vectors are never reallocated under a running call-back.
  for (std::size_t i = 0; i < updates_.size(); ++i) {
    // Both conditions are tested right before the call, since an earlier call-back in this pass
    // may have changed them.
    UpdateEntry& entry = *updates_[i];
    if (!entry.removed && !paused_.count(entry.target)) entry.callback(dt);
  }
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& timer = *timers_[i];
    if (!timer.removed && !paused_.count(timer.target)) runTimer(timer, dt);
  }
  updating_ = false;
  compact();
}

// Callers hold off while updating_ is set: erasing would shift the loop's indices and could
// destroy the call-back that is running.
void Scheduler::compact() {
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](auto& e) { return e->removed; }),
                 updates_.end());
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->removed; }),
                timers_.end());
  for (auto& entry : pendingUpdates_)
    if (!entry->removed) insertUpdate(std::move(entry));
  pendingUpdates_.clear();
  for (auto& timer : pendingTimers_)
    if (!timer->removed) timers_.push_back(std::move(timer));
  pendingTimers_.clear();
}

}  // namespace engine
