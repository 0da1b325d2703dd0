/*
 * Runs a headless game with the renderer attached to the Director just for the frames that are to
 * be seen, so the others skip drawing. drawFrame() and saveEvery() choose frames ahead of time,
 * step() attaches, runs, times and detaches, and saveLastFrame() writes the picture if the newest
 * frame was the one drawn. Frame numbers start at 1, since runner_.frames() counts the frames
 * already run.
 */
#include "engine/screenshot_plan.h"

#include <chrono>
#include <cstdio>

#include "engine/director.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/screenshot.h"

namespace engine {

ScreenshotPlan::ScreenshotPlan(HeadlessRunner& runner, Renderer* renderer)
    : runner_(runner), renderer_(renderer) {
  Director::instance().setRenderer(nullptr);
}

void ScreenshotPlan::saveEvery(int interval, const std::string& folder) {
  every_ = interval > 0 ? interval : 0;
  everyFolder_ = folder;
}

void ScreenshotPlan::drawFrame(unsigned long long frame) {
  // A frame already run cannot be drawn any more, and its mark would stay at the front of marked_
  // and hide the later ones.
  if (frame > runner_.frames()) marked_.insert(frame);
}

bool ScreenshotPlan::over() const {
  // A lastFrame_ of 0 sets no limit.
  return Director::instance().isEnded() || (lastFrame_ > 0 && runner_.frames() >= lastFrame_);
}

void ScreenshotPlan::step(long long frames) {
  Director& director = Director::instance();
  for (long long i = 0; i < frames && !over(); ++i) {
    const unsigned long long next = runner_.frames() + 1;
    // With an interval of 60, frames 60, 120 and so on are drawn and saved, the first as
    // frame-000060.png.
    const bool periodic = every_ > 0 && next % unsigned(every_) == 0;
    const bool marked = !marked_.empty() && *marked_.begin() == next;
    if (marked) marked_.erase(marked_.begin());
    const bool draw = renderer_ && (marked || periodic);
    director.setRenderer(draw ? renderer_ : nullptr);
    const auto started = std::chrono::steady_clock::now();
    runner_.step();
    const double frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    director.setRenderer(nullptr);
    if (runner_.frames() != next) break;  // stopped by a signal before the frame ran
    if (watcher_) watcher_(frameMs);
    if (draw) {
      drawnAny_ = true;
      lastDrawn_ = runner_.frames();
      ++framesDrawn_;
    }
    if (periodic) {
      char name[32];
      std::snprintf(name, sizeof name, "frame-%06llu.png", next);
      if (!saveLastFrame(everyFolder_.empty() ? name : everyFolder_ + "/" + name)) ++failedSaves_;
    }
  }
}

bool ScreenshotPlan::capture(const std::string& pngPath) {
  drawFrame(runner_.frames() + 1);
  step();
  return saveLastFrame(pngPath);
}

bool ScreenshotPlan::saveLastFrame(const std::string& pngPath) {
  if (!renderer_) {
    // Once: a plan without a renderer would otherwise say so at every save.
    logOnce("render:plan-without-renderer", LogLevel::Error, "render",
            "no renderer to take \"" + pngPath + "\" and the frames after it from");
    return false;
  }
  // An older picture is refused, since the file would pass for the current frame.
  if (!drawnAny_ || lastDrawn_ != runner_.frames()) {
    logError("render",
             "frame " + std::to_string(runner_.frames()) + " was not drawn, cannot save \"" + pngPath + "\"");
    return false;
  }
  return saveScreenshot(*renderer_, pngPath);
}

// Takes one picture without a plan; the renderer attached before is put back, so later frames draw
// as they did.
bool captureFrame(HeadlessRunner& runner, Renderer& renderer, const std::string& pngPath) {
  Director& director = Director::instance();
  Renderer* previous = director.getRenderer();
  director.setRenderer(&renderer);
  runner.step();
  director.setRenderer(previous);
  return saveScreenshot(renderer, pngPath);
}

}  // namespace engine
