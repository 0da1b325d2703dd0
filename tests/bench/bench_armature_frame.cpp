// A headless battle frame of 300 walking armatures from the generated asset
// root: run logic only (what headless runs do for frames nobody saves), and
// drawn into the off-screen software frame for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/screenshot.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/view.h"

namespace {

using namespace engine;

// Divides evenly over the five kinds, 60 armatures of each.
constexpr int kArmatures = 300;

struct Kind {
  const char* name;
  const char* walk;
};
// The movement name is stored per kind because its spelling differs: one entry uses a capital W.
constexpr Kind kKinds[] = {{"Bug", "walk"},
                           {"Harley", "walk"},
                           {"Healer", "walk"},
                           {"NewAnimation", "Walk"},
                           {"Buff Speeder", "walk"}};

// Both benchmarks share this body; draw only decides whether the director gets a renderer or null.
void armatureFrame(benchmark::State& state, bool draw) {
  FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
  FileLookup::instance().setSearchPaths({"1024x768 Tiny/Monsters"});
  for (const Kind& kind : kKinds)
    if (!ArmatureDataManager::instance().addArmatureFileInfo(std::string(kind.name) + ".ExportJson")) {
      state.SkipWithError("the generated monsters are missing");
      return;
    }
  std::unique_ptr<Renderer> renderer = draw ? createOffscreenRenderer({1024, 768}) : nullptr;
  Director& director = Director::instance();
  View* view = HeadlessView::create("bench", {1024, 768});
  view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
  director.setView(view);
  // The director gets a bare pointer while the local unique_ptr keeps ownership, so the renderer
  // must outlive its use there.
  director.setRenderer(renderer.get());
  Scene* scene = Scene::create();
  for (int i = 0; i < kArmatures; ++i) {
    const Kind& kind = kKinds[i % std::size(kKinds)];
    Armature* armature = Armature::create(kind.name);
    // Scatters x over 40 to 983 and y over five rows from 120 to 600. For i = 10, x is 40 + 970 %
    // 944 = 66 and y is 120. As the kinds also repeat every five, each kind keeps to its own row.
    armature->setPosition(float(40 + (i * 97) % 944), float(120 + (i % 5) * 120));
    armature->setScale(0.5f);
    scene->addChild(armature);
    armature->getAnimation()->play(kind.walk);
    // Walkers at slightly different paces, so the cycles do not move in step.
    armature->getAnimation()->setSpeedScale(0.8f + 0.02f * float(i % 20));
  }
  director.runWithScene(scene);
  // The first frame runs outside the timing, so one-time work it triggers is not measured.
  director.mainLoop(1 / 60.f);
  for (auto _ : state) director.mainLoop(1 / 60.f);
  state.counters["missing"] = missingAssetCount();
  // The rate is armatures per second, and inverting it gives the time for one armature: a 3 ms
  // frame shared by 300 comes to 10 microseconds.
  state.counters["perArmature_ns"] =
      benchmark::Counter(double(kArmatures) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The director is reset while the renderer it points to still exists; the renderer is freed only
  // afterwards, and the shared caches are emptied so that the next benchmark loads its own data.
  director.reset();
  ArmatureDataManager::instance().removeAll();
  SpriteFrameCache::instance().removeSpriteFrames();
  renderer.reset();
  TextureCache::instance().removeAllTextures();
}

void BM_ArmatureBattleLogicOnly(benchmark::State& state) { armatureFrame(state, false); }
void BM_ArmatureBattleDrawn(benchmark::State& state) { armatureFrame(state, true); }
// No argument is passed, since the crowd size is the constant kArmatures.
BENCHMARK(BM_ArmatureBattleLogicOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmatureBattleDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
