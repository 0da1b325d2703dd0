#pragma once
// The application object the engine drives: fixes the surface, the design
// resolution, the search paths and the random seed, loads the data, and runs
// the first scene; pauses and resumes the game with the app.

#include <optional>

#include "engine/application.h"

class AppDelegate : public engine::Application {
 public:
  void initSurfaceAttributes() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Replaces the start's time seed, so that a run repeats exactly.
  void setFixedSeed(long seed) { fixedSeed_ = seed; }

 private:
  std::optional<long> fixedSeed_;
};
