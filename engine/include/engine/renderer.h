#pragma once
// What nodes draw through while the director visits the running scene. A
// frame is everything submitted between beginFrame and endFrame, in visit
// order. Coordinates are local to the node; `nodeToWorld` takes them to
// design space (the design resolution's points, y up), and the backend maps
// design space to pixels.

#include <cstddef>

#include "engine/geometry.h"
#include "engine/image.h"

namespace engine {

class Texture;

enum class BlendMode { Normal, Additive };

// One picture (or part of a texture) drawn into a rectangle of node space.
struct TexturedQuad {
  const Texture* texture = nullptr;
  Rect source;           // in texture pixels from the top left, with the picture's own (unrotated) size
  bool rotated = false;  // the picture is stored turned 90 degrees clockwise (its region is height wide)
  Rect destination;      // node space, y up; the picture is stretched to fill it
  bool flipX = false;
  bool flipY = false;
  AffineTransform nodeToWorld;
  Color4B tint;  // multiplies the picture; alpha is the final opacity
  BlendMode blend = BlendMode::Normal;
};

// A triangle corner for shapes a quad cannot express (radial timers, skew).
struct TexturedVertex {
  Vec2 position;  // node space
  Vec2 texCoord;  // texture pixels from the top left
  Color4B color;
};

// What the last frame cost in backend calls (benchmarks, tests, stats).
struct RenderStats {
  int copies = 0;         // plain and turned quads, and solid rectangles
  int geometryCalls = 0;  // batched triangle submissions
  int stencilLayers = 0;  // stencils that drew through off-screen layers
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The output in pixels (window or off-screen frame).
  virtual Size outputSize() const = 0;

  // Starts a frame cleared to `clear`. Design space is mapped onto the output
  // the way the director's view says (its design size, scale and viewport);
  // without a view one design point is one pixel.
  virtual void beginFrame(Color4B clear) = 0;
  // Submits the frame: presents it in a window, keeps it off-screen.
  virtual void endFrame() = 0;

  virtual void drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld, Color4B color) = 0;
  virtual void drawTexturedQuad(const TexturedQuad& quad) = 0;
  // `count` is a multiple of 3. A null texture draws vertex colours only.
  virtual void drawTriangles(const Texture* texture, const TexturedVertex* vertices, size_t count,
                             const AffineTransform& nodeToWorld, BlendMode blend) = 0;

  // Clip rectangles are in world space and nest (each one intersects the
  // one around it).
  virtual void pushClipRect(const Rect& worldRect) = 0;
  virtual void popClipRect() = 0;

  // Stencil clipping. Draws between beginStencil and beginStencilContent form
  // the mask and are not shown; draws between beginStencilContent and
  // endStencil are shown only where the mask's alpha is above
  // `alphaThreshold` (0..1), or only where it is not when `inverted`. A
  // threshold of 1 or more takes the mask's drawn shapes whole, ignoring
  // texture alpha. Stencils nest. The content is drawn into a layer of its
  // own first, so additive draws inside a stencil only brighten content
  // drawn before them in the same stencil, not what lies below it.
  virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
  virtual void beginStencilContent() = 0;
  virtual void endStencil() = 0;

  // The pixels of the last finished frame. False when this renderer cannot
  // read them back (a window shows its frames and keeps none).
  virtual bool readLastFrame(Image& out) = 0;
  virtual const RenderStats& lastFrameStats() const = 0;

  // Uploads `texture` now, so that the frame that first draws it does not
  // wait for the upload (loading screens call it). Renderers that upload
  // nothing ignore it.
  virtual void prepareTexture(const Texture&) {}
};

}  // namespace engine
