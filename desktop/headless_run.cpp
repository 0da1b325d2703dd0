#include "headless_run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "app/AppDelegate.h"
#include "autopilot.h"
#include "data/Catalogue.h"
#include "engine/director.h"
#include "engine/headless_runner.h"
#include "engine/screenshot.h"
#include "engine/screenshot_plan.h"
#include "engine/stop_signals.h"
#include "engine/touch_script.h"
#include "options.h"
#include "run_report.h"
#include "screens/GameOverScreen.h"
#include "screens/NextVersionScreen.h"
#include "unlock_all.h"

namespace desktop {

namespace {

// The stage after a given-up battle's, if the run goes that far.
std::optional<std::pair<int, int>> stageAfter(const RunReport::Battle& battle,
                                              const std::optional<std::pair<int, int>>& until) {
  const int next = battle.world * kLevelsPerWorld + battle.level + 1;
  const int last = until ? until->first * kLevelsPerWorld + until->second : kWorldCount * kLevelsPerWorld - 1;
  if (next > last) return std::nullopt;
  return std::pair{next / kLevelsPerWorld, next % kLevelsPerWorld};
}

}  // namespace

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
  RunReport report;
  const auto started = std::chrono::steady_clock::now();
  if (options.script.empty() && (options.autopilot || options.battles > 0)) {
    Autopilot pilot(runner, options.player, static_cast<unsigned>(options.seed.value_or(1)));
    // Half a second past the last result board, so its figures are counted.
    int afterLastBattle = -1;
    // Battles played when the run last moved on: each give-up moves on once.
    std::size_t movedOnAfter = 0;
    // The bot's run ends on the closing screen, or when the player gives up
    // (with --move-on, only when no level is left to move on to).
    while (!plan.over() && afterLastBattle != 0) {
      bool gaveUp =
          options.autopilot && movedOnAfter != report.battles().size() && report.givenUp(options.giveUpAfter);
      if (gaveUp && options.moveOn) {
        if (const auto next = stageAfter(report.battles().back(), options.until)) {
          gaveUp = false;
          // On the lost board, as the won board's next does; its retry
          // then leads through the shop to the stage opened, and so does
          // the map, which the player now passes the level given up over.
          if (GameOverScreen::getInstance()) {
            pilot.gaveUpOn(report.battles().back().world, report.battles().back().level);
            openStage(next->first, next->second);
            movedOnAfter = report.battles().size();
          }
        }
      }
      if (options.autopilot && afterLastBattle < 0 &&
          (NextVersionScreen::getInstance() || gaveUp ||
           (options.until && report.won(options.until->first, options.until->second))))
        afterLastBattle = 30;
      if (options.autopilot) pilot.beforeFrame();
      if (options.drawEveryFrame) plan.drawFrame(runner.frames() + 1);
      // The run's last frame is drawn for --screenshot.
      if (afterLastBattle == 1 && !options.screenshot.empty()) plan.drawFrame(runner.frames() + 1);
      const auto frameStart = std::chrono::steady_clock::now();
      plan.step();
      report.afterFrame(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
      if (afterLastBattle > 0)
        --afterLastBattle;
      else if (afterLastBattle < 0 && options.battles > 0 && report.finishedBattles() >= options.battles)
        afterLastBattle = 30;
    }
    scriptEnded = true;
  } else {
    // A scripted or a plain timed run: the report sees each frame too, so it
    // lists every screen entered and counts the kills.
    plan.afterEachFrame([&report](double frameMs) { report.afterFrame(frameMs); });
  }
  if (!options.script.empty()) {
    auto result =
        engine::runTouchScript(plan, script, options.screenshotDir.empty() ? "." : options.screenshotDir);
    failures += result.failedScreenshots;
    scriptEnded = result.ended;
  }
  // A script that runs out before frame --frames leaves the game running to it.
  if (options.frames > 0 && !scriptEnded) plan.step(options.frames - static_cast<long long>(runner.frames()));

  if (!options.report.empty()) {
    report.afterFrame(0);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!report.write(options.report, runner.frames(), wall)) {
      std::fprintf(stderr, "gatedefence: cannot write the report %s: %s\n", options.report.c_str(),
                   std::strerror(errno));
      ++failures;
    }
  }
  if (engine::stopRequested()) {
    // As closing the window: the game goes to the background and the run
    // ends well, unless its report could not be written.
    app.applicationDidEnterBackground();
    engine::Director::instance().reset();
    return failures ? 1 : 0;
  }
  if (!options.screenshot.empty() && !plan.saveLastFrame(options.screenshot)) ++failures;
  failures += plan.failedSaves();
  engine::Director::instance().reset();
  return failures ? 1 : 0;
}

}  // namespace desktop
