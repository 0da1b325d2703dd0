/*
 * Draws the share of a sprite's picture that a percentage reveals, either as a bar or as a sweep
 * around a point. draw mixes the colours into color_, lets buildBar or buildRadial fill vertices_,
 * and submits the triangles with the sprite's texture and blending. Both builders work in content
 * coordinates and pass every corner through addVertex, which finds the texture position and stamps
 * color_, so the colour must be set before they run.
 */
#include "engine/progress_timer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/sprite.h"

namespace engine {
namespace {

// The picture's drawn rectangle inside the sprite's content rectangle.
Rect pictureRect(const Sprite& sprite) { return {sprite.getOffsetPosition(), sprite.getTextureRect().size}; }

// Clockwise angle from straight up, in [0, 2 pi).
float clockwiseAngle(Vec2 d) {
  // With x as the first argument the angle starts at straight up: (1, 0) gives a quarter turn, and
  // (-1, 0) gives minus a quarter, which becomes three quarters.
  float a = std::atan2(d.x, d.y);
  return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  if (!sprite) return nullptr;
  auto* timer = new ProgressTimer();
  timer->init();
  timer->setAnchorPoint({0.5f, 0.5f});
  timer->setSprite(sprite);
  timer->autorelease();
  return timer;
}

ProgressTimer::~ProgressTimer() = default;

void ProgressTimer::setSprite(Sprite* sprite) {
  // Null is ignored, so a sprite can be replaced but not taken away.
  if (!sprite || sprite == sprite_) return;
  sprite_ = sprite;
  setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
  // clamp would let NaN through. Infinity also becomes 0, not 100.
  percentage_ = std::isfinite(percentage) ? std::clamp(percentage, 0.0f, 100.0f) : 0.0f;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  changeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::addVertex(Vec2 p) {
  // Content point to texture pixel, through the picture's rectangle.
  const Rect picture = pictureRect(*sprite_);
  const Rect& source = sprite_->getTextureRect();
  float u = picture.size.width > 0 ? (p.x - picture.minX()) / picture.size.width : 0;
  float v = picture.size.height > 0 ? 1 - (p.y - picture.minY()) / picture.size.height : 0;  // from the top
  // Flips come before the rotation below, so they act along the picture's own axes.
  if (sprite_->isFlippedX()) u = 1 - u;
  if (sprite_->isFlippedY()) v = 1 - v;
  // A rotated picture lies on its side in the texture: its width runs along the texture's y and
  // its height back along x. Its top left corner, u = 0 and v = 0, is found at (minX + height,
  // minY).
  Vec2 tex = sprite_->isTextureRectRotated()
                 ? Vec2(source.minX() + (1 - v) * source.size.height, source.minY() + u * source.size.width)
                 : Vec2(source.minX() + u * source.size.width, source.minY() + v * source.size.height);
  vertices_.push_back({p, tex, color_});
}

void ProgressTimer::buildBar(float alpha) {
  const Rect picture = pictureRect(*sprite_);
  const Size& content = getContentSize();
  // Shown fraction per axis, grown out of the midpoint.
  Vec2 shown(1 - changeRate_.x + changeRate_.x * alpha, 1 - changeRate_.y + changeRate_.y * alpha);
  // An axis with change rate 0 is shown in full throughout; with rate 1 it follows the percentage.
  // At 25 percent, rate 1 and midpoint 0.5 show the span from 0.375 to 0.625.
  Vec2 lo(midpoint_.x * (1 - shown.x), midpoint_.y * (1 - shown.y));
  Rect bar(lo.x * content.width, lo.y * content.height, shown.x * content.width, shown.y * content.height);
  // The bar is measured on the whole content but cut to the picture, so with empty margins a small
  // percentage may show nothing.
  float x0 = std::max(bar.minX(), picture.minX()), x1 = std::min(bar.maxX(), picture.maxX());
  float y0 = std::max(bar.minY(), picture.minY()), y1 = std::min(bar.maxY(), picture.maxY());
  if (x1 <= x0 || y1 <= y0) return;
  for (Vec2 p : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x0, y1), Vec2(x1, y0), Vec2(x1, y1)})
    addVertex(p);
}

// Builds a fan of triangles around the midpoint, from straight up through each corner the sweep
// has passed to the edge point at its end. For a square with a central midpoint, 25 percent passes
// the top right corner and takes two triangles.
void ProgressTimer::buildRadial(float alpha) {
  const Rect r = pictureRect(*sprite_);
  const Size& content = getContentSize();
  const Vec2 centre(midpoint_.x * content.width, midpoint_.y * content.height);
  const float sweep = alpha * 2 * kPi;
  // Mirroring x turns a counter-clockwise sweep into a clockwise one.
  const float mirror = reverse_ ? -1.0f : 1.0f;
  auto toLocal = [&](Vec2 p) { return Vec2((p.x - centre.x) * mirror, p.y - centre.y); };
  // Where the ray at `angle` leaves the rectangle.
  auto edgePoint = [&](float angle) {
    Vec2 dir(std::sin(angle) * mirror, std::cos(angle));
    float t = 1e9f;
    // The nearest side ahead limits the ray. The small thresholds avoid dividing by almost zero
    // when it runs parallel to a side.
    if (dir.x > 1e-6f) t = std::min(t, (r.maxX() - centre.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, (r.minX() - centre.x) / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (r.maxY() - centre.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, (r.minY() - centre.y) / dir.y);
    // A midpoint outside the picture can give a negative distance; the ray then shrinks to the
    // centre.
    return centre + dir * std::max(0.0f, t);
  };

  std::array<std::pair<float, Vec2>, 4> corners{};
  Vec2 points[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
  for (int i = 0; i < 4; ++i) corners[size_t(i)] = {clockwiseAngle(toLocal(points[i])), points[i]};
  // The order of the corners depends on the midpoint and direction, and the fan has to meet them
  // in sweep order.
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });

  Vec2 previous = edgePoint(0);
  auto fan = [&](Vec2 next) {
    addVertex(centre);
    addVertex(previous);
    addVertex(next);
    previous = next;
  };
  for (auto& [angle, corner] : corners)
    if (angle > 0 && angle < sweep) fan(corner);
  // At 100 percent this is straight up again, which closes the fan.
  fan(edgePoint(sweep));
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
  const Color3B& mine = getDisplayedColor();
  const Color3B& theirs = sprite_->getColor();
  // Multiplies the two colours with 255 as one: 200 and 128 give 100, rounded down.
  color_ = {uint8_t(mine.r * theirs.r / 255), uint8_t(mine.g * theirs.g / 255),
            uint8_t(mine.b * theirs.b / 255), uint8_t(getDisplayedOpacity() * sprite_->getOpacity() / 255)};
  vertices_.clear();
  const float alpha = percentage_ / 100;
  if (type_ == Type::Bar)
    buildBar(alpha);
  else
    buildRadial(alpha);
  if (!vertices_.empty())
    renderer.drawTriangles(sprite_->getTexture(), vertices_.data(), vertices_.size(), nodeToWorld,
                           sprite_->getBlendFunc());
}

}  // namespace engine
