/*
 * Draws a rectangle of a texture as a node, either directly or as described by a sprite frame. The
 * create functions obtain a texture or frame and pass through made(), which runs the matching
 * init. Setters funnel into setTextureRect(), which stores the source rectangle, sizes the node
 * and has updateQuadOrigin() place the quad. draw() then just copies this prepared state into a
 * quad for the renderer.
 */
#include "engine/sprite.h"

#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine {
namespace {

// Takes over a newly allocated sprite: a failed init deletes it and yields null, a successful one
// hands it to autorelease.
template <typename Init>
Sprite* made(Sprite* sprite, Init&& init) {
  if (!init(sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

}  // namespace

Sprite* Sprite::create() {
  return made(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(std::string_view file) {
  Texture* texture = TextureCache::instance().addImage(file);
  return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(std::string_view file, const Rect& rect) {
  Texture* texture = TextureCache::instance().addImage(file);
  return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  if (!texture) return nullptr;
  return createWithTexture(texture, Rect({0, 0}, texture->size()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
  if (!texture) return nullptr;
  return made(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  return made(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

// An unknown name comes back from the cache as null, which createWithSpriteFrame() turns into a
// null sprite.
Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
  return createWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

Sprite::~Sprite() = default;

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
  if (!init()) return false;
  setTexture(texture);
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !init()) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::setFrameReference(SpriteFrame* frame) { frame_ = frame; }

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  setFrameReference(frame);
  if (frame->getTexture() != texture_) setTexture(frame->getTexture());
  // Must be set before setTextureRect(), which computes the quad origin from it.
  frameOffset_ = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(std::string_view name) {
  setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

// Hands back the stored frame only while it still matches what is shown. After a change of texture
// or rectangle it builds a new frame from the current state, or returns null when there is no
// texture.
SpriteFrame* Sprite::getSpriteFrame() const {
  if (frame_ && isFrameDisplayed(frame_)) return frame_;
  return SpriteFrame::create(texture_, rect_, rotated_, frameOffset_, getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
         frame->isRotated() == rotated_ && frame->getOffset() == frameOffset_;
}

void Sprite::setTexture(Texture* texture) {
  if (texture == texture_) return;
  texture_ = texture;
  // A sprite without a rectangle takes the whole texture; one that has a rectangle keeps it across
  // a texture change.
  if (texture_ && rect_.size == Size()) setTextureRect(Rect({0, 0}, texture_->size()));
}

void Sprite::setTexture(std::string_view file) {
  // If the file cannot be loaded, the current texture stays.
  if (Texture* texture = TextureCache::instance().addImage(file)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  // Equal sizes mean that nothing was trimmed, so an offset left from an earlier frame must not
  // shift the quad.
  if (untrimmedSize == rect.size) frameOffset_ = {};
  setContentSize(untrimmedSize);
  updateQuadOrigin();
}

// Centres the trimmed rectangle in the untrimmed content, then adds the offset, mirrored with the
// flip. Content 100x80, rectangle 60x40 and offset (5, -3) give (25, 17); flipped in x, (15, 17).
// It must run again whenever the content size, rectangle, offset or a flip changes.
void Sprite::updateQuadOrigin() {
  const Size& content = getContentSize();
  float dx = flippedX_ ? -frameOffset_.x : frameOffset_.x;
  float dy = flippedY_ ? -frameOffset_.y : frameOffset_.y;
  quadOrigin_ = {(content.width - rect_.size.width) / 2 + dx, (content.height - rect_.size.height) / 2 + dy};
}

void Sprite::setFlippedX(bool flipped) {
  flippedX_ = flipped;
  updateQuadOrigin();
}

void Sprite::setFlippedY(bool flipped) {
  flippedY_ = flipped;
  updateQuadOrigin();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
  const Color3B& color = getDisplayedColor();
  TexturedQuad quad;
  quad.texture = texture_;
  quad.source = rect_;
  quad.rotated = rotated_;
  // Keeps the upright size even for a rotated frame; the rotated flag goes to the renderer
  // separately.
  quad.destination = Rect(quadOrigin_, rect_.size);
  quad.flipX = flippedX_;
  quad.flipY = flippedY_;
  quad.nodeToWorld = nodeToWorld;
  quad.tint = {color.r, color.g, color.b, getDisplayedOpacity()};
  quad.blend = blend_;
  renderer.drawTexturedQuad(quad);
}

}  // namespace engine
