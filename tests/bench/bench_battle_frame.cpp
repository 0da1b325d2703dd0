// The real battle's frame: 60 monsters of every regular kind walking in, the
// flame gun held down burning into them, two particle bursts and ten items
// on the field. Logic only (what headless runs do), and drawn through the
// SDL backend on its software renderer and on its OpenGL driver in a hidden
// window (skipped when no GL context can be made). Every few seconds, out of
// the timing, the field is set back: monsters to the right, blood and gate
// repaired, ammunition and items renewed, so every timed frame is a crowded
// one.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SearchPaths.h"
#include "battle/DataResourceManager.h"
#include "battle/Item.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "enemies/Monster.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "screens/PauseScreen.h"
#include "sdl/sdl_renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kMonsters = 60;
constexpr int kItems = 10;
constexpr Vec2 kFinger{0.6f * kWidth, 0.3f * kHeight};
constexpr int kFramesBetweenResets = 120;
constexpr TypeOfMonster kKinds[] = {
    ZOOMBIE_WORKER,  ZOOMBIE_SKATEBOARD,   ZOOMBIE_HARLEY, GOBLIN,          ZOOMBIE_JAVELIN,
    ZOOMBIE_CUIRASS, ZOOMBIE_RAMBO_HAMMER, ZOOMBIE_MARINE, ZOOMBIE_BUFF,    ZOOMBIE_HEALER,
    ZOOMBIE_BOOMB,   ZOOMBIE_ZERG,         ZOOMBIE_SLING,  ZOOMBIE_DRACULA, ZOOMBIE_KITE,
    ZOOMBIE_POLICE,  ZOOMBIE_LAVA_SWORM};

// Where a drawn frame goes: SDL's software renderer into a surface, or its
// OpenGL driver into a hidden window.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool gl = false;
  std::string error;

  explicit Target(bool openGl) : gl(openGl) {
    if (!gl) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
      SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
      window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
      SDL_RendererInfo info{};
      if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl")) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
      }
    }
    if (!renderer) error = std::string("no ") + (gl ? "OpenGL" : "software") + " renderer: " + SDL_GetError();
  }
  ~Target() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (gl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Waits for the frame to be really drawn.
  void finish() const {
    if (!gl) return;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
};

class BattleField {
 public:
  explicit BattleField(Renderer* renderer) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gd-bench-XXXXXX").string();
    storeDir_ = mkdtemp(pattern.data());
    FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    FileLookup::instance().setSearchPaths(buildSearchPaths());
    KeyValueStore::instance().open(storeDir_.string());
    Audio::instance().useBackend(std::make_unique<RecordingAudio>());
    DataUser& user = *DataUser::shareInstance();
    DataWareHouse::shareInstance();
    for (int weapon = 0; weapon <= SHOCKGUN; ++weapon) {
      user.setWeaponUnlocked(weapon, true);
      user.setWeaponPrepareUnlocked(weapon, true);
    }
    user.setCurUserLevel(40);
    for (int kind = 0; kind < kMonsterCount; ++kind) user.setNewZBComing(kind, true);
    auto& store = KeyValueStore::instance();
    store.setInteger("CurrentWorld", 1);
    store.setInteger("CurrentLevelInWorld", 2);
    DataWareHouse::shareInstance()->loadDataWave(1, 2);

    Director& director = Director::instance();
    View* view = HeadlessView::create("bench", {kWidth, kHeight});
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
    director.setView(view);
    director.setRenderer(renderer);
    director.runWithScene(MainGameScreen::scene());
    for (int i = 0; i < 20; ++i) director.mainLoop(1 / 60.f);
    battle_ = MainGameScreen::getInstance();
    // The script's own monsters stay away: the crowd is the benchmark's.
    battle_->setIsCreatingNewZoombie(true);
    for (TypeOfMonster kind : kKinds) DataResourceManager::shareInstance()->loadResourceMonster(kind);
    for (int i = 0; i < kMonsters; ++i) battle_->createMonster(kKinds[i % std::size(kKinds)]);
    reset();
    battle_->chooseWeaponByKind(FIREGUN);
    director.getEventDispatcher()->dispatchTouch(TouchPhase::Began, 0, kFinger);
    for (int i = 0; i < 60; ++i) frame();
  }

  ~BattleField() {
    Director::instance().getEventDispatcher()->dispatchTouch(TouchPhase::Ended, 0, kFinger);
    if (auto* pause = PauseScreen::getInstance()) pause->destroy();
    if (battle_) battle_->destroy();
    Director::instance().mainLoop(1 / 60.f);
    Director::instance().reset();
    DataWareHouse::destroy();
    DataUser::destroy();
    KeyValueStore::instance().close();
    std::error_code ignored;
    std::filesystem::remove_all(storeDir_, ignored);
  }

  void frame() {
    if (++frames_ % 60 == 0) {
      battle_->showParticelCollectCoin(ITEM_CASH, {0.4f * kWidth, 0.3f * kHeight});
      battle_->showParticelCollectCoin(ITEM_AMMO_HANDGUN, {0.7f * kWidth, 0.4f * kHeight});
    }
    Director::instance().mainLoop(1 / 60.f);
  }

  bool dueForReset() const { return frames_ % kFramesBetweenResets == 0; }

  // The crowd back at the right, whole, the gate repaired, the gun loaded.
  void reset() {
    // Kinds that blow themselves up at the gate are replaced.
    for (std::size_t i = battle_->getMonsters().size(); i < kMonsters; ++i)
      battle_->createMonster(kKinds[i % std::size(kKinds)]);
    int i = 0;
    for (Monster* monster : battle_->getMonsters()) {
      monster->setPositionX(0.45f * kWidth + 0.5f * kWidth * float(i++ % 20) / 20);
      monster->setMaxBlood(1000000);
      monster->setBlood(1000000);
    }
    // More than the fence ever holds: the gate never falls in a timed frame.
    DataUser::shareInstance()->setCurGateBood(100000000);
    DataUser::shareInstance()->setCurrentWeaponAmmo(FIREGUN, 100000);
    while (battle_->getItems().size() < kItems) {
      Item* item = Item::create(static_cast<TypeOfItem>(battle_->getItems().size() % kItemCount), 10);
      if (!item) break;
      const float n = float(battle_->getItems().size());
      // Along the front lane, clear of the finger that holds the gun.
      item->setPosition(0.3f * kWidth + 0.06f * kWidth * n, 0.14f * kHeight);
      battle_->addChild(item, 0);
      battle_->getItems().pushBack(item);
    }
  }

  std::size_t monsterCount() const { return battle_->getMonsters().size(); }
  bool ended() const { return battle_->getIsEndGame(); }
  // Monsters the flame has reached since the last reset.
  int burnt() const {
    int n = 0;
    for (Monster* monster : battle_->getMonsters()) n += monster->getBlood() < monster->getMaxBlood();
    return n;
  }

 private:
  std::filesystem::path storeDir_;
  MainGameScreen* battle_ = nullptr;
  long frames_ = 0;
};

void runFrames(benchmark::State& state, BattleField& field, const Target* target) {
  int burnt = 0;
  for (auto _ : state) {
    field.frame();
    if (target) target->finish();
    if (field.dueForReset()) {
      state.PauseTiming();
      burnt = std::max(burnt, field.burnt());
      field.reset();
      state.ResumeTiming();
    }
  }
  burnt = std::max(burnt, field.burnt());
  state.counters["burnt"] = burnt;
  if (burnt == 0 && state.iterations() > kFramesBetweenResets)
    state.SkipWithError("the flame reached no monster");
  state.counters["monsters"] = double(field.monsterCount());
  if (field.ended()) state.SkipWithError("the battle ended during the run");
  state.counters["missing"] = missingAssetCount();
}

void BM_BattleFrameLogicOnly(benchmark::State& state) {
  BattleField field(nullptr);
  runFrames(state, field, nullptr);
}

void drawnFrame(benchmark::State& state, bool gl) {
  Target target(gl);
  if (!target.renderer) {
    state.SkipWithError(target.error.c_str());
    return;
  }
  auto drawer = std::make_unique<SdlRenderer>(target.renderer, target.surface);
  {
    BattleField field(drawer.get());
    runFrames(state, field, &target);
    state.counters["copies"] = drawer->lastFrameStats().copies;
    state.counters["geometryCalls"] = drawer->lastFrameStats().geometryCalls;
  }
  Director::instance().setRenderer(nullptr);
}

void BM_BattleFrameSoftware(benchmark::State& state) { drawnFrame(state, false); }
void BM_BattleFrameOpenGl(benchmark::State& state) { drawnFrame(state, true); }

BENCHMARK(BM_BattleFrameLogicOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameOpenGl)->Unit(benchmark::kMillisecond);

}  // namespace
