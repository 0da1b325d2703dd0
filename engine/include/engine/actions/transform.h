#pragma once
// Timed actions on scale and rotation (degrees, clockwise). "To" forms land
// exactly on their value and have no reverse (null); "By" forms are relative.

#include "engine/action.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);

  ScaleTo* clone() const override;
  ScaleTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo(float x, float y) : endX_(x), endY_(y) {}
  float endX_, endY_;
  float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);

  ScaleBy* clone() const override;
  // Null when a factor is zero: nothing scales back from nothing.
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(float x, float y) : ScaleTo(x, y), factorX_(x), factorY_(y) {}
  float factorX_, factorY_;
};

class RotateTo : public ActionInterval {
 public:
  // Turns the short way round to `angle`.
  static RotateTo* create(float duration, float angle);

  RotateTo* clone() const override;
  RotateTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float angle) : end_(angle) {}
  float end_;
  float start_ = 0, turn_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float angle);

  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float angle) : angle_(angle) {}
  float angle_;
  float start_ = 0;
};

}  // namespace engine
