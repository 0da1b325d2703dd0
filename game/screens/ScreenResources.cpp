/*
 * Passes the screens' housekeeping on to the engine's shared sprite frame and texture caches,
 * taking a list of sheets one file at a time in the order given.
 */
#include "screens/ScreenResources.h"

#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

void purgeTextureCache() { engine::TextureCache::instance().trimToBudget(); }

void addSpriteSheets(std::initializer_list<std::string_view> sheets) {
  for (auto sheet : sheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

void removeSpriteSheets(std::initializer_list<std::string_view> sheets) {
  for (auto sheet : sheets) engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
}
