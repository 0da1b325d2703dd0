#pragma once
// A picture by its name: the cached sprite frame when a loaded sheet holds
// it, the file of that name otherwise. Screens that share pictures with the
// battle's sheets use it so that either source serves.

#include <string_view>

#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

engine::Sprite* createPicture(std::string_view name);
// The same picture placed at `position` in `parent`; null (nothing added)
// when there is none.
engine::Sprite* addPicture(engine::Node* parent, std::string_view name, engine::Vec2 position, int z = 0);
