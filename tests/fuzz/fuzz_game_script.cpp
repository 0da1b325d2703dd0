// The touch-script runner with the whole game behind it: any script (cut to
// a bounded length) is played against the running game from wherever the
// previous input left it, through splash, menus, popups and whatever screen
// the touches reach. Nothing may crash, and no asset may be missing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/AppDelegate.h"
#include "app/PlatformHost.h"
#include "desktop_host.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/recording_audio.h"
#include "engine/touch_script.h"

namespace {

constexpr long long kMaxFrames = 1200;

struct Game {
  AppDelegate app;
  std::unique_ptr<engine::HeadlessRunner> runner;
  std::string shots = (std::filesystem::temp_directory_path() / "gd-fuzz-shots").string();

  Game() {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::FileLookup::instance().setAssetRoot(GD_FUZZ_ASSET_ROOT);
    engine::KeyValueStore::instance().close();
    engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
    setPlatformHost(std::make_unique<DesktopHost>("fuzz", true));
    std::filesystem::create_directories(shots);
    start();
  }
  void start() {
    engine::Director::instance().reset();
    runner = std::make_unique<engine::HeadlessRunner>(app);
    if (!runner->start()) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  auto commands =
      engine::parseTouchScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (engine::scriptLength(commands) > kMaxFrames) return 0;
  if (engine::Director::instance().isEnded()) game.start();
  engine::runTouchScript(*game.runner, commands, game.shots);
  if (engine::missingAssetCount() != 0) std::abort();
  return 0;
}
