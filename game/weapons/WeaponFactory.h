#pragma once
// The factory habit of the weapon objects: allocate, initialise, hand to the
// autorelease pool, or give null when initialisation failed.

#include <string_view>

#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace weapons {

template <class T, class Init>
T* made(T* object, Init init) {
  if (!init(object)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

// A picture the battle may hold as a cached sheet frame or as a file: the
// frame when a loaded sheet has it, else the file.
inline engine::Sprite* pictureSprite(std::string_view name) {
  if (engine::SpriteFrameCache::instance().hasSpriteFrame(name))
    return engine::Sprite::createWithSpriteFrameName(name);
  return engine::Sprite::create(name);
}

}  // namespace weapons
