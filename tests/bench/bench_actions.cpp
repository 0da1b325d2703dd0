// One frame of the action manager with a crowd of nodes each running the
// kind of looping sequence a battle uses (walk, bob, flash, call-back).

#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

using namespace engine;

namespace {

void BM_ActionFrame(benchmark::State& state) {
  Director& director = Director::instance();
  director.reset();
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  director.mainLoop(0);
  const int count = static_cast<int>(state.range(0));
  int callbacks = 0;
  for (int i = 0; i < count; ++i) {
    Node* node = Node::create();
    scene->addChild(node);
    float length = 0.5f + 0.001f * static_cast<float>(i % 100);
    node->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(MoveBy::create(length, {20, 0}), JumpBy::create(length, {0, 0}, 8, 2)),
        CallFunc::create([&callbacks] { ++callbacks; }), EaseSineOut::create(ScaleTo::create(0.2f, 1.2f)),
        FadeTo::create(0.1f, 128), DelayTime::create(0.05f), MoveBy::create(length, {-20, 0}),
        ScaleTo::create(0.2f, 1.0f), FadeTo::create(0.1f, 255))));
  }
  for (auto _ : state) director.mainLoop(1.0f / 60);
  state.counters["nodes"] = count;
  state.counters["callbacks"] = callbacks;
  director.reset();
}

}  // namespace

BENCHMARK(BM_ActionFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);
