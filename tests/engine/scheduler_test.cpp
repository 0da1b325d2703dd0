/*
 * Steps the director through frames of fixed length and checks which callbacks ran, on which frame
 * and in what order. Because time moves only when a test asks for frames, the expected frame
 * numbers are exact: half a second is 30 frames. Some tests schedule through nodes of a running
 * scene, others call the scheduler directly with plain addresses as targets. Callbacks record into
 * local variables of the test, so these must stay alive while frames run.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <thread>

#include "core_fixture.h"
#include "engine/autorelease_pool.h"

using namespace engine;

namespace {
// Frames (1-based) on which a call-back ran.
struct FrameLog {
  std::vector<int> frames;
  // Points at the caller's frame counter, which is read at the moment the callback runs.
  int* clock;
  std::function<void(float)> callback() {
    // Captures the log's address, so the log must not be moved or destroyed while the callback can
    // still run.
    return [this](float) { frames.push_back(*clock); };
  }
};
}  // namespace

TEST_F(CoreTest, TimedCallbacksRunOnExactFrames) {
  struct Case {
    const char* what;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expected;
  };
  // The repeat count is the number of runs after the first, so 2 gives three runs. A delay
  // replaces the first interval instead of adding to it: a delay of 1 second with an interval of
  // 0.5 runs on frames 60, 90 and 120.
  const Case cases[] = {
      {"every frame", 0, kRepeatForever, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"every half second", 0.5f, kRepeatForever, 0, {30, 60, 90, 120}},
      {"tenth of a second, two repeats", 0.1f, 2, 0, {6, 12, 18}},
      {"delay then interval", 0.5f, 2, 1.0f, {60, 90, 120}},
      {"once after a delay", 0, 0, 0.25f, {15}},
      {"once at once", 0, 0, 0, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh director, so the previous case's timer cannot run on and the count
    // starts from frame 1.
    director().reset();
    SetUp();
    Scene* scene = runScene();
    int clock = 0;
    FrameLog log{{}, &clock};
    scene->schedule(log.callback(), c.interval, c.repeat, c.delay, "timer");
    for (clock = 1; clock <= 130; ++clock) director().mainLoop(kFrame);
    // Endless timers keep running up to frame 130, so only as many entries as expected are
    // compared. The min keeps the range valid when there were too few runs.
    std::vector<int> seen(log.frames.begin(),
                          log.frames.begin() + std::min(log.frames.size(), c.expected.size()));
    EXPECT_EQ(seen, c.expected);
    // A limited timer must also stop: no extra runs, and its key is gone from the node.
    if (c.repeat != kRepeatForever) {
      EXPECT_EQ(log.frames.size(), c.expected.size());
      EXPECT_FALSE(scene->isScheduled("timer"));
    }
  }
}

TEST_F(CoreTest, CallbackGetsTheTimeSinceItLastRan) {
  Scene* scene = runScene();
  std::vector<float> dts;
  scene->schedule([&](float dt) { dts.push_back(dt); }, 0.5f, "t");
  frames(60);
  ASSERT_EQ(dts.size(), 2u);
  // The second run gets the whole half second since the first, not the length of one frame.
  EXPECT_NEAR(dts[1], 0.5f, 1e-4f);
}

TEST_F(CoreTest, RescheduleReplacesAndUnscheduleFromInsideIsSafe) {
  Scene* scene = runScene();
  int first = 0, second = 0, selfStopping = 0;
  scene->schedule([&](float) { ++first; }, "k");
  // Same node and same key, so this takes the first callback's place before it has ever run.
  scene->schedule([&](float) { ++second; }, "k");
  scene->schedule(
      [&](float) {
        ++selfStopping;
        scene->unschedule("self");
        scene->schedule([&](float) { ++selfStopping; }, 0, 0, 0, "self");  // re-adds itself from inside
      },
      "self");
  frames(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(selfStopping, 2);  // frame 1 original, frame 2 the one-shot replacement
}

TEST_F(CoreTest, RemovingNodesDuringUpdatesSkipsNoOneAndNeverCrashes) {
  Scene* scene = runScene();
  std::vector<int> updated;
  std::vector<Node*> nodes;
  struct Updater : Node {
    std::function<void()> onUpdate;
    void update(float) override { onUpdate(); }
  };
  for (int i = 0; i < 5; ++i) {
    auto* node = new Updater();
    node->autorelease();
    scene->addChild(node);
    nodes.push_back(node);
    node->scheduleUpdate();
  }
  for (int i = 0; i < 5; ++i) {
    static_cast<Updater*>(nodes[i])->onUpdate = [&, i] {
      updated.push_back(i);
      if (i == 1) {
        nodes[1]->removeFromParent();  // itself: freed right here
        nodes[3]->removeFromParent();  // a later one
      }
    };
  }
  AutoreleasePool::current().drain();  // the scene is all that holds them now
  frames(1);
  // Node 1 was removed during its own turn and node 3 before its turn came. Node 4 still runs, so
  // the removals do not make the walk skip anyone.
  EXPECT_EQ(updated, (std::vector<int>{0, 1, 2, 4}));
  updated.clear();
  frames(1);
  EXPECT_EQ(updated, (std::vector<int>{0, 2, 4}));
}

TEST_F(CoreTest, UpdatePriorityOrdersCallbacks) {
  Scheduler& scheduler = *director().getScheduler();
  std::vector<int> order;
  // Only the addresses are used, as three distinct targets; the values are never read.
  int a, b, c;
  scheduler.scheduleUpdate(&a, 5, false, [&](float) { order.push_back(5); });
  scheduler.scheduleUpdate(&b, -1, false, [&](float) { order.push_back(-1); });
  scheduler.scheduleUpdate(&c, 5, false, [&](float) { order.push_back(55); });
  frames(1);
  // Lower priorities run first, and equal ones keep the order in which they were scheduled.
  EXPECT_EQ(order, (std::vector<int>{-1, 5, 55}));
}

TEST_F(CoreTest, PauseAndResumePerTarget) {
  Scene* scene = runScene();
  Node* held = Node::create();
  Node* free = Node::create();
  scene->addChild(held);
  scene->addChild(free);
  int heldCalls = 0, freeCalls = 0;
  held->schedule([&](float) { ++heldCalls; }, "t");
  free->schedule([&](float) { ++freeCalls; }, "t");
  auto* action = RecordingAction::create(1);
  held->runAction(action);

  held->pause();
  held->scheduleOnce([&](float) { ++heldCalls; }, 0, "later");  // joins a paused target: waits too
  frames(3);
  EXPECT_EQ(heldCalls, 0);
  EXPECT_TRUE(action->progress.empty());
  EXPECT_EQ(freeCalls, 3);

  held->resume();
  frames(1);
  // The repeating timer and the one-shot each ran once. The three frames missed during the pause
  // are not made up.
  EXPECT_EQ(heldCalls, 2);
  EXPECT_EQ(action->progress.size(), 1u);
}

TEST_F(CoreTest, PauseAllLeavesAlreadyPausedTargetsPaused) {
  Scheduler& scheduler = *director().getScheduler();
  int a = 0, b = 0, calls = 0;
  scheduler.schedule([&](float) { ++calls; }, &a, 0, false, "t");
  scheduler.schedule([&](float) { ++calls; }, &b, 0, true, "t");
  // Returns just the targets this call paused. Since b was scheduled as paused it is left out, and
  // resuming from the list does not wake it.
  std::vector<const void*> paused = scheduler.pauseAllTargets();
  EXPECT_EQ(paused, std::vector<const void*>{&a});
  frames(1);
  EXPECT_EQ(calls, 0);
  scheduler.resumeTargets(paused);
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(scheduler.isTargetPaused(&b));
}

TEST_F(CoreTest, TimeScaleStretchesTime) {
  Scene* scene = runScene();
  director().getScheduler()->setTimeScale(0.5f);
  int calls = 0;
  scene->schedule([&](float) { ++calls; }, 0.5f, "t");
  // At half speed 60 frames add up to 0.5 seconds of scheduler time, so frame 59 is still too
  // early.
  frames(59);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(CoreTest, MainThreadQueueRunsOtherThreadsWorkAtFrameStart) {
  runScene();
  Scheduler& scheduler = *director().getScheduler();
  std::vector<int> seen;
  const std::thread::id mainId = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      scheduler.performFunctionInMainThread([&, i] {
        seen.push_back(i);
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
      });
  });
  // Joining first means that all 100 functions are queued before the check, and that seen needs no
  // lock. It is still empty, so queuing ran nothing on the worker.
  worker.join();
  EXPECT_TRUE(seen.empty());
  director().stopAnimation();  // the queue runs even with the frame loop stopped
  frames(1);
  ASSERT_EQ(seen.size(), 100u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 99);
  EXPECT_TRUE(allOnMain);
}
