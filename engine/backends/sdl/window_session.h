#pragma once
// What a desktop window's input means to the application: the pointer is one
// finger, the back key is code 6, and the window going out of sight (focus
// lost, minimised, closed) sends the application to the background once per
// transition; coming back (focus regained, restored) brings it forward once.
// The SDL runner turns its events into these; the rules live here, apart
// from SDL, so they can be checked without a display.

#include "engine/geometry.h"

namespace engine {

class Application;

struct WindowInput {
  enum class Kind {
    Close,        // the window's close button or the system's quit
    OutOfSight,   // focus lost or minimised
    BackInSight,  // focus regained or restored
    Resized,
    PointerDown,  // left button, at `point` in window points
    PointerMove,
    PointerUp,
    BackPressed,  // Escape, Backspace, the Android back key; not repeats
    BackReleased,
    ToggleFullScreen,  // F11
  };
  Kind kind = Kind::Close;
  Vec2 point;
};

// The window the session resizes and switches to full screen.
class SessionWindow {
 public:
  virtual ~SessionWindow() = default;
  virtual void syncFrameSize() = 0;
  virtual void toggleFullScreen() = 0;
};

class WindowSession {
 public:
  // `window` may be null (resizing and full screen are then ignored).
  WindowSession(Application& app, SessionWindow* window) : app_(app), window_(window) {}

  void handle(const WindowInput& input);
  // A close was asked for; the application has been sent to the background.
  bool quit() const { return quit_; }

 private:
  void toBackground();
  void toForeground();

  Application& app_;
  SessionWindow* window_;
  bool quit_ = false;
  bool background_ = false;
  bool fingerDown_ = false;
  Vec2 fingerAt_;  // design point of the held finger
};

}  // namespace engine
