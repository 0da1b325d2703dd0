#pragma once
// The short picture story before the very first level, told in four
// touches; the fourth leads through the loading screen to the upgrade
// screen. A touch never waits for an animation.

#include <array>

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref_ptr.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Sprite;
}  // namespace engine

class StoryLineScreen : public engine::Layer, public ScreenPattern<StoryLineScreen> {
 public:
  static constexpr float kBuildDelay = 0.05f;
  static constexpr float kFirstCaptionDelay = 0.2f;
  static constexpr float kPictureFade = 3.0f;
  static constexpr float kCaptionSlide = 1.5f;
  static constexpr float kLeaveFade = 0.1f;

  bool init() override;

  void createSprites(float dt);
  void updateFirstTime(float dt);
  void callBackNextScence(engine::Ref* sender);
  void callBackNextScence1(engine::Ref* sender);
  void callBackNextStoryLine(engine::Ref* sender);
  // One touch's step of the story.
  void onTouchEnded();

  int getStep() const { return step_; }
  engine::Sprite* getPictureA() const { return pictureA_; }
  engine::Sprite* getPictureB() const { return pictureB_; }
  engine::Sprite* getCaption(int index) const { return captions_[index]; }

 private:
  friend class ScreenPattern<StoryLineScreen>;
  StoryLineScreen();
  void releaseResources();

  engine::Size winSize_;
  engine::Sprite* pictureA_ = nullptr;
  engine::Sprite* pictureB_ = nullptr;
  std::array<engine::Sprite*, 4> captions_{};
  int step_ = 0;
  int nextCaption_ = 1;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
