#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/view.h"
#include "engine/window_runner.h"
#include "sdl/sdl_renderer.h"

namespace engine {
namespace {

constexpr int kDefaultWidth = 1024, kDefaultHeight = 768;
constexpr int kMouseTouchId = 0;

// The view of a desktop window: its frame is the window's size in points, the
// unit mouse positions arrive in.
class WindowView : public View {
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

  void syncFrameSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0 && (w != int(getFrameSize().width) || h != int(getFrameSize().height)))
      setFrameSize(Size(float(w), float(h)));
  }

  void toggleFullScreen() {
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

class Session {
 public:
  explicit Session(Application& app) : app_(app) {}

  void handle(const SDL_Event& e) {
    Director& director = Director::instance();
    EventDispatcher* events = director.getEventDispatcher();
    View* view = director.getView();
    auto toDesign = [&](int x, int y) { return view ? view->toDesign(Vec2(float(x), float(y))) : Vec2(); };
    switch (e.type) {
      case SDL_QUIT:
        toBackground();
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          toBackground();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
          toForeground();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && g_window) g_window->syncFrameSize();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
          fingerDown_ = true;
          events->dispatchTouch(TouchPhase::Began, kMouseTouchId, toDesign(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (fingerDown_)
          events->dispatchTouch(TouchPhase::Moved, kMouseTouchId, toDesign(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
          fingerDown_ = false;
          events->dispatchTouch(TouchPhase::Ended, kMouseTouchId, toDesign(e.button.x, e.button.y));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        SDL_Keycode key = e.key.keysym.sym;
        bool back = key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
        if (back && e.type == SDL_KEYDOWN && !e.key.repeat)
          events->dispatchKeyPressed(WindowRunner::kBackKeyCode);
        if (back && e.type == SDL_KEYUP) events->dispatchKeyReleased(WindowRunner::kBackKeyCode);
        if (key == SDLK_F11 && e.type == SDL_KEYDOWN && !e.key.repeat && g_window)
          g_window->toggleFullScreen();
        break;
      }
      default:
        break;
    }
  }

  bool quit() const { return quit_; }

 private:
  void toBackground() {
    if (background_) return;
    background_ = true;
    if (fingerDown_) {
      // A finger held while the window goes away is cancelled, not dropped.
      fingerDown_ = false;
      Director::instance().getEventDispatcher()->clearTouches();
    }
    app_.applicationDidEnterBackground();
  }
  void toForeground() {
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
  }

  Application& app_;
  bool quit_ = false;
  bool background_ = false;
  bool fingerDown_ = false;
};

}  // namespace

WindowRunner::WindowRunner(Application& app) : app_(app) {}

WindowRunner::~WindowRunner() {
  View::setFactory(nullptr);
  g_window = nullptr;
}

int WindowRunner::run() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logError("window", std::string("cannot start video: ") + SDL_GetError());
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
    SDL_Quit();
    return 1;
  }
  Director& director = Director::instance();
  if (!g_window) {
    logError("window", "the application made no window");
    director.reset();
    SDL_Quit();
    return 1;
  }
  Session session(app_);
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  while (!session.quit() && !director.isEnded()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) session.handle(e);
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
  SDL_Quit();
  return 0;
}

}  // namespace engine
