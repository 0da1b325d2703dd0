#pragma once
// The scene the application starts with until the splash screen exists: the
// game's dark backdrop over the whole design space.

#include "engine/scene.h"

class FirstScene {
 public:
  static engine::Scene* scene();
};
