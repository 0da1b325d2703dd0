#pragma once
// Shows part of a sprite by a percentage (0..100): as a bar growing from a
// midpoint at a change rate per axis, or as a radial sweep clockwise from
// twelve o'clock around the midpoint. Progress actions drive it through
// HasPercentage. Colour and opacity multiply the sprite's own.

#include "engine/has_percentage.h"
#include "engine/node.h"
#include "engine/ref_ptr.h"
#include "engine/renderer.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node, public HasPercentage {
 public:
  enum class Type { Radial, Bar };

  // Null without a sprite. Starts radial at 0 %.
  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // Clamped to 0..100.
  void setPercentage(float percentage) override;
  float getPercentage() const override { return percentage_; }
  // Where the bar grows from, or the centre of the sweep: fractions of the
  // content size, (0.5, 0.5) by default.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  // Per axis, 1 = the bar grows along it, 0 = it is always full; (1, 0) by
  // default (a bar growing sideways).
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return changeRate_; }
  // Radial only: sweeps counter-clockwise.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

 protected:
  ProgressTimer() = default;

 private:
  void buildBar(float alpha);
  void buildRadial(float alpha);
  void addVertex(Vec2 contentPoint);

  RefPtr<Sprite> sprite_;  // not a child
  Type type_ = Type::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 0};
  bool reverse_ = false;
  std::vector<TexturedVertex> vertices_;  // reused every frame
  Color4B color_;
};

}  // namespace engine
