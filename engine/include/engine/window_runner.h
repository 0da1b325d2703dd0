#pragma once
// Runs an application in a desktop window the runner opens before the launch
// (so the application finds its view made, as on a phone): resizable, with
// the shell's title and icon, showing a frame of the shell's content size
// letterboxed at any window size. The mouse is one finger, Escape or
// Backspace the back key (kKeyBack), F11 switches full screen on and off;
// closing the window, SIGINT and SIGTERM send the application to the
// background and end the run; losing focus sends it to the background until
// the focus returns. Frames run at the director's animation interval, and
// the runner sleeps between them.

#include <string>

#include "engine/geometry.h"

namespace engine {

class Application;

struct WindowSettings {
  std::string title;
  // A PNG found through the file lookup; empty or unreadable: the system's icon.
  std::string iconFile;
  // The view's frame: the window opens at this size and shows it scaled.
  Size contentSize;
  // The window cannot be made smaller than this.
  Size minimumSize;
};

class WindowRunner {
 public:
  WindowRunner(Application& app, WindowSettings settings);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Opens the window, launches the application and loops until the window
  // closes, a stop signal arrives or the director ends. Returns the process
  // exit status: 0, or 1 (logged) when there is no display, the window could
  // not be opened or the launch failed.
  int run();

  // Whether a window can be shown here; if not, `reason` says why. A display
  // must be named (DISPLAY or WAYLAND_DISPLAY, or a driver chosen with
  // SDL_VIDEODRIVER) and video must start on it. Shells ask before setting
  // anything else up, so that no display means one clear message. It also
  // learns, in a short-lived child process, whether OpenGL here is drawn by
  // the processor, so that the window then never loads a driver it would
  // not use; ask while the process has no other threads.
  static bool displayAvailable(std::string& reason);

 private:
  Application& app_;
  WindowSettings settings_;
};

}  // namespace engine
