#pragma once
// The stand-in for a full-screen advertisement in development runs with
// --simulate-ads: a dark board over the running scene that counts down and
// then reports that the player watched it to the end.

#include <functional>

#include "engine/layer.h"

namespace engine {
class LabelTTF;
}

class SimulatedAdvertisement : public engine::LayerColor {
 public:
  static constexpr int kTag = 7770;

  // Laid over the running scene; `watched` runs once the countdown ends, or
  // `abandoned` if the board goes away before that (its scene was left).
  static SimulatedAdvertisement* show(float seconds, std::function<void()> watched,
                                      std::function<void()> abandoned);

  void onExit() override;

 private:
  bool initWithSeconds(float seconds);
  void tick(float dt);

  engine::LabelTTF* countdown_ = nullptr;
  float remaining_ = 0;
  bool finished_ = false;
  std::function<void()> watched_, abandoned_;
};
