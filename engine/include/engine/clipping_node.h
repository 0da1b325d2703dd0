#pragma once
// Shows its children only inside a region: either a rectangle of its own
// space, or the shape of a stencil node (drawn only as a mask) where the
// stencil's alpha is above the threshold, or outside it when inverted.
//
// The rectangle is clipped as its axis-aligned bounds in world space, so a
// rotated clipping node clips to the box around its rectangle. The stencil
// is visited with the clipping node's transform and is not a child: it
// enters and leaves the scene with the clipping node.

#include "engine/node.h"
#include "engine/ref_ptr.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  // A null stencil leaves only the rectangle clip (if set).
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  // 0..1; 1 (the default) takes the stencil's drawn shapes whole.
  void setAlphaThreshold(float threshold);
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

  // Clips to `rect` (node space) when no stencil is set.
  void setClippingRegion(const Rect& rect);
  const Rect& getClippingRegion() const { return clipRect_; }
  void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
  bool isClippingEnabled() const { return clippingEnabled_; }

  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;

 protected:
  ClippingNode() = default;

 private:
  RefPtr<Node> stencil_;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
  Rect clipRect_;
  bool hasClipRect_ = false;
  bool clippingEnabled_ = true;
};

}  // namespace engine
