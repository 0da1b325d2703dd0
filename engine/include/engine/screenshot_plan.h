#pragma once
// Headless frames drawn only when somebody looks at them. Drawing is most of
// a headless frame's cost, so frames stepped through a plan run logic only
// (scenes update, actions run, textures load and decode) unless they are
// saved: frames asked for by number, and every n-th frame when asked to.
//
// The plan owns the director's renderer slot while it steps: the slot holds
// the plan's renderer during a drawn frame and is empty otherwise, also after
// the plan is gone.

#include <functional>
#include <set>
#include <string>

namespace engine {

class HeadlessRunner;
class Renderer;

class ScreenshotPlan {
 public:
  // A null renderer draws nothing; every save then fails (logged).
  ScreenshotPlan(HeadlessRunner& runner, Renderer* renderer);
  ScreenshotPlan(const ScreenshotPlan&) = delete;
  ScreenshotPlan& operator=(const ScreenshotPlan&) = delete;

  // Draws and writes every `interval`-th frame of the run (by the runner's
  // frame number) into `folder` as frame-000120.png; 0 stops it.
  void saveEvery(int interval, const std::string& folder);
  // Draws the runner's frame `frame` (1 is its first) when it is stepped.
  void drawFrame(unsigned long long frame);

  // The run is over at the runner's frame `frame`: no step goes past it.
  void endAt(unsigned long long frame) { lastFrame_ = frame; }
  // The last frame is reached, or the director ended (the game quit, or a
  // stop signal arrived).
  bool over() const;

  // Steps up to `frames` frames, fewer when the run is over first.
  void step(long long frames = 1);
  // Called after every frame the plan steps, with how long it took in
  // milliseconds; whoever watches a run (a report) sees every frame.
  void afterEachFrame(std::function<void(double frameMs)> watcher) { watcher_ = std::move(watcher); }
  // Steps one frame, drawn, and writes it as a PNG.
  bool capture(const std::string& pngPath);
  // Writes the last frame stepped as a PNG; false (logged) when that frame
  // was not drawn or the file cannot be written.
  bool saveLastFrame(const std::string& pngPath);

  HeadlessRunner& runner() const { return runner_; }
  Renderer* renderer() const { return renderer_; }
  // Frames drawn so far, and periodic saves that could not be written.
  unsigned long long framesDrawn() const { return framesDrawn_; }
  int failedSaves() const { return failedSaves_; }

 private:
  HeadlessRunner& runner_;
  Renderer* renderer_;
  std::set<unsigned long long> marked_;
  int every_ = 0;
  std::string everyFolder_;
  bool drawnAny_ = false;
  unsigned long long lastDrawn_ = 0;
  unsigned long long framesDrawn_ = 0;
  unsigned long long lastFrame_ = 0;  // 0: no limit
  int failedSaves_ = 0;
  std::function<void(double)> watcher_;
};

// Steps `runner` one frame drawn with `renderer` and writes it as a PNG; the
// director's renderer slot is left as it was.
bool captureFrame(HeadlessRunner& runner, Renderer& renderer, const std::string& pngPath);

}  // namespace engine
