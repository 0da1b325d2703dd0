// One frame of the engine core with a crowd of nodes: each has a per-frame
// update, a repeating timer, a looping action and a colour layer as child.
// Without a renderer the frame is the director's update work only; with the
// discarding renderer it includes the scene-graph walk as well. Heap
// allocations per frame are counted, since the frame loop should make none.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/view.h"

namespace {
thread_local unsigned long long t_allocations = 0;
}  // namespace

// Counting replacements for the global allocation functions of this binary.
// GCC inlines these into new-expressions and then takes the free() for a
// mismatch with them, a false alarm for a replacement that uses malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  ++t_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++t_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return ::operator new(size, std::nothrow);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }

using namespace engine;

namespace {

class Walker : public Node {
 public:
  static Walker* create() {
    auto* node = new Walker();
    node->init();
    node->autorelease();
    return node;
  }
  void update(float dt) override { setPositionX(getPositionX() + dt); }
};

// Takes every draw and keeps nothing.
class DiscardingRenderer : public Renderer {
 public:
  Size outputSize() const override { return {1024, 768}; }
  void beginFrame(Color4B) override {}
  void endFrame() override {}
  void drawSolidRect(const Rect&, const AffineTransform&, Color4B) override { ++draws; }
  void drawTexturedQuad(const TexturedQuad&) override { ++draws; }
  void drawTriangles(const Texture*, const TexturedVertex*, size_t, const AffineTransform&,
                     BlendMode) override {
    ++draws;
  }
  void pushClipRect(const Rect&) override {}
  void popClipRect() override {}
  void beginStencil(float, bool) override {}
  void beginStencilContent() override {}
  void endStencil() override {}
  bool readLastFrame(Image&) override { return false; }
  const RenderStats& lastFrameStats() const override { return stats_; }
  long long draws = 0;

 private:
  RenderStats stats_;
};

// A node like the battle's: update, timer, looping action, a colour child.
Walker* crowdMember(int i, int& timerCalls) {
  Walker* node = Walker::create();
  node->setPosition(float(i % 1000), float(i % 700));
  node->addChild(LayerColor::create({200, 40, 40, 255}, 20, 30));
  node->scheduleUpdate();
  node->schedule([&timerCalls](float) { ++timerCalls; }, 0.1f, "tick");
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(0.5f, {10, 0}), FadeTo::create(0.2f, 128),
                       MoveBy::create(0.5f, {-10, 0}), CallFunc::create([] {}), FadeTo::create(0.2f, 255))));
  return node;
}

Scene* crowdedScene(int count, int& timerCalls) {
  Director& director = Director::instance();
  director.reset();
  auto* view = HeadlessView::create("bench");
  view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
  director.setView(view);
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  director.mainLoop(0);
  for (int i = 0; i < count; ++i) scene->addChild(crowdMember(i, timerCalls), i % 7);
  director.mainLoop(1.0f / 60);
  return scene;
}

void runFrames(benchmark::State& state, Renderer* renderer) {
  int timerCalls = 0;
  crowdedScene(static_cast<int>(state.range(0)), timerCalls);
  Director& director = Director::instance();
  director.setRenderer(renderer);
  director.mainLoop(1.0f / 60);
  unsigned long long allocations = 0, frames = 0;
  for (auto _ : state) {
    unsigned long long before = t_allocations;
    director.mainLoop(1.0f / 60);
    allocations += t_allocations - before;
    ++frames;
  }
  state.counters["nodes"] = double(state.range(0));
  state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
  director.reset();
}

void BM_CoreFrame(benchmark::State& state) { runFrames(state, nullptr); }

void BM_CoreFrameWithVisit(benchmark::State& state) {
  DiscardingRenderer renderer;
  runFrames(state, &renderer);
}

// The crowd with turnover: every frame the ten oldest leave (removed with
// clean-up, as killed monsters are) and ten new ones arrive.
void BM_CoreFrameWithTurnover(benchmark::State& state) {
  int timerCalls = 0;
  Scene* scene = crowdedScene(static_cast<int>(state.range(0)), timerCalls);
  Director& director = Director::instance();
  int next = 0;
  unsigned long long allocations = 0, frames = 0;
  for (auto _ : state) {
    // Counted whole: making ten nodes costs what it costs, the rest is overhead.
    unsigned long long before = t_allocations;
    for (int i = 0; i < 10; ++i) {
      scene->getChildren().front()->removeFromParent();
      scene->addChild(crowdMember(next++, timerCalls), 0);
    }
    director.mainLoop(1.0f / 60);
    allocations += t_allocations - before;
    ++frames;
  }
  state.counters["nodes"] = double(state.range(0));
  state.counters["allocs/frame"] = double(allocations) / double(frames ? frames : 1);
  director.reset();
}

// Leaving a crowded screen: every node removed at once.
void BM_RemoveCrowd(benchmark::State& state) {
  int timerCalls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Scene* scene = crowdedScene(static_cast<int>(state.range(0)), timerCalls);
    state.ResumeTiming();
    scene->removeAllChildren();
    Director::instance().mainLoop(1.0f / 60);
  }
  state.counters["nodes"] = double(state.range(0));
  Director::instance().reset();
}

// A drag over a screen of buttons: one move event through the dispatcher.
void BM_TouchMoveDispatch(benchmark::State& state) {
  int timerCalls = 0;
  Scene* scene = crowdedScene(0, timerCalls);
  const int count = static_cast<int>(state.range(0));
  EventDispatcher& dispatcher = *Director::instance().getEventDispatcher();
  int moves = 0;
  for (int i = 0; i < count; ++i) {
    Node* button = Node::create();
    scene->addChild(button, i % 3);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&moves](Touch*, Event*) { ++moves; };
    dispatcher.addEventListenerWithSceneGraphPriority(listener, button);
  }
  dispatcher.dispatchTouch(TouchPhase::Began, 0, {100, 100});
  unsigned long long allocations = 0, events = 0;
  float x = 100;
  for (auto _ : state) {
    unsigned long long before = t_allocations;
    dispatcher.dispatchTouch(TouchPhase::Moved, 0, {x += 0.01f, 100});
    allocations += t_allocations - before;
    ++events;
  }
  dispatcher.dispatchTouch(TouchPhase::Ended, 0, {x, 100});
  state.counters["listeners"] = count;
  state.counters["allocs/event"] = double(allocations) / double(events ? events : 1);
  Director::instance().reset();
}

// A tap on the same screen: the began event orders every listener.
void BM_TouchBeganDispatch(benchmark::State& state) {
  int timerCalls = 0;
  Scene* scene = crowdedScene(0, timerCalls);
  const int count = static_cast<int>(state.range(0));
  EventDispatcher& dispatcher = *Director::instance().getEventDispatcher();
  for (int i = 0; i < count; ++i) {
    Node* button = Node::create();
    scene->addChild(button, i % 3);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    dispatcher.addEventListenerWithSceneGraphPriority(listener, button);
  }
  unsigned long long allocations = 0, events = 0;
  for (auto _ : state) {
    unsigned long long before = t_allocations;
    dispatcher.dispatchTouch(TouchPhase::Began, 0, {100, 100});
    dispatcher.dispatchTouch(TouchPhase::Ended, 0, {100, 100});
    allocations += t_allocations - before;
    ++events;
  }
  state.counters["listeners"] = count;
  state.counters["allocs/tap"] = double(allocations) / double(events ? events : 1);
  Director::instance().reset();
}

}  // namespace

BENCHMARK(BM_CoreFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreFrameWithVisit)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreFrameWithTurnover)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveCrowd)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TouchMoveDispatch)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchBeganDispatch)->Arg(100)->Unit(benchmark::kMicrosecond);
