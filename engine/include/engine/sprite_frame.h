#pragma once
// A picture inside a texture: where it sits, whether it is stored turned, and
// how it was trimmed from its original size.

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/ref_ptr.h"
#include "engine/texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // `rect` is in texture pixels with the picture's own (unrotated) size;
  // `offset` is the trimmed centre minus the untrimmed centre, y up.
  // Autoreleased; null without a texture.
  static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset,
                             Size originalSize);
  // An untrimmed, unrotated frame.
  static SpriteFrame* create(Texture* texture, const Rect& rect);
  ~SpriteFrame() override;

  Texture* getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
