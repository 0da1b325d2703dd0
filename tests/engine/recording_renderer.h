/*
 * Stands in for a real renderer and keeps what it is asked to draw, so tests can check it without
 * a screen. Solid and textured rectangles share one list in drawing order, while triangles go to a
 * list of their own. The lists are emptied when a frame begins, not when it ends, so they can be
 * read after the frame.
 */
#pragma once
// Test double: remembers every rectangle drawn, in world space, per frame.
// Textured quads are kept whole as well, so tests can read what was drawn
// from which part of which texture.

#include <vector>

#include "engine/renderer.h"

struct RecordingRenderer : engine::Renderer {
  struct Quad {
    engine::Rect world;
    engine::Color4B color;
  };
  std::vector<Quad> quads;
  std::vector<engine::TexturedQuad> textured;
  std::vector<engine::TexturedVertex> triangles;  // in world space
  // Pushes minus pops, so 0 means they were balanced. It carries over from frame to frame.
  int clipDepth = 0;
  int frames = 0;
  bool inFrame = false;
  // Nothing here fills this in; lastFrameStats returns it as it stands, so a test can set the
  // values itself.
  engine::RenderStats stats;

  engine::Size outputSize() const override { return {1024, 768}; }
  // Clears only the drawing lists. Tests that visit nodes directly can call it between visits to
  // start with empty lists.
  void beginFrame(engine::Color4B) override {
    quads.clear();
    textured.clear();
    triangles.clear();
    inFrame = true;
  }
  void endFrame() override {
    inFrame = false;
    ++frames;
  }
  void drawSolidRect(const engine::Rect& local, const engine::AffineTransform& nodeToWorld,
                     engine::Color4B color) override {
    quads.push_back({nodeToWorld.applyRect(local), color});
  }
  void drawTexturedQuad(const engine::TexturedQuad& quad) override {
    // Goes into the common list too, with the tint as its colour, so the order against solid
    // rectangles is kept.
    quads.push_back({quad.nodeToWorld.applyRect(quad.destination), quad.tint});
    textured.push_back(quad);
  }
  // Vertices are copied before they are moved to world space, which leaves the caller's array
  // untouched. The texture and blend mode are not recorded.
  void drawTriangles(const engine::Texture*, const engine::TexturedVertex* vertices, size_t count,
                     const engine::AffineTransform& nodeToWorld, engine::BlendMode) override {
    for (size_t i = 0; i < count; ++i) {
      engine::TexturedVertex v = vertices[i];
      v.position = nodeToWorld.apply(v.position);
      triangles.push_back(v);
    }
  }
  void pushClipRect(const engine::Rect&) override { ++clipDepth; }
  void popClipRect() override { --clipDepth; }
  // Stencil calls leave no trace, so content drawn between them is recorded as if it were not
  // masked.
  void beginStencil(float, bool) override {}
  void beginStencilContent() override {}
  void endStencil() override {}
  // There are no pixels to give; the false result says so and the image is left as it was.
  bool readLastFrame(engine::Image&) override { return false; }
  const engine::RenderStats& lastFrameStats() const override { return stats; }
};
