#include "headless_run.h"

#include <vector>

#include "app/AppDelegate.h"
#include "engine/director.h"
#include "engine/headless_runner.h"
#include "engine/screenshot.h"
#include "engine/screenshot_plan.h"
#include "engine/stop_signals.h"
#include "engine/touch_script.h"
#include "options.h"

namespace desktop {

int runHeadless(AppDelegate& app, const Options& options) {
  std::vector<engine::TouchScriptCommand> script;
  if (!options.script.empty() && !engine::loadTouchScript(options.script, script)) return 2;
  auto renderer = engine::createOffscreenRenderer(AppDelegate::kDesignSize);
  engine::HeadlessRunner runner(app, AppDelegate::kDesignSize);
  if (!runner.start()) return 1;

  // Only frames that are saved are drawn; the others run logic only.
  engine::ScreenshotPlan plan(runner, renderer.get());
  if (options.screenshotEvery > 0) plan.saveEvery(options.screenshotEvery, options.screenshotEveryDir);
  if (options.frames > 0) {
    plan.endAt(options.frames);
    if (!options.screenshot.empty()) plan.drawFrame(options.frames);
  }
  int failures = 0;
  bool scriptEnded = false;
  if (!options.script.empty()) {
    auto result =
        engine::runTouchScript(plan, script, options.screenshotDir.empty() ? "." : options.screenshotDir);
    failures += result.failedScreenshots;
    scriptEnded = result.ended;
  }
  // A script that runs out before frame --frames leaves the game running to it.
  if (options.frames > 0 && !scriptEnded) plan.step(options.frames - static_cast<long long>(runner.frames()));

  if (engine::stopRequested()) {
    // As closing the window: the game goes to the background and the run ends well.
    app.applicationDidEnterBackground();
    engine::Director::instance().reset();
    return 0;
  }
  if (!options.screenshot.empty() && !plan.saveLastFrame(options.screenshot)) ++failures;
  failures += plan.failedSaves();
  engine::Director::instance().reset();
  return failures ? 1 : 0;
}

}  // namespace desktop
