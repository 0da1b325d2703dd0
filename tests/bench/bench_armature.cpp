// A crowd of 200 walking armatures (a 12-bone figure): one frame of
// playback and posing, and one frame of draw submission.

#include <benchmark/benchmark.h>

#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// Counts what would reach the backend.
struct CountingRenderer : Renderer {
  RenderStats stats;
  int quads = 0;
  Size outputSize() const override { return {1024, 768}; }
  // Zeroing here makes the count belong to the latest frame instead of adding up over all
  // iterations.
  void beginFrame(Color4B) override { quads = 0; }
  void endFrame() override {}
  void drawSolidRect(const Rect&, const AffineTransform&, Color4B) override {}
  // The comparison adds 1 for a quad with a texture and 0 for one without.
  void drawTexturedQuad(const TexturedQuad& quad) override { quads += quad.texture != nullptr; }
  void drawTriangles(const Texture*, const TexturedVertex*, size_t, const AffineTransform&,
                     BlendMode) override {}
  void pushClipRect(const Rect&) override {}
  void popClipRect() override {}
  void beginStencil(float, bool) override {}
  void beginStencilContent() override {}
  void endStencil() override {}
  bool readLastFrame(Image&) override { return false; }
  const RenderStats& lastFrameStats() const override { return stats; }
};

constexpr int kBones = 12;

// Builds the figure in memory, so this benchmark needs no armature file on disk.
ArmatureFileData walkerData() {
  ArmatureFileData file;
  ArmatureData armature;
  armature.name = "BenchWalker";
  MovementData walk;
  walk.name = "walk";
  walk.duration = 48;
  walk.loop = true;
  for (int b = 0; b < kBones; ++b) {
    BoneData bone;
    bone.name = "bone" + std::to_string(b);
    // The bones form a binary tree: bone 0 is the root with parent -1, bones 1 and 2 hang from 0,
    // and bone 11 hangs from (11 - 1) / 2 = 5. A parent's index is always lower than its child's.
    bone.parent = b == 0 ? -1 : (b - 1) / 2;
    bone.position = {float(b % 3) * 6, 10};
    bone.z = float(b % 4);
    bone.displays.push_back({"bench_part.png", {0.5f, 0.5f}});
    armature.bones.push_back(bone);
    // The last key repeats the rotation and offset of the first, so the loop closes at frame 48
    // without a jump.
    std::vector<KeyFrame> keys(3);
    keys[0].frame = 0, keys[0].rotation = -5;
    keys[1].frame = 24, keys[1].rotation = 5, keys[1].offset = {0, 2};
    keys[2].frame = 48, keys[2].rotation = -5;
    // A single bone carries the event, so a walk cycle has one event key per armature, not twelve.
    if (b == 3) keys[1].event = "step";
    walk.boneFrames.push_back(keys);
  }
  armature.movements.push_back(walk);
  file.armatures.push_back(armature);
  return file;
}

// The callbacks keep a reference to events, so the caller's counter must live until tearDown.
Scene* crowd(int count, int& events) {
  Director& director = Director::instance();
  director.reset();
  Image image{16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)};
  // The frame name must match the display name given to the bones in walkerData.
  SpriteFrameCache::instance().addSpriteFrame(
      SpriteFrame::create(Texture::createWithImage(image), Rect(0, 0, 16, 16)), "bench_part.png");
  ArmatureDataManager::instance().addArmatureFileData("bench.ExportJson", walkerData());
  Scene* scene = Scene::create();
  director.runWithScene(scene);
  director.mainLoop(0);
  for (int i = 0; i < count; ++i) {
    Armature* armature = Armature::create("BenchWalker");
    // Rows of 20: armature 199 stands at x 19 * 50 = 950, y 9 * 70 = 630, inside the 1024 by 768
    // output.
    armature->setPosition(float(i % 20) * 50, float(i / 20) * 70);
    armature->getAnimation()->setFrameEventCallFunc(
        [&events](Bone*, const std::string&, int, int) { ++events; });
    armature->getAnimation()->play("walk");
    // Spread the crowd over the cycle like a real wave.
    armature->getAnimation()->setSpeedScale(0.8f + 0.002f * float(i));
    scene->addChild(armature);
  }
  // One step of real time before measuring; the draw benchmark advances no time itself and submits
  // the pose left here.
  director.mainLoop(1.0f / 60);
  return scene;
}

void tearDown() {
  Director::instance().reset();
  ArmatureDataManager::instance().removeAll();
  SpriteFrameCache::instance().removeSpriteFrames();
}

void BM_ArmatureUpdate(benchmark::State& state) {
  int events = 0;
  crowd(int(state.range(0)), events);
  for (auto _ : state) Director::instance().mainLoop(1.0f / 60);
  // Unlike this fixed crowd size, frameEvents is a running total that includes the setup step and
  // grows with the iterations.
  state.counters["armatures"] = double(state.range(0));
  state.counters["frameEvents"] = events;
  tearDown();
}

void BM_ArmatureDrawSubmission(benchmark::State& state) {
  int events = 0;
  Scene* scene = crowd(int(state.range(0)), events);
  CountingRenderer renderer;
  for (auto _ : state) {
    renderer.beginFrame({});
    // Visiting the scene directly bypasses the main loop, so only the tree walk and the submission
    // calls are timed.
    scene->visit(renderer, AffineTransform::identity(), true);
    renderer.endFrame();
  }
  // Read after the loop, this is the last frame's count: 200 armatures of 12 bones give 2400 if
  // each bone submits one textured quad.
  state.counters["quads"] = renderer.quads;
  tearDown();
}

}  // namespace

BENCHMARK(BM_ArmatureUpdate)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmatureDrawSubmission)->Arg(200)->Unit(benchmark::kMicrosecond);
