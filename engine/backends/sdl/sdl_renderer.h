#pragma once
// The SDL_Renderer drawing backend. A frame is collected as commands already
// mapped to output pixels, then submitted at endFrame. On SDL's software
// renderer plain and rotated quads go through SDL_RenderCopyExF, which it
// does faster than triangles; skewed quads and triangles, and on every
// other renderer all quads, go through SDL_RenderGeometry, runs with the
// same texture and blend in one call. The command and
// vertex buffers keep their capacity, so a steady scene allocates nothing.

#include <SDL.h>

#include <deque>
#include <unordered_set>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

class SdlRenderer : public Renderer, public TextureUploader {
 public:
  // How quads are drawn: as suits the renderer (copies on SDL's software
  // renderer, batched triangles on the others), or always as triangles, so
  // that the accelerated renderers' path can be drawn off-screen too.
  enum class QuadPath { Auto, Triangles };

  // Draws through `renderer`, which stays the caller's. `offscreen` is the
  // surface a software renderer draws into (frames can then be read back),
  // or null for a window, which is presented at endFrame.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen, QuadPath quads = QuadPath::Auto);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Size outputSize() const override;
  void beginFrame(Color4B clear) override;
  void endFrame() override;
  void drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld, Color4B color) override;
  void drawTexturedQuad(const TexturedQuad& quad) override;
  void drawTriangles(const Texture* texture, const TexturedVertex* vertices, size_t count,
                     const AffineTransform& nodeToWorld, BlendMode blend) override;
  void pushClipRect(const Rect& worldRect) override;
  void popClipRect() override;
  void beginStencil(float alphaThreshold, bool inverted) override;
  void beginStencilContent() override;
  void endStencil() override;
  bool readLastFrame(Image& out) override;

  void textureDestroyed(Texture& texture, void* handle) override;

  const RenderStats& lastFrameStats() const override { return stats_; }

 private:
  struct GpuTexture {
    SDL_Texture* texture = nullptr;
    const Texture* owner = nullptr;
    int width = 0, height = 0;
    Color4B mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
  };
  enum class Op : uint8_t { Quad, Geometry, PushClip, PopClip, StencilMask, StencilContent, StencilEnd };
  struct Command {
    Op op = Op::Quad;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool copy = false;  // drawable by a copy (quads) or a fill (solid rects)
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool inverted = false;
    float threshold = 0;
    GpuTexture* texture = nullptr;  // null: solid colour
    Color4B color;
    SDL_Rect source{};
    SDL_FRect dest{};
    double angle = 0;
    SDL_FPoint corners[4]{};  // top left, top right, bottom right, bottom left of the picture
    SDL_FPoint uv[4]{};
    uint32_t first = 0, count = 0;  // Geometry: range in vertices_
    SDL_FRect bounds{};             // pixels covered; the clip for PushClip
  };
  // A quad in output pixels: top left, top right, bottom right and bottom
  // left of the picture, with their texture coordinates.
  struct QuadShape {
    SDL_FPoint corners[4];
    SDL_FPoint uv[4];
    SDL_FRect bounds;
  };
  // Off-screen targets for one nesting depth of stencils, kept across frames.
  struct Layer {
    SDL_Texture* mask = nullptr;
    SDL_Texture* content = nullptr;
    SDL_Texture* result = nullptr;
    int width = 0, height = 0;
    std::vector<uint8_t> maskPixels, contentPixels;
  };
  struct Target {
    SDL_Texture* texture = nullptr;  // null: the output
    SDL_Point offset{};              // output pixel at the target's top left
    bool solidMask = false;          // drawing a mask that ignores texture alpha
  };

  GpuTexture* upload(const Texture* texture);
  AffineTransform toPixels(const AffineTransform& nodeToWorld) const;
  bool visible(const SDL_FRect& b) const {
    return b.x < output_.width && b.y < output_.height && b.x + b.w > 0 && b.y + b.h > 0;
  }
  void appendQuadGeometry(GpuTexture* texture, Color4B tint, SDL_BlendMode blend, const QuadShape& shape);
  void appendGeometryCommand(const Command& c);

  void submit();
  size_t runStencil(size_t index, int depth);
  size_t matching(size_t index, Op wanted) const;
  void execute(const Command& c);
  void drawGeometryCommand(const Command& c);
  void appendBatch(GpuTexture* texture, SDL_BlendMode blend, const SDL_Vertex* v, size_t n);
  void appendBatchInPlace(GpuTexture* texture, SDL_BlendMode blend, uint32_t first, uint32_t count);
  bool batchHolds(GpuTexture* texture, SDL_BlendMode blend) const;
  void copyInPlaceRunToBatch();
  void flushBatch();
  void applyTextureState(GpuTexture& t, Color4B mod, SDL_BlendMode blend, SDL_ScaleMode scale);
  void setTarget(const Target& target, bool clear);
  void applyClip();
  bool ensureLayer(int depth, int width, int height);

  SDL_Renderer* renderer_;
  SDL_Surface* offscreen_;
  // SDL's software rotation with filtering costs about twice the unfiltered
  // one; off-screen frames turn sprites unfiltered and filter only stretches.
  bool unfilteredTurns_;
  // Renderers that draw triangles in bulk (OpenGL and the like) take quads as
  // batched geometry: one call per run of a texture instead of one per quad.
  bool quadsAsGeometry_;
  AffineTransform designToPixels_;
  Color4B clear_{0, 0, 0, 255};
  Size output_;
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  int collectMaskDepth_ = 0;
  std::vector<int> collectStencilStates_;  // 1 while collecting a mask, 0 while collecting content

  // Submission state.
  std::vector<SDL_Vertex> batch_;
  // A batch that is one stretch of vertices_ is drawn from there, uncopied;
  // it moves into batch_ only when something that is not joins it.
  uint32_t inPlaceFirst_ = 0, inPlaceCount_ = 0;
  GpuTexture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Rect> clips_;  // output pixels; the top one is in force
  Target target_;
  std::deque<Layer> layers_;  // a deque: nested stencils grow it while outer layers are in use
  RenderStats stats_;

  std::unordered_set<GpuTexture*> uploads_;
};

}  // namespace engine
