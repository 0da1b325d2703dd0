#pragma once
// Drives an application without a window at a fixed 1/60 s step, with
// scripted input in design points. A renderer set on the director is used
// every frame. Before each frame the runner waits for the texture loader, so
// an asynchronous load asked for in one frame completes in the next: runs are
// the same on a fast machine and a loaded one. The director outlives the
// runner: call Director::reset() to start the next run from scratch.
// A process that installed the stop signals (stop_signals.h) has its run
// ended, between two frames, by the first SIGINT or SIGTERM.

#include <functional>

#include "engine/geometry.h"

namespace engine {

class Application;

class HeadlessRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60;

  // An empty `frameSize` makes the frame the design size the application sets.
  explicit HeadlessRunner(Application& app, Size frameSize = {});
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Installs the headless view factory, then surface attributes and launch.
  // Returns what the launch reported.
  bool start();
  void step(int frames = 1);
  // Steps until `done` holds (checked before each frame); false if it still
  // does not after `maxFrames`.
  bool runUntil(const std::function<bool()>& done, int maxFrames);

  // A finger down, one frame, then up at the same place.
  void tap(Vec2 design);
  void touchDown(Vec2 design);
  void touchMove(Vec2 design);
  void touchUp(Vec2 design);
  void keyPress(int keyCode);
  void keyRelease(int keyCode);
  void enterBackground();
  void enterForeground();

  unsigned long long frames() const { return frames_; }

 private:
  Application& app_;
  Size frameSize_;
  unsigned long long frames_ = 0;
  bool started_ = false;
};

}  // namespace engine
