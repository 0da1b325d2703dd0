#pragma once
// A picture by its name: the cached sprite frame when a loaded sheet holds
// it, the file of that name otherwise. Screens that share pictures with the
// battle's sheets use it so that either source serves.

#include <string_view>

namespace engine {
class Sprite;
}

engine::Sprite* createPicture(std::string_view name);
