#pragma once
// Runs an application in a desktop window: a resizable window titled from
// the view, the mouse as one finger, Escape or Backspace as the back key
// (code 6), F11 for full screen, closing or losing focus as going to the
// background. Frames run at the director's animation interval.

#include <string>

namespace engine {

class Application;

class WindowRunner {
 public:
  explicit WindowRunner(Application& app);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Launches the application and loops until the window closes or the
  // director ends. Returns the process exit status: 0, or 1 (logged) when
  // there is no display, the window could not be opened or the launch failed.
  int run();

  // Whether a window can be shown here; if not, `reason` says why. A display
  // must be named (DISPLAY or WAYLAND_DISPLAY, or a driver chosen with
  // SDL_VIDEODRIVER) and video must start on it. Shells ask before setting
  // anything else up, so that no display means one clear message.
  static bool displayAvailable(std::string& reason);

  static constexpr int kBackKeyCode = 6;

 private:
  Application& app_;
};

}  // namespace engine
