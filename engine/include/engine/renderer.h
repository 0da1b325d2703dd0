#pragma once
// The drawing interface nodes call while the director visits the running
// scene. Coordinates given to it are local to the node; `nodeToWorld` takes
// them to design space (1024x768, y up). Backends map design space to pixels.

#include "engine/geometry.h"

namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame cleared to `clear`.
  virtual void beginFrame(Color4B clear) = 0;
  // Ends the frame (presents it or keeps it for a screenshot).
  virtual void endFrame() = 0;
  // Fills `local` (node space) with `color`, alpha blended.
  virtual void drawSolidRect(const Rect& local, const AffineTransform& nodeToWorld, Color4B color) = 0;
};

}  // namespace engine
