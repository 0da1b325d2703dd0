// A crowded battle frame of the real game: 60 monsters of fifteen regular,
// ranged, support and special kinds spread over the four lanes by the
// battle's own spawning call (monsters made by ZoombieFactory), the flame gun
// held down in the middle of them through real touches, two coin bursts and
// ten items on the field. Measured logic only (what headless runs do), drawn
// by the software renderer into the off-screen frame, and drawn through
// SDL's OpenGL driver in a hidden window (skipped without a display). GL
// frames end by reading back one pixel so the GPU's time is counted too.
//
// The field is topped up between timed frames: monsters that died or got
// near the gate are replaced or walked back, finished bursts and expired
// items are renewed, so every timed frame shows the same crowd.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/SoundManager.h"
#include "battle/Item.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "enemies/Monster.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/recording_audio.h"
#include "engine/scene.h"
#include "engine/screenshot.h"
#include "screens/SplashScreen.h"
#include "sdl/sdl_renderer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMonsters = 60;
constexpr int kItems = 10;
constexpr int kBursts = 2;
constexpr int kBigNumber = 1000000;
// Regular, ranged, support and special kinds; no boss, no goblin (it runs off).
constexpr TypeOfMonster kKinds[] = {ZOOMBIE_WORKER,  ZOOMBIE_SKATEBOARD,   ZOOMBIE_HARLEY, ZOOMBIE_JAVELIN,
                                    ZOOMBIE_CUIRASS, ZOOMBIE_RAMBO_HAMMER, ZOOMBIE_MARINE, ZOOMBIE_BUFF,
                                    ZOOMBIE_HEALER,  ZOOMBIE_BOOMB,        ZOOMBIE_ZERG,   ZOOMBIE_SLING,
                                    ZOOMBIE_DRACULA, ZOOMBIE_KITE,         ZOOMBIE_POLICE};
constexpr int kWorld = 0, kLevel = 1;
const engine::Vec2 kFlamePoint{560, 330};

// The generated asset root with a wave script of our own for the level: one
// group per kind, so the battle loads every kind's animations and sheets.
fs::path makeAssetRoot(const fs::path& under) {
  const fs::path shipped(GD_TEST_ASSET_ROOT);
  const fs::path root = under / "assets";
  fs::create_directories(root / "Data");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "Data")
      fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "Data")) {
    if (entry.path().filename() == "Waves")
      fs::copy(entry.path(), root / "Data" / "Waves", fs::copy_options::recursive);
    else
      fs::create_symlink(entry.path(), root / "Data" / entry.path().filename());
  }
  std::ofstream waves(root / "Data" / "Waves" / ("World" + std::to_string(kWorld)) /
                          ("Level" + std::to_string(kLevel) + ".csv"),
                      std::ios::binary);
  waves << "wave,group,group delay,kind,count,monster delay,ammo handgun,ammo shotgun,ammo machinegun,"
           "ammo firegun,ammo shockgun,gate blood,cash\n";
  int group = 0;
  for (TypeOfMonster kind : kKinds)
    waves << "0," << group++ << ",1000," << int(kind) << ",1,1000,20,20,20,20,20,20,30\n";
  return root;
}

// Where drawn frames go: the off-screen software frame of headless runs, or
// a hidden OpenGL window.
struct Target {
  std::unique_ptr<engine::Renderer> renderer;
  SDL_Window* window = nullptr;
  SDL_Renderer* gl = nullptr;
  std::string error;

  enum class Kind { None, Software, OpenGl };
  explicit Target(Kind kind) {
    if (kind == Kind::Software) renderer = engine::createOffscreenRenderer(AppDelegate::kDesignSize);
    if (kind != Kind::OpenGl) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("no display: ") + SDL_GetError();
      return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    gl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (gl && (SDL_GetRendererInfo(gl, &info) != 0 || std::string(info.name) != "opengl")) {
      SDL_DestroyRenderer(gl);
      gl = nullptr;
    }
    if (!gl) {
      error = std::string("no OpenGL renderer: ") + SDL_GetError();
      return;
    }
    renderer = std::make_unique<engine::SdlRenderer>(gl, nullptr);
  }
  ~Target() {
    renderer.reset();
    if (gl) SDL_DestroyRenderer(gl);
    if (window) SDL_DestroyWindow(window);
    if (window || gl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void finish() const {
    if (!gl) return;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(gl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
};

class BattleScene {
 public:
  BattleScene() {
    std::string pattern = (fs::temp_directory_path() / "gd-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    engine::resetDiagnostics();
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::FileLookup::instance().setAssetRoot(makeAssetRoot(dir_).string());
    engine::KeyValueStore::instance().open(dir_.string());
    engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
    runner_ = std::make_unique<engine::HeadlessRunner>(app_);
  }

  ~BattleScene() {
    if (MainGameScreen* battle = MainGameScreen::getInstance()) battle->destroy();
    if (runner_) runner_->step();
    if (auto* splash = SplashScreen::getInstance()) splash->destroy();
    runner_.reset();
    SoundManager::shareInstance()->stopSoundBackground();
    engine::Director::instance().reset();
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
    engine::setLogSink({});
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Builds the battle and fills the field; false (with `why`) when it cannot.
  bool build(engine::Renderer* renderer, std::string& why) {
    engine::Director::instance().setRenderer(renderer);
    app_.setFixedSeed(20261225);
    if (!runner_->start()) return fail(why, "the game did not start");
    SplashScreen::getInstance()->destroy();
    engine::Director::instance().replaceScene(engine::Scene::create());
    runner_->step();
    DataUser& user = *DataUser::shareInstance();
    for (int kind = 0; kind < kMonsterCount; ++kind) user.setNewZBComing(kind, true);
    // A player far enough on to hold the flame gun.
    user.setCurUserLevel(DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(FIREGUN));
    user.setWeaponUnlocked(FIREGUN, true);
    user.setCurrentWeaponAmmo(FIREGUN, kBigNumber);
    auto& store = engine::KeyValueStore::instance();
    store.setInteger("CurrentWorld", kWorld);
    store.setInteger("CurrentLevelInWorld", kLevel);
    DataWareHouse::shareInstance()->loadDataWave(kWorld, kLevel);
    engine::Director::instance().replaceScene(MainGameScreen::scene());
    if (!runner_->runUntil([] { return battle() && battle()->isScheduled("updateCreateMonster"); }, 600))
      return fail(why, "the battle never started spawning");
    // The crowd is ours from here: the script's own groups are not waited for.
    battle()->unschedule("updateCreateMonster");
    user.setCurrentWeaponAmmo(FIREGUN, kBigNumber);
    if (!battle()->chooseWeaponByKind(FIREGUN)) return fail(why, "the flame gun cannot be chosen");
    runner_->step();
    topUp();
    runner_->touchDown(kFlamePoint);
    // Warm-up: first uploads, the flame's first puffs, the pools' capacity.
    for (int i = 0; i < 120; ++i) frame();
    if (static_cast<int>(battle()->getMonsters().size()) < kMonsters / 2)
      return fail(why, "the crowd did not form");
    return true;
  }

  void frame() {
    if (++sinceTopUp_ >= kTopUpEvery) topUp();
    runner_->step();
  }
  // Renewing the crowd is not part of a frame's cost.
  void timedFrame(benchmark::State& state) {
    if (++sinceTopUp_ >= kTopUpEvery || burstsOnField() < kBursts) {
      state.PauseTiming();
      topUp();
      state.ResumeTiming();
    }
    runner_->step();
  }

  static MainGameScreen* battle() { return MainGameScreen::getInstance(); }

  int burstsOnField() const {
    int bursts = 0;
    for (engine::Node* child : battle()->getChildren())
      bursts += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    return bursts;
  }

 private:
  static constexpr int kTopUpEvery = 30;

  static bool fail(std::string& why, const char* what) {
    why = what;
    return false;
  }

  void topUp() {
    sinceTopUp_ = 0;
    MainGameScreen& field = *battle();
    DataUser& user = *DataUser::shareInstance();
    user.setCurGateBood(kBigNumber);
    user.setCurrentWeaponAmmo(FIREGUN, kBigNumber);
    const float width = AppDelegate::kDesignSize.width;
    for (Monster* monster : field.getMonsters()) {
      // Back to the right half before anyone reaches the gate.
      if (monster->getState() != STATE_DIE && monster->getPositionX() < 0.4f * width)
        monster->setPositionX(0.75f * width + float(monster->getOrderNumber() % 7) * 30);
    }
    while (static_cast<int>(field.getMonsters().size()) < kMonsters) {
      Monster* monster = field.createMonster(kKinds[next_++ % std::size(kKinds)]);
      if (!monster) break;
      // Spread along the lanes, as a running battle has them.
      monster->setPositionX(0.3f * width + float((next_ * 97) % 60) * 0.011f * width);
    }
    while (burstsOnField() < kBursts) {
      const unsigned n = next_++;
      field.showParticelCollectCoin(n % 2 ? ITEM_CASH : ITEM_AMMO_HANDGUN,
                                    {0.3f * width + float(n % 5) * 90, 420});
    }
    while (static_cast<int>(field.getItems().size()) < kItems) {
      Item* item = Item::create(static_cast<TypeOfItem>(next_++ % 7), 10);
      if (!item) break;
      item->setPosition(0.3f * width + float((next_ * 53) % 500), 150 + float((next_ * 31) % 300));
      field.addChild(item, 0);
      item->createDropEffect();
      field.getItems().pushBack(item);
    }
  }

  AppDelegate app_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
  fs::path dir_;
  int sinceTopUp_ = 0;
  unsigned next_ = 0;
};

void battleFrame(benchmark::State& state, Target::Kind kind) {
  Target target(kind);
  if (kind != Target::Kind::None && !target.renderer) {
    state.SkipWithError(target.error.empty() ? "no renderer" : target.error.c_str());
    return;
  }
  BattleScene scene;
  std::string why;
  if (!scene.build(target.renderer.get(), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) {
    scene.timedFrame(state);
    target.finish();
  }
  MainGameScreen* battle = BattleScene::battle();
  state.counters["monsters"] = double(battle->getMonsters().size());
  state.counters["items"] = double(battle->getItems().size());
  state.counters["bursts"] = scene.burstsOnField();
  state.counters["missing"] = engine::missingAssetCount();
  if (target.renderer) {
    const engine::RenderStats& stats = target.renderer->lastFrameStats();
    state.counters["copies"] = stats.copies;
    state.counters["geometryCalls"] = stats.geometryCalls;
  }
  // Share of the 16.7 ms frame budget one frame takes, in percent.
  state.counters["budget_pct"] = benchmark::Counter(
      double(state.iterations()) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WaveScriptBattleLogicOnly(benchmark::State& state) { battleFrame(state, Target::Kind::None); }
void BM_WaveScriptBattleSoftware(benchmark::State& state) { battleFrame(state, Target::Kind::Software); }
void BM_WaveScriptBattleOpenGl(benchmark::State& state) { battleFrame(state, Target::Kind::OpenGl); }

// Wall time: a GL frame's cost is mostly waiting for the driver.
BENCHMARK(BM_WaveScriptBattleLogicOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WaveScriptBattleSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WaveScriptBattleOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
