/*
 * Looks in the sprite frame cache before trying a file, so a loaded sheet wins over a file of the
 * same name. A null result passes through addPicture untouched.
 */
#include "ui/Picture.h"

#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

engine::Sprite* createPicture(std::string_view name) {
  if (engine::SpriteFrameCache::instance().hasSpriteFrame(name))
    return engine::Sprite::createWithSpriteFrameName(name);
  return engine::Sprite::create(name);
}

engine::Sprite* addPicture(engine::Node* parent, std::string_view name, engine::Vec2 position, int z) {
  engine::Sprite* picture = createPicture(name);
  if (!picture) return nullptr;
  picture->setPosition(position);
  parent->addChild(picture, z);
  return picture;
}
