#pragma once
// One slash of the knife: a short-lived picture along the stroke and the
// segment between point1 and point2 that cuts what it crosses.

#include "engine/geometry.h"
#include "weapons/Weapon.h"

class Wound : public Weapon {
 public:
  static Wound* create(int level);

  virtual float getAngle() const { return angle_; }
  virtual void setAngle(float radians) { angle_ = radians; }
  virtual engine::Vec2 getPoint1() const { return point1_; }
  virtual void setPoint1(const engine::Vec2& point) { point1_ = point; }
  virtual engine::Vec2 getPoint2() const { return point2_; }
  virtual void setPoint2(const engine::Vec2& point) { point2_ = point; }

  // A level segment across the picture's width, through its position.
  void initVertex();
  // Turns the segment about its midpoint to the angle, keeping its length.
  void setPointByAngle();

 protected:
  Wound() = default;

 private:
  engine::Vec2 point1_;
  engine::Vec2 point2_;
  float angle_ = 0;
};
