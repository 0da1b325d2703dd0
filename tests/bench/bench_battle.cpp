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
//
// Further down, the busiest frames of two bosses, logic only and drawn by
// the software renderer: the tank's rocket salvo behind its shield, and the
// queen's laser volley with her summons and bubbles on the field.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/SoundManager.h"
#include "battle/BossHitReceiver.h"
#include "battle/Item.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "enemies/BubblePoison.h"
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

// The generated asset root with a wave script of our own (`rows`, under the
// header) for one level; the rest of the shipped root is linked in.
fs::path makeAssetRoot(const fs::path& under, int world, int level, const std::string& rows) {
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
  std::ofstream waves(root / "Data" / "Waves" / ("World" + std::to_string(world)) /
                          ("Level" + std::to_string(level) + ".csv"),
                      std::ios::binary);
  waves << "wave,group,group delay,kind,count,monster delay,ammo handgun,ammo shotgun,ammo machinegun,"
           "ammo firegun,ammo shockgun,gate blood,cash\n"
        << rows;
  return root;
}

// One group per crowd kind, so the battle loads every kind's animations and
// sheets.
std::string crowdWaves() {
  std::string rows;
  int group = 0;
  for (TypeOfMonster kind : kKinds)
    rows += "0," + std::to_string(group++) + ",1000," + std::to_string(int(kind)) +
            ",1,1000,20,20,20,20,20,20,30\n";
  return rows;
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

// A game on an asset root and progress store of its own, started up to the
// battle of one level.
class BenchGame {
 public:
  BenchGame(int world, int level, const std::string& waves) : world_(world), level_(level) {
    std::string pattern = (fs::temp_directory_path() / "gd-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    engine::resetDiagnostics();
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::FileLookup::instance().setAssetRoot(makeAssetRoot(dir_, world, level, waves).string());
    engine::KeyValueStore::instance().open(dir_.string());
    engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
    runner_ = std::make_unique<engine::HeadlessRunner>(app_);
  }

  ~BenchGame() {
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

  static MainGameScreen* battle() { return MainGameScreen::getInstance(); }

 protected:
  static bool fail(std::string& why, const char* what) {
    why = what;
    return false;
  }

  // The level's battle, spawning; `prepare` sets up the player before it
  // loads. Every kind counts as met, so no introduction pauses the battle.
  bool startBattle(engine::Renderer* renderer, std::string& why,
                   const std::function<void(DataUser&)>& prepare = {}) {
    engine::Director::instance().setRenderer(renderer);
    app_.setFixedSeed(20261225);
    if (!runner_->start()) return fail(why, "the game did not start");
    SplashScreen::getInstance()->destroy();
    engine::Director::instance().replaceScene(engine::Scene::create());
    runner_->step();
    DataUser& user = *DataUser::shareInstance();
    for (int kind = 0; kind < kMonsterCount; ++kind) user.setNewZBComing(kind, true);
    if (prepare) prepare(user);
    auto& store = engine::KeyValueStore::instance();
    store.setInteger("CurrentWorld", world_);
    store.setInteger("CurrentLevelInWorld", level_);
    DataWareHouse::shareInstance()->loadDataWave(world_, level_);
    engine::Director::instance().replaceScene(MainGameScreen::scene());
    if (!runner_->runUntil([] { return battle() && battle()->isScheduled("updateCreateMonster"); }, 600))
      return fail(why, "the battle never started spawning");
    return true;
  }

  AppDelegate app_;
  std::unique_ptr<engine::HeadlessRunner> runner_;

 private:
  fs::path dir_;
  int world_;
  int level_;
};

class BattleScene : public BenchGame {
 public:
  BattleScene() : BenchGame(kWorld, kLevel, crowdWaves()) {}

  // Builds the battle and fills the field; false (with `why`) when it cannot.
  bool build(engine::Renderer* renderer, std::string& why) {
    // A player far enough on to hold the flame gun.
    auto flameGun = [](DataUser& user) {
      user.setCurUserLevel(DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(FIREGUN));
      user.setWeaponUnlocked(FIREGUN, true);
      user.setCurrentWeaponAmmo(FIREGUN, kBigNumber);
    };
    if (!startBattle(renderer, why, flameGun)) return false;
    DataUser& user = *DataUser::shareInstance();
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

  int burstsOnField() const {
    int bursts = 0;
    for (engine::Node* child : battle()->getChildren())
      bursts += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    return bursts;
  }

 private:
  static constexpr int kTopUpEvery = 30;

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

// --- the busiest boss frames ------------------------------------------------------------------
//
// A boss level of our own wave script: the boss at once, its summons' kind
// in a wave that never comes (so their sheets load). Frames are timed only
// while the boss is in the skill measured, which it picks itself through its
// own skill cycle; whenever it has moved on, the battle runs on, undrawn and
// untimed, until it picks that skill again. Between timed frames the gate is
// kept standing and the field is kept stocked with what the frame is about.

constexpr int kBossLevel = 5;
constexpr int kTankWorld = 3, kQueenWorld = 4;
// How long the boss may take to come back to the skill: ten minutes of game.
constexpr int kAwaitFrames = 600 * 60;

struct BossStage {
  int world;
  TypeOfMonster boss;
  TypeOfMonster summon;
  bool withShield;  // the frame is the skill with the shield up
  int summons;      // summons kept on the field
  int bubbles;      // poison bubbles kept in flight
};
// The tank's rocket salvo behind its shield; the queen's laser volley over
// one call of lava swarms and one volley of bubbles.
constexpr BossStage kTankSalvo{kTankWorld, BOSS_AMORED, ZOOMBIE_BOOMB, true, 0, 0};
constexpr BossStage kQueenVolley{kQueenWorld, BOSS_ULTIMATE, ZOOMBIE_LAVA_SWORM, false, 3, 6};

std::string bossWaves(const BossStage& stage) {
  return "0,0,0.5," + std::to_string(int(stage.boss)) + ",1,0.5,0,0,0,0,0,0,0\n1,0,1000," +
         std::to_string(int(stage.summon)) + ",1,1,0,0,0,0,0,0,0\n";
}

class BossScene : public BenchGame {
 public:
  explicit BossScene(const BossStage& stage)
      : BenchGame(stage.world, kBossLevel, bossWaves(stage)), stage_(stage) {}

  bool build(engine::Renderer* renderer, std::string& why) {
    renderer_ = renderer;
    if (!startBattle(renderer, why)) return false;
    if (!runner_->runUntil([this] { return findBoss() != nullptr; }, 30 * 60))
      return fail(why, "the boss never came");
    boss_ = findBoss();
    // Warm-up: first uploads and the skill's first pictures, drawn.
    for (int i = 0; i < 180; ++i)
      if (!frame())
        return fail(why, stage_.withShield ? "the boss never used the skill with its shield up"
                                           : "the boss never used the skill");
    return true;
  }

  bool frame() {
    if (needsStaging() && !stage()) return false;
    runner_->step();
    return true;
  }
  // Waiting for the skill and restocking the field are not part of a frame.
  bool timedFrame(benchmark::State& state) {
    if (needsStaging()) {
      state.PauseTiming();
      const bool staged = stage();
      state.ResumeTiming();
      if (!staged) return false;
    }
    runner_->step();
    return true;
  }

  int entries() const { return entries_; }
  // Mean count of the skills' pictures (missiles, bursts, beams, bubbles) in
  // the battle layer, sampled at each restock.
  double effectsOnField() const { return samples_ ? double(effects_) / samples_ : 0; }
  int summonsOnField() const {
    int alive = 0;
    for (Monster* monster : battle()->getMonsters())
      alive += monster->getType() == stage_.summon && monster->getState() != STATE_DIE;
    return alive;
  }

 private:
  // A restock every third of a second keeps six bubbles in the air.
  static constexpr int kTopUpEvery = 20;
  // Where the bosses put their missiles and bursts in the battle layer.
  static constexpr int kEffectZ = 6;

  Monster* findBoss() const {
    for (Monster* monster : battle()->getMonsters())
      if (monster->getType() == stage_.boss) return monster;
    return nullptr;
  }

  bool inSkill() {
    if (boss_->getState() != STATE_FINAL_SKILL) return false;
    auto* shielded = dynamic_cast<BossHitReceiver*>(boss_.get());
    return !stage_.withShield || (shielded && shielded->getIsShield());
  }

  bool needsStaging() { return !inSkill() || ++sinceTopUp_ >= kTopUpEvery; }

  bool stage() {
    if (!inSkill() && !awaitSkill()) return false;
    for (engine::Node* child : battle()->getBattleLayer()->getChildren())
      effects_ += child->getLocalZOrder() == kEffectZ;
    ++samples_;
    topUp();
    return true;
  }

  // The battle runs on undrawn until the boss is back in the skill, the
  // field stocked meanwhile so the skill starts on a full one.
  bool awaitSkill() {
    engine::Director::instance().setRenderer(nullptr);
    for (int frames = 0; frames < kAwaitFrames && !inSkill(); ++frames) {
      if (frames % kTopUpEvery == 0) topUp();
      runner_->step();
    }
    engine::Director::instance().setRenderer(renderer_);
    ++entries_;
    return inSkill();
  }

  void topUp() {
    sinceTopUp_ = 0;
    MainGameScreen& field = *battle();
    DataUser::shareInstance()->setCurGateBood(kBigNumber);
    for (int alive = summonsOnField(); alive < stage_.summons; ++alive)
      if (!field.createMonster(stage_.summon)) break;
    // Bubbles as the queen blows them, from her front over the lanes; one
    // per restock, so they are spread along their two seconds of flight.
    if (static_cast<int>(field.getBubblePoisons().size()) >= stage_.bubbles) return;
    BubblePoison* bubble = BubblePoison::create();
    if (!bubble) return;
    const engine::Size size = boss_->getContentSize();
    const unsigned n = next_++;
    bubble->setScale(0.75f);
    bubble->setAnchorPoint(engine::Vec2(1, 0.5f));
    bubble->setPosition(boss_->getPosition() +
                        engine::Vec2((0.08f + 0.1f * float(n % 3)) * size.width, 0.3f * size.height));
    field.getBattleLayer()->addChild(bubble, kEffectZ);
    field.addBubblePoisonToList(bubble);
    bubble->fly(0.57f + 0.05f * float(n % 3));
  }

  BossStage stage_;
  engine::Renderer* renderer_ = nullptr;
  engine::RefPtr<Monster> boss_;
  int sinceTopUp_ = 0;
  int entries_ = 0;
  long effects_ = 0;
  int samples_ = 0;
  unsigned next_ = 0;
};

void bossFrame(benchmark::State& state, const BossStage& stage, Target::Kind kind) {
  Target target(kind);
  if (kind != Target::Kind::None && !target.renderer) {
    state.SkipWithError(target.error.empty() ? "no renderer" : target.error.c_str());
    return;
  }
  BossScene scene(stage);
  std::string why;
  if (!scene.build(target.renderer.get(), why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  for (auto _ : state) {
    if (!scene.timedFrame(state)) {
      state.SkipWithError("the boss stopped using the skill");
      break;
    }
    target.finish();
  }
  MainGameScreen* battle = BenchGame::battle();
  state.counters["monsters"] = double(battle->getMonsters().size());
  state.counters["summons"] = scene.summonsOnField();
  state.counters["bubbles"] = double(battle->getBubblePoisons().size());
  // How often the boss came back to the skill of its own accord.
  state.counters["entries"] = scene.entries();
  state.counters["effects"] = scene.effectsOnField();
  state.counters["missing"] = engine::missingAssetCount();
  if (target.renderer) {
    const engine::RenderStats& stats = target.renderer->lastFrameStats();
    state.counters["copies"] = stats.copies;
    state.counters["geometryCalls"] = stats.geometryCalls;
  }
  state.counters["budget_pct"] = benchmark::Counter(
      double(state.iterations()) / 6000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TankSalvoLogicOnly(benchmark::State& state) { bossFrame(state, kTankSalvo, Target::Kind::None); }
void BM_TankSalvoSoftware(benchmark::State& state) { bossFrame(state, kTankSalvo, Target::Kind::Software); }
void BM_QueenVolleyLogicOnly(benchmark::State& state) { bossFrame(state, kQueenVolley, Target::Kind::None); }
void BM_QueenVolleySoftware(benchmark::State& state) {
  bossFrame(state, kQueenVolley, Target::Kind::Software);
}

// A boss's logic frame is a few microseconds.
BENCHMARK(BM_TankSalvoLogicOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TankSalvoSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueenVolleyLogicOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_QueenVolleySoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
