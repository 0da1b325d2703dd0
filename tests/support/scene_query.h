#pragma once
// Finding nodes in a scene graph the way a tester points at them: by tag, by
// name or by class, depth first in child order, the root included.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace testsupport {

// The first node under `root` (itself included) for which `match` holds.
engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match);
// Every such node, in visiting order.
std::vector<engine::Node*> findNodes(engine::Node* root, const std::function<bool(engine::Node*)>& match);

engine::Node* findByTag(engine::Node* root, int tag);
engine::Node* findByName(engine::Node* root, std::string_view name);

template <class T>
T* findFirst(engine::Node* root) {
  return static_cast<T*>(findNode(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}
template <class T>
std::vector<T*> findAll(engine::Node* root) {
  std::vector<T*> out;
  for (engine::Node* n : findNodes(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }))
    out.push_back(static_cast<T*>(n));
  return out;
}

// The same, in the director's running scene.
engine::Node* inRunningScene(int tag);
engine::Node* inRunningScene(std::string_view name);

// The middle of a node's content in world points: where a finger taps it.
engine::Vec2 centreOf(const engine::Node* node);

}  // namespace testsupport
