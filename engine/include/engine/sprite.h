#pragma once
// A node that draws one picture: a whole texture, part of one, or a cached
// sprite frame (rotated and trimmed frames included). Anchored at its centre.
// A trimmed frame keeps its untrimmed size as content size and draws the
// trimmed part where it sat, so swapping frames of an animation never jumps.

#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/ref_ptr.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
 public:
  // Autoreleased, or null when the file, texture or frame is missing (the
  // missing asset is reported once).
  static Sprite* create();
  static Sprite* create(std::string_view file);
  static Sprite* create(std::string_view file, const Rect& rect);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(std::string_view name);
  ~Sprite() override;

  bool init() override;
  bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
  bool initWithSpriteFrame(SpriteFrame* frame);

  // Shows another frame (its texture, rect, rotation and trim). A null or
  // unknown frame leaves the sprite as it was.
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(std::string_view name);
  void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
  void setDisplayFrame(std::string_view name) { setSpriteFrame(name); }
  // The frame shown now (made from texture and rect when none was set).
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(const SpriteFrame* frame) const;

  // Keeps the texture rect; a sprite with none takes the whole texture.
  void setTexture(Texture* texture);
  void setTexture(std::string_view file);
  Texture* getTexture() const { return texture_; }

  // The part of the texture shown, in pixels (unrotated size); the content
  // size follows it. The three-argument form also sets rotation and the
  // untrimmed size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }
  // Where the trimmed picture sits in the content rectangle.
  Vec2 getOffsetPosition() const { return quadOrigin_; }

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(BlendMode mode) { blend_ = mode; }
  BlendMode getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  Sprite() = default;

 private:
  void updateQuadOrigin();
  void setFrameReference(SpriteFrame* frame);

  RefPtr<Texture> texture_;
  RefPtr<SpriteFrame> frame_;  // when a frame is shown
  Rect rect_;
  bool rotated_ = false;
  Vec2 frameOffset_;  // trimmed centre minus untrimmed centre, before flipping
  Vec2 quadOrigin_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
