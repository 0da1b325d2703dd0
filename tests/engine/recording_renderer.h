#pragma once
// Test double: remembers every rectangle drawn, in world space, per frame.

#include <vector>

#include "engine/renderer.h"

struct RecordingRenderer : engine::Renderer {
  struct Quad {
    engine::Rect world;
    engine::Color4B color;
  };
  std::vector<Quad> quads;
  int frames = 0;
  bool inFrame = false;

  void beginFrame(engine::Color4B) override {
    quads.clear();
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
};
