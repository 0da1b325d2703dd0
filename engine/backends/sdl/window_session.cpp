#include "sdl/window_session.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/view.h"

namespace engine {
namespace {
constexpr int kMouseTouchId = 0;
// Touch-screen fingers take the lowest free id above the mouse's, as a phone
// numbers them; more at once than a hand has are ignored.
constexpr int kFirstFingerTouchId = 1;
constexpr size_t kMaxFingers = 10;
}  // namespace

Rect letterbox(Size content, Size target) {
  if (content.width <= 0 || content.height <= 0 || target.width <= 0 || target.height <= 0) return {};
  // The smaller ratio makes both sides fit: 800x600 content in a 1600x900 target gives min(2, 1.5)
  // = 1.5, so the picture is 1200x900 with a 200-wide bar on the left and right.
  const float scale = std::min(target.width / content.width, target.height / content.height);
  const float w = content.width * scale, h = content.height * scale;
  return {(target.width - w) / 2, (target.height - h) / 2, w, h};
}

bool WindowSession::toFramePixel(Vec2 windowPoint, Vec2& framePixel) const {
  const View* view = Director::instance().getView();
  if (!window_ || !view) {
    framePixel = windowPoint;
    return true;
  }
  const Size frame = view->getFrameSize();
  const Rect fit = letterbox(frame, window_->windowSize());
  if (fit.size.width <= 0 || fit.size.height <= 0) return false;
  framePixel = {(windowPoint.x - fit.origin.x) * frame.width / fit.size.width,
                (windowPoint.y - fit.origin.y) * frame.height / fit.size.height};
  return true;
}

void WindowSession::handle(const WindowInput& input) {
  using Kind = WindowInput::Kind;
  Director& director = Director::instance();
  EventDispatcher* events = director.getEventDispatcher();
  const View* view = director.getView();
  Vec2 pixel;
  const bool placed = toFramePixel(input.point, pixel);
  const Vec2 design = view ? view->toDesign(pixel) : pixel;
  switch (input.kind) {
    case Kind::Close:
      toBackground();
      quit_ = true;
      return;
    case Kind::OutOfSight:
      toBackground();
      return;
    case Kind::BackInSight:
      toForeground();
      return;
    case Kind::ToggleFullScreen:
      if (window_) window_->toggleFullScreen();
      return;
    case Kind::Exposed:
      // In front, the next frame draws it anyway.
      if (background_ && !quit_) director.drawScene();
      return;
    default:
      break;
  }
  // The rest is the player's input, which a game in the background never sees.
  if (background_) return;
  switch (input.kind) {
    case Kind::PointerDown:
      // Whether the press lies on the picture is the dispatcher's rule, the
      // same for every backend.
      if (fingerDown_ || !placed) break;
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
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
      fingerInput(input, placed, design);
      break;
    case Kind::KeyPressed:
      events->dispatchKeyPressed(input.key);
      break;
    case Kind::KeyReleased:
      events->dispatchKeyReleased(input.key);
      break;
    default:
      break;
  }
}

void WindowSession::fingerInput(const WindowInput& input, bool placed, Vec2 design) {
  using Kind = WindowInput::Kind;
  EventDispatcher* events = Director::instance().getEventDispatcher();
  auto held = fingers_.find(input.finger);
  if (input.kind == Kind::FingerDown) {
    // The dispatcher would drop a finger put down in the bars; it holds no
    // touch id either.
    if (held != fingers_.end() || !placed || !EventDispatcher::onPicture(design) ||
        fingers_.size() >= kMaxFingers)
      return;
    int touchId = kFirstFingerTouchId;
    for (bool taken = true; taken;) {
      taken = false;
      for (const auto& [finger, f] : fingers_)
        if (f.touchId == touchId) taken = true;
      if (taken) ++touchId;
    }
    fingers_.emplace(input.finger, HeldFinger{touchId, design});
    events->dispatchTouch(TouchPhase::Began, touchId, design);
    return;
  }
  if (held == fingers_.end()) return;
  const int touchId = held->second.touchId;
  if (input.kind == Kind::FingerMove) {
    held->second.at = design;
    events->dispatchTouch(TouchPhase::Moved, touchId, design);
  } else {
    fingers_.erase(held);
    events->dispatchTouch(TouchPhase::Ended, touchId, design);
  }
}

void WindowSession::toBackground() {
  if (background_) return;
  background_ = true;
  for (const auto& [finger, held] : fingers_)
    Director::instance().getEventDispatcher()->dispatchTouch(TouchPhase::Cancelled, held.touchId, held.at);
  fingers_.clear();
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
