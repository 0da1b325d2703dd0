#pragma once
// The ultimate boss's poison bubble: it drifts on a curve towards the gate,
// cracks where it lands and hurts the gate, unless the player's weapons pop
// it first. The battle keeps the bubbles on the field in a list.

#include <functional>

#include "engine/sprite.h"

class BubblePoison : public engine::Sprite {
 public:
  // From the frame "bubble_poison_00.png", with its aim marker pulsing; null
  // when the frame is missing.
  static BubblePoison* create();

  static constexpr float kFlightTime = 2;

  // True once the player has popped it.
  virtual bool getIsDestroy() const { return isDestroy_; }
  virtual void setIsDestroy(bool value) { isDestroy_ = value; }

  // A 2-second curve ending `distance` screen widths to the left of where it
  // starts, then it cracks on the gate.
  void fly(float distance);
  // Popped by the player: it cracks and leaves the field, harmless.
  void burst();

 private:
  BubblePoison() = default;
  void createTargetPoint();
  void flyDone();
  // The crack landed: the gate takes the poison and the bubble goes.
  void destroy();
  void removeBurst(engine::Node* node);
  // The crack animation, then `then`.
  void playCrack(std::function<void()> then);

  bool isDestroy_ = false;
};
