#pragma once
// Test double: remembers the solid rectangles of the last frame, in world
// space, in drawing order. Everything else is ignored.

#include <vector>

#include "engine/renderer.h"

struct RecordingRenderer : engine::Renderer {
  struct Quad {
    engine::Rect world;
    engine::Color4B color;
  };
  std::vector<Quad> quads;
  int frames = 0;

  engine::Size outputSize() const override { return {1024, 768}; }
  void beginFrame(engine::Color4B) override { quads.clear(); }
  void endFrame() override { ++frames; }
  void drawSolidRect(const engine::Rect& local, const engine::AffineTransform& nodeToWorld,
                     engine::Color4B color) override {
    quads.push_back({nodeToWorld.applyRect(local), color});
  }
  void drawTexturedQuad(const engine::TexturedQuad&) override {}
  void drawTriangles(const engine::Texture*, const engine::TexturedVertex*, size_t,
                     const engine::AffineTransform&, engine::BlendMode) override {}
  void pushClipRect(const engine::Rect&) override {}
  void popClipRect() override {}
  void beginStencil(float, bool) override {}
  void beginStencilContent() override {}
  void endStencil() override {}
  bool readLastFrame(engine::Image&) override { return false; }
  const engine::RenderStats& lastFrameStats() const override { return stats; }

  engine::RenderStats stats;
};
