#pragma once
// The battle's pictures come from its sheets when they are cached (one
// shared texture), else from their own files.

#include <string_view>

namespace engine {
class Sprite;
}

// Autoreleased; null (reported once) when neither exists.
engine::Sprite* battlePicture(std::string_view name);
