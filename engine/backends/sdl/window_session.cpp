#include "sdl/window_session.h"

#include "engine/application.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/view.h"
#include "engine/window_runner.h"

namespace engine {
namespace {
constexpr int kMouseTouchId = 0;
}  // namespace

void WindowSession::handle(const WindowInput& input) {
  using Kind = WindowInput::Kind;
  Director& director = Director::instance();
  EventDispatcher* events = director.getEventDispatcher();
  View* view = director.getView();
  const Vec2 design = view ? view->toDesign(input.point) : input.point;
  switch (input.kind) {
    case Kind::Close:
      toBackground();
      quit_ = true;
      break;
    case Kind::OutOfSight:
      toBackground();
      break;
    case Kind::BackInSight:
      toForeground();
      break;
    case Kind::Resized:
      if (window_) window_->syncFrameSize();
      break;
    case Kind::PointerDown:
      if (fingerDown_) break;
      fingerDown_ = true;
      fingerAt_ = design;
      events->dispatchTouch(TouchPhase::Began, kMouseTouchId, design);
      break;
    case Kind::PointerMove:
      if (!fingerDown_) break;
      fingerAt_ = design;
      events->dispatchTouch(TouchPhase::Moved, kMouseTouchId, design);
      break;
    case Kind::PointerUp:
      if (!fingerDown_) break;
      fingerDown_ = false;
      events->dispatchTouch(TouchPhase::Ended, kMouseTouchId, design);
      break;
    case Kind::BackPressed:
      events->dispatchKeyPressed(WindowRunner::kBackKeyCode);
      break;
    case Kind::BackReleased:
      events->dispatchKeyReleased(WindowRunner::kBackKeyCode);
      break;
    case Kind::ToggleFullScreen:
      if (window_) window_->toggleFullScreen();
      break;
  }
}

void WindowSession::toBackground() {
  if (background_) return;
  background_ = true;
  if (fingerDown_) {
    // A finger held while the window goes away is cancelled, so whatever it
    // pressed lets go instead of waiting for a release that never comes.
    fingerDown_ = false;
    Director::instance().getEventDispatcher()->dispatchTouch(TouchPhase::Cancelled, kMouseTouchId, fingerAt_);
  }
  app_.applicationDidEnterBackground();
}

void WindowSession::toForeground() {
  if (!background_ || quit_) return;
  background_ = false;
  app_.applicationWillEnterForeground();
}

}  // namespace engine
