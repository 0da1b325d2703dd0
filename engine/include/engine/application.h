#pragma once
// The game's application object, driven by whichever runner starts the
// process (window, headless, or the phone's host). One exists at a time.

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* getInstance();

  // Before the surface exists: request colour, depth and stencil bits.
  virtual void initSurfaceAttributes() {}
  // Builds the first scene; false means the game could not start.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
