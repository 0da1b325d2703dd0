#pragma once
// Timed actions on opacity and visibility. Opacity goes through the node, so
// it cascades to children the way the node cascades it.

#include <cstdint>

#include "engine/action.h"

namespace engine {

// Fades from the opacity the node has when the action starts.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);

  FadeTo* clone() const override;
  FadeTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  // Eased progress may overshoot; the opacity is clamped to 0..255.
  void update(float t) override;

 protected:
  FadeTo(uint8_t opacity) : end_(opacity) {}
  uint8_t end_;
  uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FadeTo* reverse() const override;

 private:
  FadeIn() : FadeTo(255) {}
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;

 private:
  FadeOut() : FadeTo(0) {}
};

// Toggles visibility `times` times over the duration; the node gets back the
// visibility it had when the action started, whether it ends or is stopped.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);

  Blink* clone() const override;
  Blink* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  Blink(int times) : times_(times) {}
  int times_;
  bool originalVisible_ = true;
};

}  // namespace engine
