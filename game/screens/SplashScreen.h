#pragma once
// The first scene: the maker's logo under a turning light, then the main menu.

#include "engine/geometry.h"
#include "engine/layer.h"
#include "screens/ScreenPattern.h"

namespace engine {
class Sprite;
}

class SplashScreen : public engine::Layer, public ScreenPattern<SplashScreen> {
 public:
  static constexpr float kShowTime = 2.2f;

  bool init() override;
  void addSprite();
  // The step to the main menu once the logo has been shown.
  void callFNChangeScreen(engine::Node* node);

 private:
  friend class ScreenPattern<SplashScreen>;
  SplashScreen() = default;
  void releaseResources() {}

  engine::Size winSize_;
  engine::Sprite* background_ = nullptr;
  engine::Sprite* light_ = nullptr;
  engine::Sprite* logo_ = nullptr;
};
