/*
 * Describes a region of a texture together with its rotation, trim offset and untrimmed size; a
 * frame cannot be created without a texture.
 */
#include "engine/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                                 Size originalSize) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
  frame->autorelease();
  return frame;
}

// For an untrimmed region: no rotation, no offset, and the original size equals the rectangle's.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
  return create(texture, rect, false, {}, rect.size);
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize) {}

SpriteFrame::~SpriteFrame() = default;

}  // namespace engine
