/*
 * Draws a node's subtree clipped by a stencil node or, when no stencil is set, by a rectangle in
 * the node's own space. The stencil is not visited as a child, so this class passes enter and exit
 * on to it and visits it itself.
 */
#include "engine/clipping_node.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  node->init();
  node->setStencil(stencil);
  node->autorelease();
  return node;
}

ClippingNode::~ClippingNode() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (stencil_ && isRunning() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) {
  // NaN would pass through std::clamp, so non-finite input becomes 1 instead; 1.7 also ends at 1
  // and -0.2 at 0.
  alphaThreshold_ = std::isfinite(threshold) ? std::clamp(threshold, 0.0f, 1.0f) : 1.0f;
}

void ClippingNode::setClippingRegion(const Rect& rect) {
  clipRect_ = rect;
  hasClipRect_ = true;
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
  if (!isVisible() || !clippingEnabled_ || (!stencil_ && !hasClipRect_)) {
    Node::visit(renderer, parentToWorld, parentDirty);
    return;
  }
  const AffineTransform world = parentToWorld * nodeToParentTransform();
  if (stencil_) {
    renderer.beginStencil(alphaThreshold_, inverted_);
    // The stencil is placed relative to this node and so gets world; Node::visit below takes the
    // parent's transform, as this method does.
    stencil_->visit(renderer, world, true);
    renderer.beginStencilContent();
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.endStencil();
  } else {
    renderer.pushClipRect(world.applyRect(clipRect_));
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.popClipRect();
  }
}

}  // namespace engine
