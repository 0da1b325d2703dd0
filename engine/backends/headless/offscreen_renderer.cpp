// The headless frame: SDL's software renderer drawing into a plain surface,
// so headless runs need no display, and frames read back exactly.
#include <SDL.h>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/screenshot.h"
#include "sdl/sdl_renderer.h"

namespace engine {
namespace {

struct OffscreenTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  OffscreenTarget(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~OffscreenTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// The target is a base so that it is made before, and destroyed after, the
// renderer that draws into it.
class OffscreenRenderer : private OffscreenTarget, public SdlRenderer {
 public:
  OffscreenRenderer(int width, int height) : OffscreenTarget(width, height), SdlRenderer(renderer, surface) {}
  bool ok() const { return renderer != nullptr; }
};

}  // namespace

std::unique_ptr<Renderer> createOffscreenRenderer(Size frameSize) {
  int width = int(frameSize.width), height = int(frameSize.height);
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    logError("render", "off-screen frame size out of range");
    return nullptr;
  }
  auto renderer = std::make_unique<OffscreenRenderer>(width, height);
  if (!renderer->ok()) {
    logError("render", std::string("cannot make the off-screen frame: ") + SDL_GetError());
    return nullptr;
  }
  return renderer;
}

bool saveScreenshot(Renderer& renderer, const std::string& pngPath) {
  Image frame;
  if (!renderer.readLastFrame(frame)) {
    logError("render", "no frame to save as \"" + pngPath + "\"");
    return false;
  }
  if (!writePng(frame, pngPath)) {
    logError("render", "cannot write \"" + pngPath + "\"");
    return false;
  }
  return true;
}

bool saveScreenshot(const std::string& pngPath) {
  Director* director = Director::existing();
  Renderer* renderer = director ? director->getRenderer() : nullptr;
  if (!renderer) {
    logError("render", "no renderer to take \"" + pngPath + "\" from");
    return false;
  }
  return saveScreenshot(*renderer, pngPath);
}

}  // namespace engine
