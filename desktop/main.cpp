// gatedefence: the desktop shell. Parses the command line, checks the paths
// it names, opens the progress store and the asset root, and runs the game
// windowed or headless.
#include <cstdio>

#include "app/AppDelegate.h"
#include "app/PlatformHost.h"
#include "battle/BattleDebugDraw.h"
#include "desktop_host.h"
#include "desktop_identity.h"
#include "engine/audio.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/stop_signals.h"
#include "engine/window_runner.h"
#include "headless_run.h"
#include "options.h"
#include "preflight.h"
#include "unlock_all.h"

namespace {

int fail(int status, const std::string& line) {
  std::fprintf(stderr, "gatedefence: %s\n", line.c_str());
  return status;
}

engine::WindowSettings windowSettings() {
  engine::WindowSettings settings;
  settings.title = desktop::kWindowTitle;
  settings.iconFile = desktop::kWindowIcon;
  settings.contentSize = AppDelegate::kDesignSize;
  // Half the design size: buttons and labels stay large enough to hit and read.
  settings.minimumSize = AppDelegate::kDesignSize * 0.5f;
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "gatedefence: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options->showHelp) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options->showVersion) {
    std::puts("gatedefence " GD_VERSION);
    return 0;
  }

  if (!options->headless) {
    // Before the store and the sound device: no display means one clear line.
    std::string reason;
    if (!engine::WindowRunner::displayAvailable(reason))
      return fail(1, "no display available (" + reason + "); run with --headless");
  }
  const std::string assetRoot = options->assetRoot.empty() ? GD_DEFAULT_ASSET_ROOT : options->assetRoot;
  if (!desktop::checkAssetRoot(assetRoot, error) || !desktop::prepareOutputFolders(*options, error))
    return fail(1, error);
  const std::string dataDir = options->dataDir.empty()
                                  ? engine::KeyValueStore::defaultDataDir(desktop::kDataFolder)
                                  : options->dataDir;
  if (!desktop::prepareDataFolder(dataDir, error)) return fail(1, error);

  // From the store's opening on, a stop signal ends the run between two
  // frames, as closing the window does, and the store is closed whole.
  engine::installStopSignals();
  engine::FileLookup::instance().setAssetRoot(assetRoot);
  // The folder is there and writable; a file the store still cannot use is
  // reported by the store, and play goes on without saving.
  engine::KeyValueStore::instance().open(dataDir, desktop::kStoreFileName);

  if (options->unlockAll) desktop::unlockAll();
  // Only the window opens pages, on a click there; a headless run's touches
  // are scripted or the bot's.
  setPlatformHost(
      std::make_unique<DesktopHost>(GD_VERSION, options->simulateAds, options->headless ? "" : "xdg-open"));
  AppDelegate app;
  if (options->seed) app.setFixedSeed(*options->seed);
  if (options->level) app.setStartStage(options->level->first, options->level->second);
  BattleDebugDraw::setEnabled(options->debugDraw);
  int status = 0;
  if (options->headless) {
    // Headless runs keep the recording audio the engine starts with.
    status = desktop::runHeadless(app, *options);
  } else {
    engine::Audio::instance().useBackend(engine::makeSdlAudioBackend());
    status = engine::WindowRunner(app, windowSettings()).run();
  }
  setPlatformHost(nullptr);
  engine::KeyValueStore::instance().close();
  return status;
}
