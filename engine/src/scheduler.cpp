#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() = default;

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second.update;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  for (Timer* timer : it->second.timers)
    if (timer->key == key) return timer;
  return nullptr;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
  auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](auto& a, auto& b) {
    return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
  });
  updates_.insert(at, std::move(entry));
}

// Marks an entry dead. The call-back it holds may be running right now, so
// during an update it is kept until the update ends; outside one it goes at
// once, and with it whatever it captured.
void Scheduler::retire(UpdateEntry& entry) {
  entry.removed = true;
  ++retired_;
  if (!updating()) entry.callback = nullptr;
}

void Scheduler::retire(Timer& timer) {
  timer.removed = true;
  ++retired_;
  if (!updating()) timer.callback = nullptr;
}

void Scheduler::forgetTimer(Timer& timer) {
  auto it = byTarget_.find(timer.target);
  if (it == byTarget_.end()) return;
  auto& timers = it->second.timers;
  timers.erase(std::remove(timers.begin(), timers.end(), &timer), timers.end());
}

void Scheduler::forgetIfIdle(const void* target) {
  auto it = byTarget_.find(target);
  if (it != byTarget_.end() && !it->second.update && it->second.timers.empty()) byTarget_.erase(it);
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, SchedulerCallback callback) {
  if (!target || !callback) return;
  if (paused) paused_.insert(target);
  TargetWork& work = byTarget_[target];
  if (work.update) retire(*work.update);
  auto entry =
      std::make_unique<UpdateEntry>(UpdateEntry{target, priority, nextOrder_++, std::move(callback)});
  work.update = entry.get();
  if (updating())
    pendingUpdates_.push_back(std::move(entry));
  else
    insertUpdate(std::move(entry));
  compactIfWasteful();
}

void Scheduler::unscheduleUpdate(const void* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end() || !it->second.update) return;
  retire(*it->second.update);
  it->second.update = nullptr;
  forgetIfIdle(target);
  compactIfWasteful();
}

bool Scheduler::isUpdateScheduled(const void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(SchedulerCallback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  if (!target || !callback) return;
  if (paused) paused_.insert(target);
  if (Timer* old = findTimer(key, target)) {
    retire(*old);
    forgetTimer(*old);
  }
  auto timer = std::make_unique<Timer>(
      Timer{target, key, std::move(callback), std::max(0.0f, interval), std::max(0.0f, delay), repeat});
  timer->useDelay = timer->delay > 0;
  byTarget_[target].timers.push_back(timer.get());
  if (updating())
    pendingTimers_.push_back(std::move(timer));
  else
    timers_.push_back(std::move(timer));
  compactIfWasteful();
}

void Scheduler::schedule(SchedulerCallback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  Timer* timer = findTimer(key, target);
  if (!timer) return;
  retire(*timer);
  forgetTimer(*timer);
  forgetIfIdle(target);
  compactIfWasteful();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  paused_.erase(target);
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  if (it->second.update) retire(*it->second.update);
  for (Timer* timer : it->second.timers) retire(*timer);
  byTarget_.erase(it);
  compactIfWasteful();
}

void Scheduler::unscheduleAll() {
  for (auto& [target, work] : byTarget_) {
    if (work.update) retire(*work.update);
    for (Timer* timer : work.timers) retire(*timer);
  }
  byTarget_.clear();
  paused_.clear();
  if (!updating()) compact();
}

void Scheduler::pauseTarget(const void* target) {
  if (target) paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) != 0; }

std::vector<const void*> Scheduler::pauseAllTargets() {
  std::vector<const void*> paused;
  for (const auto& [target, work] : byTarget_)
    if (paused_.insert(target).second) paused.push_back(target);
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
  if (timer.repeat != kRepeatForever && timer.timesRun > timer.repeat) {
    // Gone before its last call, so that the call may schedule its key anew.
    const void* target = timer.target;
    retire(timer);
    forgetTimer(timer);
    forgetIfIdle(target);
  }
  timer.callback(sinceLast);
}

void Scheduler::update(float dt) {
  dt = std::max(0.0f, dt) * timeScale_;
  ++updateDepth_;
  // Entries appended meanwhile go to the pending lists, so these sizes are
  // stable and the vectors are never reallocated under a running call-back.
  for (std::size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry& entry = *updates_[i];
    if (!entry.removed && !paused_.count(entry.target)) entry.callback(dt);
  }
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    Timer& timer = *timers_[i];
    if (!timer.removed && !paused_.count(timer.target)) runTimer(timer, dt);
  }
  --updateDepth_;
  if (!updating()) compact();
}

void Scheduler::compactIfWasteful() {
  if (updating()) return;
  constexpr std::size_t kSlack = 64;
  if (retired_ > kSlack && retired_ * 4 > updates_.size() + timers_.size()) compact();
}

void Scheduler::compact() {
  if (retired_ > 0) {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](auto& e) { return e->removed; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->removed; }),
                  timers_.end());
  }
  for (auto& entry : pendingUpdates_)
    if (!entry->removed) insertUpdate(std::move(entry));
  pendingUpdates_.clear();
  for (auto& timer : pendingTimers_)
    if (!timer->removed) timers_.push_back(std::move(timer));
  pendingTimers_.clear();
  retired_ = 0;
}

}  // namespace engine
