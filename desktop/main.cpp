// gatedefence: the desktop shell. Parses the command line, opens the progress
// store and the asset root, and runs the game windowed or headless.
#include <cstdio>

#include "app/AppDelegate.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "options.h"

namespace {

int runHeadless(AppDelegate& app, const Options& options) {
  engine::HeadlessRunner runner(app);
  runner.start();
  if (options.frames > 0) {
    runner.step(options.frames);
  } else {
    runner.runUntil([] { return engine::Director::instance().isEnded(); }, -1);
  }
  return 0;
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

  engine::FileLookup::instance().setAssetRoot(options->assetRoot.empty() ? GD_DEFAULT_ASSET_ROOT : options->assetRoot);
  const std::string dataDir = options->dataDir.empty() ? engine::KeyValueStore::defaultDataDir() : options->dataDir;
  if (!engine::KeyValueStore::instance().open(dataDir))
    engine::logError("store", "cannot open the progress store in " + dataDir + "; progress will not be kept");

  AppDelegate app;
  return runHeadless(app, *options);
}
