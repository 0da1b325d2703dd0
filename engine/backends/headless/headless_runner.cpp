#include "engine/headless_runner.h"

#include "engine/application.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/stop_signals.h"
#include "engine/texture_cache.h"
#include "engine/view.h"

namespace engine {

namespace {
EventDispatcher& dispatcher() { return *Director::instance().getEventDispatcher(); }
// One finger is all a scripted run has.
constexpr int kFingerId = 0;
// Long enough for any picture the game loads, short enough to notice a hang.
constexpr double kLoaderPatience = 10.0;
}  // namespace

HeadlessRunner::HeadlessRunner(Application& app, Size frameSize) : app_(app), frameSize_(frameSize) {}

HeadlessRunner::~HeadlessRunner() {
  if (started_) View::setFactory(nullptr);
}

bool HeadlessRunner::start() {
  Size size = frameSize_;
  View::setFactory([size](const std::string& title) -> View* { return HeadlessView::create(title, size); });
  started_ = true;
  app_.initSurfaceAttributes();
  return app_.applicationDidFinishLaunching();
}

void HeadlessRunner::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (stopRequested()) {
      Director::instance().end();
      return;
    }
    // Game time does not wait for the disk here, so the loader is made to:
    // the frame then sees every load asked for before it.
    if (!TextureCache::instance().waitForLoader(kLoaderPatience))
      logWarning("headless", "texture loader still busy after " + std::to_string(kLoaderPatience) + " s");
    Director::instance().mainLoop(kFrameTime);
    ++frames_;
  }
}

bool HeadlessRunner::runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    step();
  }
  return done();
}

void HeadlessRunner::tap(Vec2 design) {
  touchDown(design);
  step();
  touchUp(design);
}

void HeadlessRunner::touchDown(Vec2 design) {
  dispatcher().dispatchTouch(TouchPhase::Began, kFingerId, design);
}

void HeadlessRunner::touchMove(Vec2 design) {
  dispatcher().dispatchTouch(TouchPhase::Moved, kFingerId, design);
}

void HeadlessRunner::touchUp(Vec2 design) {
  dispatcher().dispatchTouch(TouchPhase::Ended, kFingerId, design);
}

void HeadlessRunner::keyPress(int keyCode) { dispatcher().dispatchKeyPressed(keyCode); }

void HeadlessRunner::keyRelease(int keyCode) { dispatcher().dispatchKeyReleased(keyCode); }

void HeadlessRunner::enterBackground() { app_.applicationDidEnterBackground(); }

void HeadlessRunner::enterForeground() { app_.applicationWillEnterForeground(); }

}  // namespace engine
