// A crowded battle frame: 300 turned, half-transparent 64x64 sprites, updated
// and drawn through the scene graph into the off-screen software renderer,
// against raw SDL drawing the same quads with SDL_RenderCopyExF. The ratio of
// the two is what the engine layer costs on top of SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/screenshot.h"
#include "engine/sprite.h"
#include "engine/view.h"

namespace {

using namespace engine;

constexpr int kSprites = 300;
constexpr int kSide = 64;

Image spritePicture() {
  Image image{kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &image.pixels[(y * kSide + x) * 4];
      int dx = x - kSide / 2, dy = y - kSide / 2;
      bool inside = dx * dx + dy * dy < (kSide / 2) * (kSide / 2);
      p[0] = uint8_t(40 + x * 3), p[1] = uint8_t(200 - y * 2), p[2] = 90, p[3] = inside ? 255 : 0;
    }
  return image;
}

Vec2 placeOf(int i) { return {float(40 + (i * 97) % 944), float(40 + (i * 61) % 688)}; }

void BM_EngineBattleFrame(benchmark::State& state) {
  auto renderer = createOffscreenRenderer({1024, 768});
  Director& director = Director::instance();
  View* view = HeadlessView::create("bench", {1024, 768});
  view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
  director.setView(view);
  director.setRenderer(renderer.get());
  Scene* scene = Scene::create();
  Texture* texture = Texture::createWithImage(spritePicture());
  std::vector<Sprite*> sprites;
  for (int i = 0; i < kSprites; ++i) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setPosition(placeOf(i));
    s->setOpacity(200);
    scene->addChild(s);
    sprites.push_back(s);
  }
  director.runWithScene(scene);
  director.mainLoop(1 / 60.f);
  float angle = 0;
  for (auto _ : state) {
    angle += 1.5f;
    for (int i = 0; i < kSprites; ++i) sprites[i]->setRotation(angle + i * 7);
    director.mainLoop(1 / 60.f);
  }
  state.counters["copies"] = renderer->lastFrameStats().copies;
  director.reset();
}
BENCHMARK(BM_EngineBattleFrame)->Unit(benchmark::kMillisecond);

void BM_RawSdlBattleFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Image picture = spritePicture();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
  SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), kSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // as the engine turns sprites off-screen
  SDL_SetTextureAlphaMod(texture, 200);
  float angle = 0;
  for (auto _ : state) {
    angle += 1.5f;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSprites; ++i) {
      Vec2 p = placeOf(i);
      SDL_FRect dest{p.x - kSide / 2.f, 768 - p.y - kSide / 2.f, float(kSide), float(kSide)};
      SDL_RenderCopyExF(renderer, texture, nullptr, &dest, angle + i * 7, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RawSdlBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
