#pragma once
// The application object the engine drives: fixes the surface, the design
// resolution, the search paths and the random seed, loads the data, and runs
// the first scene; pauses and resumes the game with the app.

#include <optional>

#include "engine/application.h"
#include "engine/geometry.h"

class AppDelegate : public engine::Application {
 public:
  // Every position of the game is in these points; shells size their
  // windows and off-screen frames by it.
  static constexpr engine::Size kDesignSize{1024, 768};

  void initSurfaceAttributes() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Replaces the start's time seed, so that a run repeats exactly.
  void setFixedSeed(long seed) { fixedSeed_ = seed; }

 private:
  std::optional<long> fixedSeed_;
};
