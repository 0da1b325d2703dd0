#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/view.h"
#include "engine/window_runner.h"
#include "sdl/sdl_renderer.h"
#include "sdl/window_session.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 1024, kDefaultHeight = 768;

// The view of a desktop window: its frame is the window's size in points, the
// unit mouse positions arrive in.
class WindowView : public View, public SessionWindow {
 public:
  static WindowView* create(const std::string& title) {
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                         kDefaultHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      logError("window", std::string("cannot open a window: ") + SDL_GetError());
      return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
      logError("window", std::string("cannot draw in the window: ") + SDL_GetError());
      SDL_DestroyWindow(window);
      return nullptr;
    }
    auto* view = new WindowView(title, window, renderer);
    view->autorelease();
    return view;
  }

  ~WindowView() override {
    if (Director* director = Director::existing(); director && director->getRenderer() == drawer_.get())
      director->setRenderer(nullptr);
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }

  void setTitle(const std::string& title) override {
    View::setTitle(title);
    SDL_SetWindowTitle(window_, title.c_str());
  }

  void syncFrameSize() override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0 && (w != int(getFrameSize().width) || h != int(getFrameSize().height)))
      setFrameSize(Size(float(w), float(h)));
  }

  void toggleFullScreen() override {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  SdlRenderer* drawer() const { return drawer_.get(); }

 private:
  WindowView(const std::string& title, SDL_Window* window, SDL_Renderer* renderer)
      : View(title, Size(kDefaultWidth, kDefaultHeight)),
        window_(window),
        renderer_(renderer),
        drawer_(std::make_unique<SdlRenderer>(renderer, nullptr)) {
    syncFrameSize();
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlRenderer> drawer_;
};

// The one window this runner made, for input and resizing.
WindowView* g_window = nullptr;

// Only what startVideo began: the sound device, if open, stays with the
// audio backend. The last one out shuts SDL down whole, which also lets go
// of what its video start opened on the side (the session bus).
void stopVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Starts SDL's video on a display the user can see. Without a display named
// in the environment SDL would fall back to its off-screen driver and the
// game would run where nobody sees it; a driver chosen explicitly with
// SDL_VIDEODRIVER is taken as asked.
bool startVideo(std::string& reason) {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  std::string where;
  if (!chosen || !*chosen) {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    std::string drivers;
    if (x11 && *x11) drivers = "x11", where = std::string("DISPLAY=") + x11;
    if (wayland && *wayland) {
      drivers += drivers.empty() ? "wayland" : ",wayland";
      where += (where.empty() ? "WAYLAND_DISPLAY=" : " or WAYLAND_DISPLAY=") + std::string(wayland);
    }
    if (drivers.empty()) {
      reason = "SDL: neither DISPLAY nor WAYLAND_DISPLAY is set";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    stopVideo();
    // SDL's message for a failed driver is not reliable, so say what was tried.
    reason = chosen && *chosen ? std::string("SDL: the video driver \"") + chosen + "\" did not start"
                               : "SDL: cannot connect to the display at " + where;
    return false;
  }
  return true;
}

// What an SDL event means to the session, if anything.
std::optional<WindowInput> inputOf(const SDL_Event& e) {
  using Kind = WindowInput::Kind;
  switch (e.type) {
    case SDL_QUIT:
      return WindowInput{Kind::Close, {}};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          return WindowInput{Kind::OutOfSight, {}};
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          return WindowInput{Kind::BackInSight, {}};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return WindowInput{Kind::Resized, {}};
        default:
          return std::nullopt;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return WindowInput{e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                         {float(e.button.x), float(e.button.y)}};
    case SDL_MOUSEMOTION:
      return WindowInput{Kind::PointerMove, {float(e.motion.x), float(e.motion.y)}};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode key = e.key.keysym.sym;
      bool down = e.type == SDL_KEYDOWN;
      if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
        if (down && e.key.repeat) return std::nullopt;
        return WindowInput{down ? Kind::BackPressed : Kind::BackReleased, {}};
      }
      if (key == SDLK_F11 && down && !e.key.repeat) return WindowInput{Kind::ToggleFullScreen, {}};
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

WindowRunner::WindowRunner(Application& app) : app_(app) {}

WindowRunner::~WindowRunner() {
  View::setFactory(nullptr);
  g_window = nullptr;
}

bool WindowRunner::displayAvailable(std::string& reason) {
  if (!startVideo(reason)) return false;
  stopVideo();
  return true;
}

int WindowRunner::run() {
  std::string reason;
  if (!startVideo(reason)) {
    logError("window", "no display available (" + reason + "); run with --headless");
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  View::setFactory([](const std::string& title) -> View* {
    WindowView* view = WindowView::create(title);
    if (view) {
      g_window = view;
      Director::instance().setRenderer(view->drawer());
    }
    return view;
  });
  app_.initSurfaceAttributes();
  if (!app_.applicationDidFinishLaunching()) {
    logError("window", "the application did not start");
    Director::instance().reset();
    stopVideo();
    return 1;
  }
  Director& director = Director::instance();
  if (!g_window) {
    logError("window", "the application made no window");
    director.reset();
    stopVideo();
    return 1;
  }
  WindowSession session(app_, g_window);
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  while (!session.quit() && !director.isEnded()) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (auto input = inputOf(e)) session.handle(*input);
    if (session.quit()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a debugger) must not become one huge step.
    float dt = float(std::min((now - last) / frequency, 0.25));
    last = now;
    director.mainLoop(dt);
    double interval = std::max(director.getAnimationInterval(), 1.0 / 240);
    double spent = (SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
  }
  director.reset();
  director.setView(nullptr);
  g_window = nullptr;
  stopVideo();
  return 0;
}

}  // namespace engine
