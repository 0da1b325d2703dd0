#pragma once
// A running scene with one node in it, driven through the real director one
// 1/60 s frame at a time.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/has_percentage.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace action_test {

class ActionFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    engine::Director& director = engine::Director::instance();
    director.reset();
    scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);  // the scene starts running on the next frame
    node = engine::Node::create();
    scene->addChild(node);
  }
  void TearDown() override { engine::Director::instance().reset(); }

  static void frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::instance().mainLoop(kFrame);
  }
  static void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }
  static void frame(float dt) { engine::Director::instance().mainLoop(dt); }

  engine::Scene* scene = nullptr;
  engine::Node* node = nullptr;  // owned by the scene
};

// A node with a percentage, as a progress bar would have.
class PercentNode : public engine::Node, public engine::HasPercentage {
 public:
  static PercentNode* create() {
    auto* n = new PercentNode();
    n->init();
    n->autorelease();
    return n;
  }
  float getPercentage() const override { return percentage; }
  void setPercentage(float p) override { percentage = p; }
  float percentage = 0;
};

}  // namespace action_test
