/*
 * Answers the renderer interface with empty bodies, so drawing code can run with no window or
 * graphics device. Its queries give fixed answers: a 1024 by 768 output and stats that no call
 * here updates.
 */
#pragma once
// A renderer that draws nothing, for fuzz targets that exercise drawing code.

#include "engine/renderer.h"

struct NullRenderer : engine::Renderer {
  engine::RenderStats stats;
  engine::Size outputSize() const override { return {1024, 768}; }
  void beginFrame(engine::Color4B) override {}
  void endFrame() override {}
  void drawSolidRect(const engine::Rect&, const engine::AffineTransform&, engine::Color4B) override {}
  void drawTexturedQuad(const engine::TexturedQuad&) override {}
  void drawTriangles(const engine::Texture*, const engine::TexturedVertex*, size_t,
                     const engine::AffineTransform&, engine::BlendMode) override {}
  void pushClipRect(const engine::Rect&) override {}
  void popClipRect() override {}
  void beginStencil(float, bool) override {}
  void beginStencilContent() override {}
  void endStencil() override {}
  // False reports that there is no picture, and the image passed in stays untouched.
  bool readLastFrame(engine::Image&) override { return false; }
  const engine::RenderStats& lastFrameStats() const override { return stats; }
};
