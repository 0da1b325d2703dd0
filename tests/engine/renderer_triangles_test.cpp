// The quads-as-triangles path that OpenGL and the other accelerated renderers
// take, drawn off-screen on SDL's software renderer and held against the copy
// path: the same pictures in the same places, and runs of one texture and
// blend drawn in one call.
#include <SDL.h>

#include <vector>

#include "engine/sprite.h"
#include "render_fixture.h"
#include "sdl/sdl_renderer.h"

namespace render_test {
namespace {

// A software frame whose renderer takes the given quad path.
struct TriangleFrame {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<SdlRenderer> renderer;

  explicit TriangleFrame(SdlRenderer::QuadPath path) {
    if (sdl) renderer = std::make_unique<SdlRenderer>(sdl, surface, path);
  }
  ~TriangleFrame() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

// 16x8: left half red, right half blue, top row green, so a wrong turn,
// flip or texture corner shows.
Image markedPicture() {
  Image picture = solidImage(16, 8, kRed);
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) setPixel(picture, x, y, kBlue);
  for (int x = 0; x < 16; ++x) setPixel(picture, x, 0, kGreen);
  return picture;
}

// The same picture stored turned a quarter clockwise, as atlases keep some frames.
Image turnedClockwise(const Image& picture) {
  Image turned = solidImage(picture.height, picture.width, kClear);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      setPixel(turned, picture.height - 1 - y, x, picture.pixelAt(x, y));
  return turned;
}

AffineTransform placed(float x, float y, float degrees, float scale) {
  const float r = degreesToRadians(degrees);
  // Clockwise in y-up design space.
  return {std::cos(r) * scale, -std::sin(r) * scale, std::sin(r) * scale, std::cos(r) * scale, x, y};
}

struct QuadCase {
  const char* what;
  AffineTransform place;
  bool turnedTexture, flipX, flipY;
  uint8_t alpha;
  BlendMode blend;
};

TEST_F(RenderTest, QuadsAsTrianglesDrawWhatCopiesDraw) {
  Texture* picture = Texture::createWithImage(markedPicture());
  Texture* turned = Texture::createWithImage(turnedClockwise(markedPicture()));
  // The turned texture is drawn slightly askew: SDL's software renderer
  // redraws an upright pair of triangles as a copy, which cannot turn the
  // texture; an accelerated renderer has no such shortcut.
  const QuadCase cases[] = {
      {"plain", placed(40, 600, 0, 8), false, false, false, 255, BlendMode::Normal},
      {"turned", placed(330, 560, 30, 6), false, false, false, 255, BlendMode::Normal},
      {"flipped x", placed(600, 600, 0, 6), false, true, false, 255, BlendMode::Normal},
      {"flipped y", placed(800, 600, 0, 6), false, false, true, 255, BlendMode::Normal},
      {"half see-through", placed(40, 330, 0, 8), false, false, false, 128, BlendMode::Normal},
      {"additive", placed(40, 430, 0, 8), false, false, false, 255, BlendMode::Additive},
      {"stored turned", placed(400, 300, 1, 8), true, false, false, 255, BlendMode::Normal},
      {"stored turned, turned", placed(700, 250, -60, 5), true, false, false, 255, BlendMode::Normal},
  };
  auto drawFrame = [&](Renderer& r) {
    r.beginFrame({30, 30, 30, 255});
    for (const QuadCase& c : cases) {
      TexturedQuad q;
      q.texture = c.turnedTexture ? turned : picture;
      q.rotated = c.turnedTexture;
      q.source = {0, 0, 16, 8};
      q.destination = {0, 0, 16, 8};
      q.flipX = c.flipX;
      q.flipY = c.flipY;
      q.nodeToWorld = c.place;
      q.tint = {255, 255, 255, c.alpha};
      q.blend = c.blend;
      r.drawTexturedQuad(q);
    }
    // A stencil whose mask is a quad: 160x80 from (100, 40).
    r.beginStencil(1, false);
    TexturedQuad mask;
    mask.texture = picture;
    mask.source = {0, 0, 16, 8};
    mask.destination = {0, 0, 16, 8};
    mask.nodeToWorld = placed(100, 40, 0, 10);
    mask.tint = {255, 255, 255, 255};
    r.drawTexturedQuad(mask);
    r.beginStencilContent();
    r.drawSolidRect({0, 0, 400, 200}, AffineTransform::identity(), kGreen);
    r.endStencil();
    r.endFrame();
  };

  Image frames[2];
  RenderStats stats[2];
  const SdlRenderer::QuadPath paths[2] = {SdlRenderer::QuadPath::Auto, SdlRenderer::QuadPath::Triangles};
  for (int i = 0; i < 2; ++i) {
    TriangleFrame frame(paths[i]);
    ASSERT_TRUE(frame.renderer);
    drawFrame(*frame.renderer);
    ASSERT_TRUE(frame.renderer->readLastFrame(frames[i]));
    stats[i] = frame.renderer->lastFrameStats();
  }
  // Inside each colour of each quad, away from the edges where filtering
  // differs: picture points (x right, y down, in picture pixels), over both
  // triangles of the quad.
  struct Probe {
    Vec2 at;
    bool lastColumnOfTexture;
  };
  std::vector<Probe> probes;
  for (float x : {2.0f, 6.0f, 10.0f, 14.0f}) {
    for (float y : {2.0f, 4.0f, 5.5f}) probes.push_back({{x, y}, false});
    probes.push_back({{x, 0.5f}, true});
  }
  auto pixelOf = [](const AffineTransform& place, Vec2 p) {
    Vec2 world = place.apply({p.x, 8 - p.y});
    return std::pair<int, int>{int(world.x), int(768 - world.y)};
  };
  for (const QuadCase& c : cases) {
    for (const Probe& probe : probes) {
      // SDL's software triangles never sample a texture's last column, which
      // is the stored-turned picture's top row.
      if (c.turnedTexture && probe.lastColumnOfTexture) continue;
      auto [x, y] = pixelOf(c.place, probe.at);
      SCOPED_TRACE(testing::Message() << c.what << " at " << x << "," << y);
      EXPECT_FALSE(near(frames[0].pixelAt(x, y), {30, 30, 30, 255}));
      EXPECT_TRUE(near(frames[1].pixelAt(x, y), frames[0].pixelAt(x, y), 12));
    }
  }
  // The stencil shows its content inside the mask only.
  EXPECT_TRUE(near(frames[1].pixelAt(180, 768 - 80), kGreen));
  EXPECT_TRUE(near(frames[1].pixelAt(300, 768 - 80), {30, 30, 30, 255}));
  // Copies draw nothing on the triangle path but the stencil layer; texture
  // and blend changes and the stencil cut it into few calls.
  EXPECT_EQ(stats[1].copies, 1);
  EXPECT_GT(stats[0].copies, 8);
  EXPECT_LE(stats[1].geometryCalls, 6);
}

TEST_F(RenderTest, RunsOfOneTextureAndBlendAreOneCallUntilAClipCutsThem) {
  Texture* a = Texture::createWithImage(solidImage(4, 4, kRed));
  Texture* b = Texture::createWithImage(solidImage(4, 4, kBlue));
  struct Step {
    const Texture* texture;
    BlendMode blend;
    bool clipBefore;
  };
  const Step plan[] = {{a, BlendMode::Normal, false},   {a, BlendMode::Normal, false},
                       {a, BlendMode::Normal, false},   {a, BlendMode::Additive, false},
                       {b, BlendMode::Additive, false}, {b, BlendMode::Additive, false},
                       {b, BlendMode::Additive, true},  {b, BlendMode::Additive, false}};
  TriangleFrame frame(SdlRenderer::QuadPath::Triangles);
  ASSERT_TRUE(frame.renderer);
  Renderer& r = *frame.renderer;
  r.beginFrame(kBlack);
  float x = 10;
  for (const Step& step : plan) {
    if (step.clipBefore) r.pushClipRect({0, 0, 1024, 768});
    TexturedQuad q;
    q.texture = step.texture;
    q.blend = step.blend;
    q.source = {0, 0, 4, 4};
    q.destination = {x, 10, 20, 20};
    q.tint = {255, 255, 255, 255};
    r.drawTexturedQuad(q);
    x += 30;
  }
  r.popClipRect();
  r.endFrame();
  // a normal x3 | a additive | b additive x2 | clip | b additive x2
  EXPECT_EQ(r.lastFrameStats().geometryCalls, 4);
  EXPECT_EQ(r.lastFrameStats().copies, 0);
  Image f;
  ASSERT_TRUE(r.readLastFrame(f));
  EXPECT_TRUE(near(f.pixelAt(20, 768 - 20), kRed));
  EXPECT_TRUE(near(f.pixelAt(20 + 7 * 30, 768 - 20), kBlue));
  EXPECT_TRUE(near(f.pixelAt(35, 768 - 20), kBlack));  // the gap between quads
}

}  // namespace
}  // namespace render_test
