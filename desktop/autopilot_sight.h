#pragma once
// What a player can see: only nodes that are drawn, where they are drawn,
// and the pictures and texts they show. The bot reads the screen through
// these and nothing else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace sight {

// The picture, in design points.
engine::Rect picture();
// The node and all its ancestors are visible and it is not faded out.
bool shown(const engine::Node* node);
// Where the node's own picture lies on screen (world space), clipped to the
// picture; empty when none of it is on screen.
engine::Rect drawnRect(const engine::Node* node);
bool empty(const engine::Rect& rect);
engine::Vec2 centreOf(const engine::Rect& rect);
// The centre of what is drawn of the node.
engine::Vec2 centreOf(const engine::Node* node);
// True when the node is a sprite drawing the cached frame of that name.
bool showsFrame(const engine::Node* node, std::string_view frameName);
// Sprites drawing that frame under `root` (the node itself included).
int countShown(const engine::Node* root, std::string_view frameName);
// The first shown descendant (or the node itself) with that tag.
engine::Node* findShown(engine::Node* root, int tag);
// The look a button draws now (normal, pressed or disabled).
engine::Node* shownLook(const engine::MenuItem* item);
// Enabled, shown buttons under `root`, front-most last.
void collectButtons(engine::Node* root, std::vector<engine::MenuItem*>& out);
// The text of a shown label, or "".
std::string textOf(const engine::Node* label);
// The leading number of a text ("12/40" -> 12, "---" -> nothing).
std::optional<int> numberIn(const std::string& text);
// The number after the slash of "12/40".
std::optional<int> numberAfterSlash(const std::string& text);

}  // namespace sight
