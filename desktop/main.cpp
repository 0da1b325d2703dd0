// gatedefence: the desktop shell. Parses the command line, opens the progress
// store and the asset root, and runs the game windowed or headless.
#include <cstdio>

#include "app/AppDelegate.h"
#include "app/PlatformHost.h"
#include "desktop_host.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/screenshot.h"
#include "engine/screenshot_plan.h"
#include "engine/touch_script.h"
#include "engine/window_runner.h"
#include "options.h"

namespace {

int runHeadless(AppDelegate& app, const Options& options) {
  std::vector<engine::TouchScriptCommand> script;
  if (!options.script.empty() && !engine::loadTouchScript(options.script, script)) {
    std::fprintf(stderr, "gatedefence: cannot read the script %s\n", options.script.c_str());
    return 2;
  }
  auto renderer = engine::createOffscreenRenderer();
  engine::HeadlessRunner runner(app);
  if (!runner.start()) return 1;

  // Only frames that are saved are drawn; the others run logic only.
  engine::ScreenshotPlan plan(runner, renderer.get());
  if (options.screenshotEvery > 0) plan.saveEvery(options.screenshotEvery, options.screenshotEveryDir);
  int failures = 0;
  bool ended = false;
  if (!script.empty()) {
    auto result =
        engine::runTouchScript(plan, script, options.screenshotDir.empty() ? "." : options.screenshotDir);
    failures += result.failedScreenshots;
    ended = result.ended;
  }
  const bool shoot = !options.screenshot.empty();
  if (!ended && options.frames > 0) {
    plan.step(options.frames - (shoot ? 1 : 0));
    if (shoot && !plan.capture(options.screenshot)) ++failures;
  } else {
    if (script.empty())
      while (!engine::Director::instance().isEnded()) plan.step();
    if (shoot &&
        !(script.empty() ? plan.capture(options.screenshot) : plan.saveLastFrame(options.screenshot)))
      ++failures;
  }
  failures += plan.failedSaves();
  engine::Director::instance().reset();
  return failures ? 1 : 0;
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
    if (!engine::WindowRunner::displayAvailable(reason)) {
      std::fprintf(stderr, "gatedefence: no display available (%s); run with --headless\n", reason.c_str());
      return 1;
    }
  }
  engine::FileLookup::instance().setAssetRoot(options->assetRoot.empty() ? GD_DEFAULT_ASSET_ROOT
                                                                         : options->assetRoot);
  const std::string dataDir =
      options->dataDir.empty() ? engine::KeyValueStore::defaultDataDir() : options->dataDir;
  if (!engine::KeyValueStore::instance().open(dataDir))
    engine::logError("store", "cannot open the progress store in " + dataDir + "; progress will not be kept");

  setPlatformHost(std::make_unique<DesktopHost>(GD_VERSION, options->simulateAds));
  AppDelegate app;
  if (options->seed) app.setFixedSeed(*options->seed);
  // Headless runs keep the recording audio the engine starts with.
  if (!options->headless) engine::Audio::instance().useBackend(engine::makeSdlAudioBackend());
  int status = options->headless ? runHeadless(app, *options) : engine::WindowRunner(app).run();
  setPlatformHost(nullptr);
  engine::KeyValueStore::instance().close();
  return status;
}
