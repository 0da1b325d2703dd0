// A crowded frame: 5000 sprites cut from two atlases, hung under 200 nested
// nodes with mixed opacity, rotation and scale, visited, submitted and
// presented through the engine; against raw SDL drawing the very same quads
// (captured from the engine once) with its fastest calls: one
// SDL_RenderCopyExF per quad, or one SDL_RenderGeometry per run of a
// texture, handed that run's vertices only. On SDL's software renderer and
// on its OpenGL driver in a hidden window (skipped when no GL context can be
// made). GL frames end by reading back one pixel so the time is the GPU's
// too, not just the queueing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/screenshot.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "engine/view.h"
#include "sdl/sdl_renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kSprites = 5000;
constexpr int kGroups = 200;  // 20 trees of 10 nested nodes
constexpr int kFrameSide = 32, kAtlasSide = 256;

// An atlas of 64 round 32x32 pictures in a colour of its own.
Image atlasPicture(int which) {
  Image image{kAtlasSide, kAtlasSide, std::vector<uint8_t>(size_t(kAtlasSide) * kAtlasSide * 4)};
  for (int y = 0; y < kAtlasSide; ++y)
    for (int x = 0; x < kAtlasSide; ++x) {
      uint8_t* p = &image.pixels[(size_t(y) * kAtlasSide + x) * 4];
      int dx = x % kFrameSide - kFrameSide / 2, dy = y % kFrameSide - kFrameSide / 2;
      bool inside = dx * dx + dy * dy < (kFrameSide / 2) * (kFrameSide / 2);
      p[0] = uint8_t(which ? 60 + x / 2 : 220), p[1] = uint8_t(which ? 200 : 80 + y / 2),
      p[2] = uint8_t(x ^ y);
      p[3] = inside ? 255 : 0;
    }
  return image;
}

// The scene, built the same way for every run.
struct Crowd {
  Scene* scene = nullptr;
  std::vector<Node*> groups;
  std::vector<float> groupAngles;

  Crowd() {
    Texture* atlases[2] = {Texture::createWithImage(atlasPicture(0), "bench-atlas-0"),
                           Texture::createWithImage(atlasPicture(1), "bench-atlas-1")};
    scene = Scene::create();
    for (int g = 0; g < kGroups; ++g) {
      const int tree = g / 10, depth = g % 10;
      Node* group = Node::create();
      if (depth == 0) {
        group->setPosition(float(60 + (tree % 5) * 220), float(100 + (tree / 5) * 180));
        scene->addChild(group);
      } else {
        // Each node hangs under one of the earlier nodes of its tree.
        group->setPosition(float(12 * ((depth * 7) % 5) - 24), float(10 * ((depth * 3) % 4) - 15));
        groups[size_t(tree * 10 + (depth - 1) / 2)]->addChild(group);
      }
      group->setRotation(float((g * 37) % 90 - 45));
      group->setScale(0.9f + 0.05f * float(g % 4));
      group->setOpacity(uint8_t(g % 3 == 0 ? 255 : 200 + g % 50));
      groups.push_back(group);
      groupAngles.push_back(group->getRotation());
    }
    for (int i = 0; i < kSprites; ++i) {
      const int g = i % kGroups;
      // A tree's nodes share an atlas, as one monster's parts would.
      Texture* atlas = atlases[(g / 10) % 2];
      int cell = (i * 13) % 64;
      SpriteFrame* frame = SpriteFrame::create(
          atlas, Rect(float(cell % 8 * kFrameSide), float(cell / 8 * kFrameSide), kFrameSide, kFrameSide));
      Sprite* s = Sprite::createWithSpriteFrame(frame);
      s->setPosition(float((i * 53) % 160 - 80), float((i * 29) % 120 - 60));
      s->setRotation(float((i * 11) % 360));
      s->setScale(0.6f + 0.1f * float(i % 8));
      s->setOpacity(uint8_t(i % 4 == 0 ? 255 : 120 + i % 130));
      groups[size_t(g)]->addChild(s);
    }
  }

  // Turns every node a hair so each frame recomputes all transforms, as a
  // moving battle does, while drawing the same pixels.
  void wiggle(bool odd) {
    for (size_t g = 0; g < groups.size(); ++g) groups[g]->setRotation(groupAngles[g] + (odd ? 0.001f : 0));
  }
};

// Records the quads a frame submits, in world space.
class QuadRecorder : public Renderer {
 public:
  std::vector<TexturedQuad> quads;
  Size outputSize() const override { return {kWidth, kHeight}; }
  void beginFrame(Color4B) override { quads.clear(); }
  void endFrame() override {}
  void drawSolidRect(const Rect&, const AffineTransform&, Color4B) override {}
  void drawTexturedQuad(const TexturedQuad& quad) override { quads.push_back(quad); }
  void drawTriangles(const Texture*, const TexturedVertex*, size_t, const AffineTransform&,
                     BlendMode) override {}
  void pushClipRect(const Rect&) override {}
  void popClipRect() override {}
  void beginStencil(float, bool) override {}
  void beginStencilContent() override {}
  void endStencil() override {}
  bool readLastFrame(Image&) override { return false; }
  const RenderStats& lastFrameStats() const override { return stats_; }

 private:
  RenderStats stats_;
};

// The crowd's quads in output pixels, ready for raw SDL calls.
struct RawQuads {
  struct Copy {
    int atlas;
    SDL_Rect source;
    SDL_FRect dest;
    double angle;
    Uint8 alpha;
  };
  // A run's indices count from its own first vertex, so each call hands
  // SDL only the vertices it draws (SDL walks every vertex it is given).
  struct Run {
    int atlas;
    int firstVertex, vertexCount;
    int firstIndex, indexCount;
  };
  std::vector<Copy> copies;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<Run> runs;
  Image pictures[2];
};

RawQuads captureCrowd() {
  Director& director = Director::instance();
  View* view = HeadlessView::create("capture", {kWidth, kHeight});
  view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
  director.setView(view);
  QuadRecorder recorder;
  director.setRenderer(&recorder);
  Crowd crowd;
  director.runWithScene(crowd.scene);
  director.mainLoop(1 / 60.f);

  RawQuads raw;
  raw.pictures[0] = atlasPicture(0);
  raw.pictures[1] = atlasPicture(1);
  const Texture* first = recorder.quads.empty() ? nullptr : recorder.quads[0].texture;
  const AffineTransform toPixels{1, 0, 0, -1, 0, float(kHeight)};
  for (const TexturedQuad& q : recorder.quads) {
    const int atlas = q.texture == first ? 0 : 1;
    const AffineTransform m = toPixels * q.nodeToWorld;
    const Rect& d = q.destination;
    Vec2 corners[4] = {m.apply({d.minX(), d.maxY()}), m.apply({d.maxX(), d.maxY()}),
                       m.apply({d.maxX(), d.minY()}), m.apply({d.minX(), d.minY()})};
    Vec2 ex = corners[1] - corners[0], ey = corners[3] - corners[0];
    Vec2 centre = corners[0] + (ex + ey) * 0.5f;
    float w = ex.length(), h = ey.length();
    raw.copies.push_back({atlas,
                          {int(q.source.origin.x), int(q.source.origin.y), int(q.source.size.width),
                           int(q.source.size.height)},
                          {centre.x - w / 2, centre.y - h / 2, w, h},
                          radiansToDegrees(std::atan2(ex.y, ex.x)),
                          q.tint.a});
    if (raw.runs.empty() || raw.runs.back().atlas != atlas)
      raw.runs.push_back({atlas, int(raw.vertices.size()), 0, int(raw.indices.size()), 0});
    RawQuads::Run& run = raw.runs.back();
    const int base = run.vertexCount;
    const float u0 = q.source.minX() / kAtlasSide, u1 = q.source.maxX() / kAtlasSide;
    const float v0 = q.source.minY() / kAtlasSide, v1 = q.source.maxY() / kAtlasSide;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int k = 0; k < 4; ++k)
      raw.vertices.push_back({{corners[k].x, corners[k].y}, {255, 255, 255, q.tint.a}, uv[k]});
    for (int k : {0, 1, 2, 0, 2, 3}) raw.indices.push_back(base + k);
    run.vertexCount += 4;
    run.indexCount += 6;
  }
  director.reset();
  return raw;
}

const RawQuads& crowdQuads() {
  static const RawQuads raw = captureCrowd();
  return raw;
}

// Where a benchmark draws: the software renderer into a surface, or the
// OpenGL driver into a hidden window.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool gl = false;
  std::string error;

  explicit Target(bool openGl) : gl(openGl) {
    if (!gl) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      // Naming a driver turns SDL's command batching off unless asked for.
      SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
      window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
      SDL_RendererInfo info{};
      if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl")) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
      }
    }
    if (!renderer) error = std::string("no ") + (gl ? "OpenGL" : "software") + " renderer: " + SDL_GetError();
  }
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (gl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Waits for the frame to be really drawn.
  void finish() const {
    if (!gl) return;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
};

void engineFrame(benchmark::State& state, bool gl) {
  Target target(gl);
  if (!target.renderer) {
    state.SkipWithError(target.error.c_str());
    return;
  }
  auto drawer = std::make_unique<SdlRenderer>(target.renderer, target.surface);
  Director& director = Director::instance();
  View* view = HeadlessView::create("bench", {kWidth, kHeight});
  view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
  director.setView(view);
  director.setRenderer(drawer.get());
  Crowd crowd;
  director.runWithScene(crowd.scene);
  director.mainLoop(1 / 60.f);
  bool odd = false;
  for (auto _ : state) {
    crowd.wiggle(odd = !odd);
    director.mainLoop(1 / 60.f);
    target.finish();
  }
  const RenderStats& stats = drawer->lastFrameStats();
  state.counters["copies"] = stats.copies;
  state.counters["geometryCalls"] = stats.geometryCalls;
  state.counters["perSprite_ns"] =
      benchmark::Counter(double(kSprites) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  director.reset();
  drawer.reset();
}

std::vector<SDL_Texture*> rawTextures(const Target& target, const RawQuads& raw) {
  std::vector<SDL_Texture*> textures;
  for (const Image& picture : raw.pictures) {
    SDL_Texture* t = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       picture.width, picture.height);
    SDL_UpdateTexture(t, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // The engine turns sprites unfiltered off-screen and filtered in windows.
    SDL_SetTextureScaleMode(t, target.gl ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    textures.push_back(t);
  }
  return textures;
}

void rawFrame(benchmark::State& state, bool gl, bool geometry) {
  Target target(gl);
  if (!target.renderer) {
    state.SkipWithError(target.error.c_str());
    return;
  }
  const RawQuads& raw = crowdQuads();
  std::vector<SDL_Texture*> textures = rawTextures(target, raw);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    SDL_RenderClear(target.renderer);
    if (geometry) {
      for (const RawQuads::Run& run : raw.runs)
        SDL_RenderGeometry(target.renderer, textures[size_t(run.atlas)],
                           raw.vertices.data() + run.firstVertex, run.vertexCount,
                           raw.indices.data() + run.firstIndex, run.indexCount);
    } else {
      for (const RawQuads::Copy& c : raw.copies) {
        SDL_Texture* t = textures[size_t(c.atlas)];
        SDL_SetTextureAlphaMod(t, c.alpha);
        SDL_RenderCopyExF(target.renderer, t, &c.source, &c.dest, c.angle, nullptr, SDL_FLIP_NONE);
      }
    }
    if (gl)
      SDL_RenderPresent(target.renderer);
    else
      SDL_RenderFlush(target.renderer);
    target.finish();
  }
  state.counters["perSprite_ns"] =
      benchmark::Counter(double(kSprites) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
}

void BM_CrowdEngineSoftware(benchmark::State& state) { engineFrame(state, false); }
void BM_CrowdRawCopySoftware(benchmark::State& state) { rawFrame(state, false, false); }
void BM_CrowdRawGeometrySoftware(benchmark::State& state) { rawFrame(state, false, true); }
void BM_CrowdEngineOpenGl(benchmark::State& state) { engineFrame(state, true); }
void BM_CrowdRawCopyOpenGl(benchmark::State& state) { rawFrame(state, true, false); }
void BM_CrowdRawGeometryOpenGl(benchmark::State& state) { rawFrame(state, true, true); }

BENCHMARK(BM_CrowdEngineSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdRawCopySoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdRawGeometrySoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdEngineOpenGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdRawCopyOpenGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdRawGeometryOpenGl)->Unit(benchmark::kMillisecond);

}  // namespace
