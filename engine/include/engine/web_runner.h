#pragma once
// Runs an application in a web page, on a canvas the page holds, one frame
// per browser frame callback (so the browser paces it and pauses it in a
// hidden tab). The canvas fills the page at any size and pixel ratio and
// shows the content letterboxed, as a desktop window does. Fingers on a
// touch screen are touches of their own, the mouse is one finger, Escape
// and Backspace are the back key, F11 switches full screen. The page going
// out of sight (visibilitychange, pagehide) sends the application to the
// background, and its coming back brings it forward.

#include <functional>
#include <string>

#include "engine/geometry.h"

namespace engine {

class Application;

struct WebSettings {
  // The view's frame size, letterboxed into the canvas.
  Size contentSize;
  // Called before every frame the application runs (not in the background).
  std::function<void()> beforeFrame;
  // Called after the application went to the background because the page
  // was hidden or is being left: the moment to put saved data away.
  std::function<void()> afterHidden;
  // Called once when the director ends (the game asked to end).
  std::function<void()> afterEnd;
};

class WebRunner {
 public:
  WebRunner(Application& app, WebSettings settings);
  WebRunner(const WebRunner&) = delete;
  WebRunner& operator=(const WebRunner&) = delete;

  // Launches the application and hands the frame loop to the browser; does
  // not return while the page runs. Returns 1 (logged) when the canvas
  // cannot be drawn on or the launch failed.
  int run();

  // What the frame loop and the page's callbacks share; the runner's own.
  struct State;

 private:
  Application& app_;
  WebSettings settings_;
};

}  // namespace engine
