#include "engine/web_runner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/view.h"
#include "sdl/sdl_keys.h"
#include "sdl/sdl_renderer.h"
#include "sdl/window_session.h"

namespace engine {
namespace {

// The page's canvas, by the id SDL looks for.
constexpr const char* kCanvas = "#canvas";

// The canvas's view: its frame keeps the content size; the canvas shows it
// letterboxed at whatever size the page gives it, in device pixels.
class CanvasView : public View, public SessionWindow {
 public:
  static CanvasView* create(Size content) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    SDL_Window* window =
        SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, std::max(1, int(cssWidth)),
                         std::max(1, int(cssHeight)), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      logError("web", std::string("cannot use the canvas: ") + SDL_GetError());
      return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
      logError("web", std::string("cannot draw on the canvas (no WebGL?): ") + SDL_GetError());
      SDL_DestroyWindow(window);
      return nullptr;
    }
    auto* view = new CanvasView(window, renderer, content);
    view->autorelease();
    return view;
  }

  ~CanvasView() override {
    if (Director* director = Director::existing(); director && director->getRenderer() == drawer_.get())
      director->setRenderer(nullptr);
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }

  // The page lays the canvas out (the whole window); the drawing buffer
  // follows its size at the screen's pixel ratio.
  void fitToPage() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int width = std::max(1, int(std::lround(cssWidth)));
    const int height = std::max(1, int(std::lround(cssHeight)));
    const double ratio = emscripten_get_device_pixel_ratio();
    if (width == width_ && height == height_ && ratio == ratio_) return;
    width_ = width, height_ = height, ratio_ = ratio;
    SDL_SetWindowSize(window_, width, height);
  }

  Size windowSize() const override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
  }

  void toggleFullScreen() override {
    const bool want = !fullScreen_;
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      logWarning("web", std::string("cannot switch full screen: ") + SDL_GetError());
      return;
    }
    fullScreen_ = want;
  }

  SdlRenderer* drawer() const { return drawer_.get(); }

 private:
  CanvasView(SDL_Window* window, SDL_Renderer* renderer, Size content)
      : View("", content),
        window_(window),
        renderer_(renderer),
        drawer_(std::make_unique<SdlRenderer>(renderer, nullptr)) {}

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlRenderer> drawer_;
  int width_ = 0, height_ = 0;
  double ratio_ = 0;
  bool fullScreen_ = false;
};

// What an SDL event means to the session. Fingers arrive in canvas
// fractions and become window points; the mouse events SDL makes up from
// touches are dropped, the fingers themselves are the touches.
std::optional<WindowInput> inputOf(const SDL_Event& e, Size windowSize) {
  using Kind = WindowInput::Kind;
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Kind kind = e.type == SDL_FINGERDOWN ? Kind::FingerDown
                        : e.type == SDL_FINGERUP ? Kind::FingerUp
                                                 : Kind::FingerMove;
      WindowInput input{kind, {e.tfinger.x * windowSize.width, e.tfinger.y * windowSize.height}};
      input.finger = static_cast<long long>(e.tfinger.fingerId);
      return input;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return WindowInput{e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                         {float(e.button.x), float(e.button.y)}};
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return WindowInput{Kind::PointerMove, {float(e.motion.x), float(e.motion.y)}};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.repeat) return std::nullopt;
      if (e.key.keysym.sym == SDLK_F11) {
        if (!down) return std::nullopt;
        return WindowInput{Kind::ToggleFullScreen, {}};
      }
      const int code = keyCodeOf(e.key.keysym.sym);
      if (code < 0) return std::nullopt;
      return WindowInput{down ? Kind::KeyPressed : Kind::KeyReleased, {}, code};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

struct WebRunner::State {
  Application& app;
  WebSettings& settings;
  CanvasView* view;
  WindowSession session;
  double lastMs;
  bool ended = false;

  void frame() {
    if (ended) return;
    view->fitToPage();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (auto input = inputOf(e, view->windowSize())) session.handle(*input);
    Director& director = Director::instance();
    const double now = emscripten_get_now();
    // A tab the browser throttled or a debugger stop must not become one huge step.
    const float dt = float(std::clamp((now - lastMs) / 1000.0, 0.0, 0.25));
    lastMs = now;
    if (!session.inBackground()) {
      if (settings.beforeFrame) settings.beforeFrame();
      director.mainLoop(dt);
    }
    if (director.isEnded()) {
      ended = true;
      session.handle({WindowInput::Kind::Close, {}});
      emscripten_cancel_main_loop();
      if (settings.afterEnd) settings.afterEnd();
    }
  }

  void hidden() {
    session.handle({WindowInput::Kind::OutOfSight, {}});
    if (settings.afterHidden) settings.afterHidden();
  }

  void shown() {
    // The time away is not game time.
    lastMs = emscripten_get_now();
    session.handle({WindowInput::Kind::BackInSight, {}});
  }
};

namespace {

WebRunner::State* running = nullptr;

// The browser's own word for the page being left or put back from its
// cache; the visibility events alone miss a tab closed while in front.
EM_JS(void, listenForPageHide, (), {
  window.addEventListener(
      'pagehide', function() { Module['_gdWebPageHidden'](); });
  window.addEventListener(
      'pageshow', function(event) {
        if (event.persisted) Module['_gdWebPageShown']();
      });
});

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void gdWebPageHidden() {
  if (running) running->hidden();
}
EMSCRIPTEN_KEEPALIVE void gdWebPageShown() {
  if (running) running->shown();
}
}

WebRunner::WebRunner(Application& app, WebSettings settings) : app_(app), settings_(std::move(settings)) {}

int WebRunner::run() {
  // Fingers are the touches; without this SDL would send the first one
  // again as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError("web", std::string("cannot start video: ") + SDL_GetError());
    return 1;
  }
  Director& director = Director::instance();
  app_.initSurfaceAttributes();
  CanvasView* view = CanvasView::create(settings_.contentSize);
  if (!view) return 1;
  director.setView(view);
  director.setRenderer(view->drawer());
  if (!app_.applicationDidFinishLaunching()) {
    logError("web", "the application did not start");
    return 1;
  }
  // The page lives as long as the loop does: the state is never freed.
  auto* state = new State{app_, settings_, view, WindowSession(app_, view), emscripten_get_now()};
  running = state;
  emscripten_set_visibilitychange_callback(
      state, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* data) -> EM_BOOL {
        auto* s = static_cast<State*>(data);
        if (event->hidden)
          s->hidden();
        else
          s->shown();
        return false;
      });
  listenForPageHide();
  // The browser's frame callback paces the loop; this call does not return.
  emscripten_set_main_loop_arg([](void* data) { static_cast<State*>(data)->frame(); }, state, 0, true);
  return 0;
}

}  // namespace engine
