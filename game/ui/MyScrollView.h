#pragma once
// The credits' scroll view: drags past either end resist harder than the
// engine's, and a fling glides on with its own slow decay while a flag says
// so, which the credits read to pause their automatic climb.

#include "engine/scroll_view.h"

class MyScrollView : public engine::ScrollView {
 public:
  static constexpr float kEdgeResistance = 0.35f;
  static constexpr float kGlideStep = 1.6f;
  static constexpr float kGlideDecay = 0.98f;
  static constexpr float kGlideStopSpeed = 3.0f;

  // A null container gives an empty one. Autoreleased; null on failure.
  static MyScrollView* create(engine::Size viewSize, engine::Node* container = nullptr);

  virtual bool getIsStillScrolling() const { return isStillScrolling_; }
  virtual void setIsStillScrolling(bool scrolling) { isStillScrolling_ = scrolling; }

  // Stops the glide and clears the flag.
  void unscheduleScrolling();
  // One glide step.
  void deaccelerateScrolling(float dt);
  engine::Vec2 getGlideSpeed() const { return speed_; }

 protected:
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  MyScrollView() = default;

  bool isStillScrolling_ = false;
  engine::Vec2 speed_;  // the last drag step, then the glide's speed
};
