#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/file_lookup.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/stop_signals.h"
#include "engine/view.h"
#include "engine/window_runner.h"
#include "sdl/sdl_keys.h"
#include "sdl/sdl_renderer.h"
#include "sdl/window_session.h"

namespace engine {
namespace {

// Whether the renderer draws through OpenGL rasterised on the processor (no
// GPU, a virtual display). That path shades every pixel in software and
// costs several times what SDL's own software renderer does drawing straight
// into the window: on the main menu 140 % of a processor against 18 %.
bool onSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0)
    return false;
  // The renderer's context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view driver(reinterpret_cast<const char*>(name));
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (driver.find(software) != std::string_view::npos) return true;
  return false;
}

// Whether OpenGL here is rasterised on the processor, when known before the
// window opens (see probeSoftwareOpenGl).
std::optional<bool> gSoftwareOpenGl;

bool startVideo(std::string& reason);

// Asks a child process whether an OpenGL renderer here would be software.
// Once this process has made one, the driver stays mapped after it is
// destroyed: for llvmpipe 44 MB of LLVM and 8 MB of driver, a third of the
// window's memory, kept for nothing when SDL's software renderer takes
// over. The child pays that and exits. Nothing known if it cannot tell in
// time. Called while the process has no other threads.
std::optional<bool> probeSoftwareOpenGl() {
  constexpr int kSoftware = 10, kOther = 11, kUnknown = 12;
  // Long enough for a loaded machine to start a software driver (about 0.4 s
  // alone); a driver that hangs only costs the start-up this once.
  constexpr int kPatienceMs = 10000, kPollMs = 5;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    std::string unused;
    int answer = kUnknown;
    if (startVideo(unused))
      if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN))
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0))
          answer = onSoftwareOpenGl(renderer) ? kSoftware : kOther;
    // Nothing of the parent's (buffered output, exit handlers) runs twice.
    _exit(answer);
  }
  for (int waited = 0; waited < kPatienceMs; waited += kPollMs) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (!WIFEXITED(status)) return std::nullopt;
      if (WEXITSTATUS(status) == kSoftware) return true;
      if (WEXITSTATUS(status) == kOther) return false;
      return std::nullopt;
    }
    if (done < 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return std::nullopt;
}

SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
  // Without this SDL would show the software picture through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The best renderer for the window: the accelerated one on a GPU, SDL's
// software renderer on the window's own pixels otherwise. A renderer the
// user chose with SDL_RENDER_DRIVER is taken as it comes.
SDL_Renderer* createRenderer(SDL_Window* window) {
  const char* chosen = SDL_getenv("SDL_RENDER_DRIVER");
  const bool userChose = chosen && *chosen;
  if (!userChose && gSoftwareOpenGl == true)
    if (SDL_Renderer* renderer = createSoftwareRenderer(window)) return renderer;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer || userChose || !onSoftwareOpenGl(renderer)) return renderer;
  SDL_DestroyRenderer(renderer);
  renderer = createSoftwareRenderer(window);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

// The view of a desktop window: its frame keeps the content size the shell
// asked for; the window shows it letterboxed at whatever size it has.
class WindowView : public View, public SessionWindow {
 public:
  static WindowView* create(const WindowSettings& settings) {
    const int width = std::max(1, int(settings.contentSize.width));
    const int height = std::max(1, int(settings.contentSize.height));
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      logError("window", std::string("cannot open a window: ") + SDL_GetError());
      return nullptr;
    }
    SDL_Renderer* renderer = createRenderer(window);
    if (!renderer) {
      logError("window", std::string("cannot draw in the window: ") + SDL_GetError());
      SDL_DestroyWindow(window);
      return nullptr;
    }
    // After the renderer: making an OpenGL one rebuilds the system's window,
    // which forgets its size hints.
    if (settings.minimumSize.width > 0 && settings.minimumSize.height > 0)
      SDL_SetWindowMinimumSize(window, int(settings.minimumSize.width), int(settings.minimumSize.height));
    setIcon(window, settings.iconFile);
    auto* view = new WindowView(settings.title, window, renderer, Size(float(width), float(height)));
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

  Size windowSize() const override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
  }

  // The window's own record of full screen is not trusted: window managers
  // change it on their own schedule, and a toggle read from it can stick.
  void toggleFullScreen() override {
    const bool want = !fullScreen_;
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      logWarning("window", std::string("cannot switch full screen: ") + SDL_GetError());
      return;
    }
    fullScreen_ = want;
  }

  SdlRenderer* drawer() const { return drawer_.get(); }

 private:
  WindowView(const std::string& title, SDL_Window* window, SDL_Renderer* renderer, Size content)
      : View(title, content),
        window_(window),
        renderer_(renderer),
        drawer_(std::make_unique<SdlRenderer>(renderer, nullptr)) {}

  static void setIcon(SDL_Window* window, const std::string& file) {
    if (file.empty()) return;
    std::string bytes;
    Image icon;
    if (!FileLookup::instance().readFile(file, bytes) || !decodeImage(bytes, icon)) {
      logWarning("window", "no window icon: cannot read \"" + file + "\"");
      return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // copied by SDL
    SDL_FreeSurface(surface);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlRenderer> drawer_;
  bool fullScreen_ = false;
};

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
  // The stop signals are ours (stop_signals.h), not SDL's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return WindowInput{Kind::Exposed, {}};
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
      if (down && e.key.repeat) return std::nullopt;
      if (key == SDLK_F11) {
        if (!down) return std::nullopt;
        return WindowInput{Kind::ToggleFullScreen, {}};
      }
      const int code = keyCodeOf(key);
      if (code < 0) return std::nullopt;
      return WindowInput{down ? Kind::KeyPressed : Kind::KeyReleased, {}, code};
    }
    default:
      return std::nullopt;
  }
}

// Holds frames to the director's interval by sleeping to a deadline that
// moves one interval a frame, so short frames do not run ahead and rounding
// does not add up. A run that fell behind starts afresh instead of racing.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  void waitForNextFrame(double intervalSeconds) {
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(intervalSeconds, 1.0 / 240)));
    const auto now = Clock::now();
    next_ = next_ == Clock::time_point{} ? now + interval : next_ + interval;
    if (next_ + interval < now)
      next_ = now;
    else
      std::this_thread::sleep_until(next_);
  }

 private:
  Clock::time_point next_{};
};

// While the game is in the background it draws nothing, so the loop only
// needs to wake for the window's events, and a little for the main-thread
// queue.
constexpr int kBackgroundWaitMs = 100;

}  // namespace

WindowRunner::WindowRunner(Application& app, WindowSettings settings)
    : app_(app), settings_(std::move(settings)) {}

WindowRunner::~WindowRunner() = default;

bool WindowRunner::displayAvailable(std::string& reason) {
  if (!startVideo(reason)) return false;
  stopVideo();
  const char* chosen = SDL_getenv("SDL_RENDER_DRIVER");
  if (!chosen || !*chosen) {
    gSoftwareOpenGl = probeSoftwareOpenGl();
    if (!gSoftwareOpenGl)
      logInfo("window",
              "could not learn from a child process whether OpenGL here is software; the window "
              "finds out itself");
  }
  return true;
}

int WindowRunner::run() {
  std::string reason;
  if (!startVideo(reason)) {
    logError("window", "no display available (" + reason + "); run with --headless");
    return 1;
  }
  installStopSignals();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Director& director = Director::instance();
  app_.initSurfaceAttributes();
  // Made before the launch, as the phone's host makes its view: the
  // application then finds a view and does not make one of its own.
  WindowView* window = WindowView::create(settings_);
  if (!window) {
    stopVideo();
    return 1;
  }
  director.setView(window);
  director.setRenderer(window->drawer());
  if (!app_.applicationDidFinishLaunching()) {
    logError("window", "the application did not start");
    director.reset();
    director.setView(nullptr);
    stopVideo();
    return 1;
  }
  WindowSession session(app_, window);
  FramePacer pacer;
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  while (!session.quit() && !director.isEnded()) {
    if (session.inBackground()) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (auto input = inputOf(e)) session.handle(*input);
    if (stopRequested()) session.handle({WindowInput::Kind::Close, {}});
    if (session.quit()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a dragged window, a debugger) must not become one huge step.
    float dt = float(std::min((now - last) / frequency, 0.25));
    last = now;
    director.mainLoop(dt);
    pacer.waitForNextFrame(director.getAnimationInterval());
  }
  director.reset();
  director.setView(nullptr);
  stopVideo();
  return 0;
}

}  // namespace engine
