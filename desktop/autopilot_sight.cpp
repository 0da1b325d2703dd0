/*
 * Reads the engine's node tree and turns it into what the bot can act on: clipped rectangles,
 * frames, buttons, texts and numbers. Geometry goes through drawnRect, which starts from shown and
 * clips to picture. The tree walks go depth first from a given root and drop a hidden node with
 * its whole subtree. Sprite and button tests share the per-type cache in nodeAs, the only state
 * kept between calls.
 */
#include "autopilot_sight.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/director.h"
#include "engine/menu_item.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/text_label.h"

namespace sight {
namespace {

// The bot asks every node on screen whether it is a sprite or a button many
// times a frame, and a dynamic_cast each time was a fifth of a logic-only
// run. The answer depends only on the node's own type, so it is remembered
// per type: where the T lies inside it, or that it is none.
template <typename T>
T* nodeAs(engine::Node* node) {
  if (!node) return nullptr;
  static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  // Polymorphic objects sit at pointer-aligned addresses, so -1 can never be a real distance; 0
  // can, and means the T starts where the Node does.
  constexpr std::ptrdiff_t kNotOne = -1;
  const std::type_info* type = &typeid(*node);
  auto known = offsets.find(type);
  // Only the first node of a type pays for the cast; a failed cast is stored too, so plain nodes
  // stay cheap to reject.
  if (known == offsets.end()) {
    T* cast = dynamic_cast<T*>(node);
    known =
        offsets.emplace(type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(node) : kNotOne)
            .first;
  }
  return known->second == kNotOne ? nullptr
                                  : reinterpret_cast<T*>(reinterpret_cast<char*>(node) + known->second);
}

template <typename T>
const T* nodeAs(const engine::Node* node) {
  return nodeAs<T>(const_cast<engine::Node*>(node));
}

}  // namespace

engine::Rect picture() {
  const engine::Director& director = engine::Director::instance();
  return {director.getVisibleOrigin(), director.getVisibleSize()};
}

bool shown(const engine::Node* node) {
  if (!node || !node->isRunning() || node->getDisplayedOpacity() == 0) return false;
  // Visibility is each node's own flag, so one hidden ancestor is enough to hide the node.
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

bool empty(const engine::Rect& rect) { return rect.size.width <= 0 || rect.size.height <= 0; }

engine::Rect drawnRect(const engine::Node* node) {
  if (!shown(node)) return {};
  const engine::Size size = node->getContentSize();
  const engine::Rect world = node->nodeToWorldTransform().applyRect({0, 0, size.width, size.height});
  const engine::Rect view = picture();
  const float x0 = std::max(world.minX(), view.minX()), x1 = std::min(world.maxX(), view.maxX());
  const float y0 = std::max(world.minY(), view.minY()), y1 = std::min(world.maxY(), view.maxY());
  // With a view from 0 to 480, a node spanning 460 to 520 keeps x 460 and width 20; one starting
  // at 480 only touches the edge and counts as off screen.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Vec2 centreOf(const engine::Rect& rect) { return {rect.midX(), rect.midY()}; }

// A node with nothing on screen still yields a point, the centre of an empty Rect, so test
// drawnRect with empty first where that matters.
engine::Vec2 centreOf(const engine::Node* node) { return centreOf(drawnRect(node)); }

bool showsFrame(const engine::Node* node, std::string_view frameName) {
  const auto* sprite = nodeAs<engine::Sprite>(node);
  // Without the frame check, a missing frame could compare equal to a failed lookup.
  if (!sprite || !sprite->getSpriteFrame()) return false;
  return sprite->getSpriteFrame() == engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName);
}

int countShown(const engine::Node* root, std::string_view frameName) {
  if (!root || !root->isVisible()) return 0;
  int count = showsFrame(root, frameName) ? 1 : 0;
  for (const engine::Node* child : root->getChildren()) count += countShown(child, frameName);
  return count;
}

engine::Node* findShown(engine::Node* root, int tag) {
  if (!root || !root->isVisible()) return nullptr;
  // A parent wins over its children, and an earlier sibling's subtree over a later sibling.
  if (root->getTag() == tag) return root;
  for (engine::Node* child : root->getChildren())
    if (engine::Node* found = findShown(child, tag)) return found;
  return nullptr;
}

engine::Node* shownLook(const engine::MenuItem* item) {
  if (!item) return nullptr;
  for (engine::Node* child : item->getChildren())
    if (child->isVisible()) return child;
  return nullptr;
}

// Appends to `out` without clearing it; `root` must not be null and is not itself tested as a
// button.
void collectButtons(engine::Node* root, std::vector<engine::MenuItem*>& out) {
  for (engine::Node* child : root->getChildren()) {
    if (!child->isVisible()) continue;
    if (auto* item = nodeAs<engine::MenuItem>(child)) {
      if (item->isEnabled() && !empty(drawnRect(item))) out.push_back(item);
      // Even a disabled button ends the descent, so nothing inside a button is collected.
      continue;
    }
    collectButtons(child, out);
  }
}

std::string textOf(const engine::Node* label) {
  const auto* text = dynamic_cast<const engine::TextLabel*>(label);
  return text && shown(label) ? text->getString() : std::string();
}

namespace {
std::optional<int> leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '/') ++i;
  // Stopping at the slash keeps "--/40" from reading as 40.
  if (i == text.size() || text[i] == '/') return std::nullopt;
  long value = 0;
  // Capped at every digit, so a long run such as "12345678901" ends at 1000000000, which fits an
  // int.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(value * 10 + (text[i] - '0'), 1'000'000'000L);
  return static_cast<int>(value);
}
}  // namespace

std::optional<int> numberIn(const std::string& text) { return leadingNumber(text); }

std::optional<int> numberAfterSlash(const std::string& text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  // For "12/40" the slash is at 2 and "40" is parsed; a slash at the very end leaves an empty view
  // and gives nothing.
  return leadingNumber(std::string_view(text).substr(slash + 1));
}

}  // namespace sight
