#pragma once
// The root of what the director runs. Its content size is the window (design)
// size; its position is its lower-left corner.

#include "engine/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene();
};

}  // namespace engine
