#pragma once
// What a window's input means to the application: the pointer is one
// finger, each finger on a touch screen is a touch of its own, keys arrive as the engine's key codes, and the
// window going out of sight (focus lost, minimised, closed) sends the application to the background once per
// transition; coming back (focus regained, restored) brings it forward once.
// In the background the game takes no touches and no keys, as on a phone,
// and steps no frames; a window uncovered meanwhile is shown its last frame
// again, drawn as it stands, instead of whatever the screen held there.
// The view's frame keeps its size whatever the window's: the window shows it
// letterboxed (uniformly scaled, centred, bars where the shapes differ), and
// pointer positions are mapped back through the same fit.
// The SDL runner turns its events into these; the rules live here, apart
// from SDL, so they can be checked without a display.

#include <map>

#include "engine/geometry.h"

namespace engine {

class Application;

struct WindowInput {
  enum class Kind {
    Close,        // the window's close button, the system's quit, SIGINT or SIGTERM
    OutOfSight,   // focus lost or minimised
    BackInSight,  // focus regained or restored
    PointerDown,  // left button, at `point` in window points
    PointerMove,
    PointerUp,
    FingerDown,  // finger `finger` of a touch screen, at `point` in window points
    FingerMove,
    FingerUp,
    KeyPressed,  // `key`, an engine key code (see keyCodeOf); not repeats
    KeyReleased,
    ToggleFullScreen,  // F11
    Exposed,           // the window's inside must be shown again (uncovered, resized)
  };
  Kind kind = Kind::Close;
  Vec2 point;
  int key = 0;
  long long finger = 0;
};

// Where a picture of `content` size sits, uniformly scaled and centred, in
// an area of `target` size (both in the same unit).
Rect letterbox(Size content, Size target);

// The window the session switches to full screen and maps pointers in.
class SessionWindow {
 public:
  virtual ~SessionWindow() = default;
  // The window's inside, in the points pointer positions arrive in.
  virtual Size windowSize() const = 0;
  virtual void toggleFullScreen() = 0;
};

class WindowSession {
 public:
  // `window` may be null: full screen is then ignored and pointer positions
  // are taken as frame pixels.
  WindowSession(Application& app, SessionWindow* window) : app_(app), window_(window) {}

  void handle(const WindowInput& input);
  // A close was asked for; the application has been sent to the background.
  bool quit() const { return quit_; }
  bool inBackground() const { return background_; }

 private:
  void toBackground();
  void toForeground();
  // The frame pixel under a window point (outside the frame in the bars);
  // false when the window has no picture to map to.
  bool toFramePixel(Vec2 windowPoint, Vec2& framePixel) const;
  void fingerInput(const WindowInput& input, bool placed, Vec2 design);

  // A finger held on a touch screen: the engine's touch id it goes by and
  // where (in design points) it was last.
  struct HeldFinger {
    int touchId;
    Vec2 at;
  };

  Application& app_;
  SessionWindow* window_;
  bool quit_ = false;
  bool background_ = false;
  bool fingerDown_ = false;
  Vec2 fingerAt_;  // design point of the held finger
  std::map<long long, HeldFinger> fingers_;
};

}  // namespace engine
