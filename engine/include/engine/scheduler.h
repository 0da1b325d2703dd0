#pragma once
// Per-frame updates and timed call-backs for any target (nodes use `this`).
//
// A timed call-back runs first after `delay` (or after `interval` when there
// is no delay), then every `interval` seconds (0 = every frame), at most once
// a frame, repeat + 1 times in all or until unscheduled with kRepeatForever.
// It receives the time since it last ran. Call-backs scheduled or unscheduled
// while the scheduler is running take effect safely: a removed one never runs
// again, a new one starts on the next frame, and nothing else is skipped.
// Everything runs on the main thread except performFunctionInMainThread,
// which any thread may call.

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

constexpr unsigned kRepeatForever = UINT_MAX - 1;

using SchedulerCallback = std::function<void(float)>;

class Scheduler {
 public:
  // Same rounding allowance as timed actions.
  static constexpr float kTimeTolerance = 1e-4f;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `callback(dt)` every frame; lower priority runs first, equal
  // priorities in scheduling order. Scheduling a target again changes its
  // priority and call-back. With `paused` the target is paused.
  void scheduleUpdate(const void* target, int priority, bool paused, SchedulerCallback callback);
  void unscheduleUpdate(const void* target);
  bool isUpdateScheduled(const void* target) const;

  // A keyed call-back; the key is unique per target and scheduling it again
  // replaces the old one. With `paused` the target is paused.
  void schedule(SchedulerCallback callback, const void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void schedule(SchedulerCallback callback, const void* target, float interval, bool paused,
                const std::string& key);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;
  // The update and every keyed call-back of `target`, and its paused mark.
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;
  // Pauses every target that has something scheduled; returns the ones that
  // were running, so that resumeTargets can bring back exactly those.
  std::vector<const void*> pauseAllTargets();
  void resumeTargets(const std::vector<const void*>& targets);

  // Scales every dt handed to call-backs (and, through the director, actions).
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  float getTimeScale() const { return timeScale_; }

  // Thread-safe: queues `fn` to run on the main thread at the start of the
  // next frame, in the order queued.
  void performFunctionInMainThread(std::function<void()> fn);
  // Runs what was queued before the call; functions queued meanwhile wait a frame.
  void runFunctionsOfMainThread();
  void clearMainThreadQueue();

  void update(float dt);

 private:
  struct UpdateEntry {
    const void* target;
    int priority;
    unsigned long long order;
    SchedulerCallback callback;
    bool removed = false;
  };
  struct Timer {
    const void* target;
    std::string key;
    SchedulerCallback callback;
    float interval, delay;
    unsigned repeat;
    unsigned timesRun = 0;
    double elapsed = 0;
    bool useDelay = false;
    bool removed = false;
  };
  UpdateEntry* findUpdate(const void* target) const;
  Timer* findTimer(const std::string& key, const void* target) const;
  void insertUpdate(std::unique_ptr<UpdateEntry> entry);
  void runTimer(Timer& timer, float dt);
  void compact();

  std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by (priority, order)
  std::vector<std::unique_ptr<Timer>> timers_;
  std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
  std::vector<std::unique_ptr<Timer>> pendingTimers_;
  std::unordered_set<const void*> paused_;
  unsigned long long nextOrder_ = 0;
  bool updating_ = false;
  float timeScale_ = 1;

  std::mutex queueMutex_;
  std::vector<std::function<void()>> mainThreadQueue_;
};

}  // namespace engine
