#pragma once
// Runs an application in a desktop window: a resizable window titled from
// the view, the mouse as one finger, Escape or Backspace as the back key
// (code 6), F11 for full screen, closing or losing focus as going to the
// background. Frames run at the director's animation interval.

namespace engine {

class Application;

class WindowRunner {
 public:
  explicit WindowRunner(Application& app);
  ~WindowRunner();
  WindowRunner(const WindowRunner&) = delete;
  WindowRunner& operator=(const WindowRunner&) = delete;

  // Launches the application and loops until the window closes or the
  // director ends. Returns the process exit status: 0, or 1 when the window
  // could not be opened or the launch failed.
  int run();

  static constexpr int kBackKeyCode = 6;

 private:
  Application& app_;
};

}  // namespace engine
