/*
 * Searches a node tree with one recursive walker that takes a predicate; the tag and name lookups
 * are predicates handed to it, and the running-scene versions only supply the root.
 */
#include "support/scene_query.h"

#include "engine/director.h"
#include "engine/scene.h"

namespace testsupport {

namespace {

void collect(engine::Node* node, const std::function<bool(engine::Node*)>& match,
             std::vector<engine::Node*>& out, bool firstOnly) {
  // A null root ends the walk here with nothing found. In first-only mode a non-empty `out` is the
  // stop signal: the sibling calls still pending up the recursion return at once.
  if (!node || (firstOnly && !out.empty())) return;
  if (match(node)) {
    out.push_back(node);
    if (firstOnly) return;
  }
  for (engine::Node* child : node->getChildren()) collect(child, match, out, firstOnly);
}

}  // namespace

engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
  std::vector<engine::Node*> found;
  collect(root, match, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<engine::Node*> findNodes(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
  std::vector<engine::Node*> found;
  collect(root, match, found, false);
  return found;
}

engine::Node* findByTag(engine::Node* root, int tag) {
  return findNode(root, [tag](engine::Node* n) { return n->getTag() == tag; });
}

engine::Node* findByName(engine::Node* root, std::string_view name) {
  return findNode(root, [name](engine::Node* n) { return n->getName() == name; });
}

engine::Node* inRunningScene(int tag) {
  return findByTag(engine::Director::instance().getRunningScene(), tag);
}

engine::Node* inRunningScene(std::string_view name) {
  return findByName(engine::Director::instance().getRunningScene(), name);
}

engine::Vec2 centreOf(const engine::Node* node) {
  // The middle is taken in the node's own coordinates, (20, 10) for a 40 by 20 node, and only then
  // converted to world space.
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace testsupport
