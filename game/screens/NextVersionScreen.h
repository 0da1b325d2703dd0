#pragma once
// The closing picture after the last boss: its own music, and back to the
// main menu on the next touch.

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref_ptr.h"
#include "screens/ScreenPattern.h"

namespace engine {}

class NextVersionScreen : public engine::Layer, public ScreenPattern<NextVersionScreen> {
 public:
  static constexpr float kFadeToMenu = 0.5f;

  bool init() override;
  void onEnter() override;
  // Back to the main menu; the first touch does it, later ones find nothing.
  void leave();

 private:
  friend class ScreenPattern<NextVersionScreen>;
  NextVersionScreen() = default;
  ~NextVersionScreen() override;
  void releaseResources();

  engine::Size winSize_;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
