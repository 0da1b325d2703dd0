// gatedefence in a web page: reads the page's test switches, opens the
// progress store in the folder the page keeps in IndexedDB, and hands the
// game to the browser's frame loop.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/PlatformHost.h"
#include "autopilot.h"
#include "data/DataUser.h"
#include "engine/audio.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/web_runner.h"
#include "page_options.h"
#include "run_report.h"
#include "web_host.h"
#include "web_identity.h"

namespace {

// The part of the address after the path; the caller frees it.
EM_JS(char*, pageQuery, (), {
  var query = window.location.search || "";
  var size = lengthBytesUTF8(query) + 1;
  var text = _malloc(size);
  stringToUTF8(query, text, size);
  return text;
});

// Lines go to the page's console at their own level, so a browser sees
// errors as errors.
EM_JS(void, consoleLine, (int level, const char* line), {
  var text = UTF8ToString(line);
  if (level >= 3)
    console.error(text);
  else if (level == 2)
    console.warn(text);
  else
    console.log(text);
});

// pre.js copies the save folder to IndexedDB: soon after a save point (a
// burst of them is one copy), at once when the page is hidden or left.
EM_JS(void, saveToBrowserSoon, (), { Module['gdSaveSoon'](); });
EM_JS(void, saveToBrowserNow, (), { Module['gdSaveNow'](); });
EM_JS(void, showGameEnded, (), { Module['gdShowEnded'](); });
EM_JS(void, publishReport, (const char* json), { window['gdReport'] = JSON.parse(UTF8ToString(json)); });

// What the run did, for a page that asked (?report): the desktop's report,
// published when a screen or a battle's outcome changes (not every frame),
// with the stars the saved progress held when the game started.
class PageReport {
 public:
  void beforeFrame() {
    const double now = emscripten_get_now();
    report_.afterFrame(last_ ? now - last_ : 0);
    last_ = now;
    ++frames_;
    if (!started_) {
      started_ = true;
      DataUser* user = DataUser::shareInstance();
      for (int level = 0; level < 6; ++level) savedStars_.push_back(user->getRewardStage(0, level));
    }
    const size_t screens = report_.screens().size();
    std::string outcomes;
    for (const RunReport::Battle& b : report_.battles()) outcomes += b.result + ",";
    if (screens == screensShown_ && outcomes == outcomesShown_) return;
    screensShown_ = screens;
    outcomesShown_ = outcomes;
    std::string json = report_.toJson(frames_, (now - startedAt_) / 1000);
    // The saved stars go in beside the report's own fields.
    std::string stars = "[";
    for (size_t i = 0; i < savedStars_.size(); ++i) stars += (i ? "," : "") + std::to_string(savedStars_[i]);
    json.insert(json.find('{') + 1, "\"saved_stars_world_1\":" + stars + "],");
    publishReport(json.c_str());
  }

 private:
  RunReport report_;
  double startedAt_ = emscripten_get_now();
  double last_ = 0;
  unsigned long long frames_ = 0;
  bool started_ = false;
  std::vector<int> savedStars_;
  size_t screensShown_ = 0;
  std::string outcomesShown_;
};

std::string levelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Debug:
      return "debug";
    case engine::LogLevel::Info:
      return "info";
    case engine::LogLevel::Warning:
      return "warning";
    case engine::LogLevel::Error:
      return "error";
  }
  return "info";
}

}  // namespace

int main() {
  engine::setLogSink([](engine::LogLevel level, std::string_view subsystem, std::string_view message) {
    const std::string line =
        "[" + levelName(level) + "] " + std::string(subsystem) + ": " + std::string(message);
    consoleLine(int(level), line.c_str());
  });
  std::vector<std::string> problems;
  char* query = pageQuery();
  const PageOptions options = parsePageOptions(query, problems);
  std::free(query);
  for (const std::string& problem : problems) engine::logWarning("web", "ignoring " + problem);

  engine::FileLookup::instance().setAssetRoot(web::kAssetRoot);
  engine::KeyValueStore& store = engine::KeyValueStore::instance();
  store.open(web::kSaveFolder, web::kStoreFileName);
  // Kills and pickups are written between save points; they reach the
  // browser's storage within the same short delay.
  store.setAfterSavePoint([] { saveToBrowserSoon(); });
  store.setAfterWrite([] { saveToBrowserSoon(); });
  setPlatformHost(std::make_unique<WebHost>(GD_VERSION));
  engine::Audio::instance().useBackend(engine::makeSdlAudioBackend());

  // The frame loop never returns here, so what it uses lives on.
  static AppDelegate app;
  if (options.seed) app.setFixedSeed(*options.seed);
  if (options.level) app.setStartStage(options.level->first, options.level->second);
  engine::WebSettings settings;
  settings.contentSize = AppDelegate::kDesignSize;
  // The bot's touches take the same path as a scripted run's; it reads
  // the screen before each frame, as in a headless run.
  static engine::HeadlessRunner touches(app);
  static std::optional<Autopilot> pilot;
  if (options.autopilot) pilot.emplace(touches);
  static std::optional<PageReport> report;
  if (options.report) report.emplace();
  if (pilot || report)
    settings.beforeFrame = [] {
      if (report) report->beforeFrame();
      if (pilot) pilot->beforeFrame();
    };
  settings.afterHidden = [] { saveToBrowserNow(); };
  settings.afterEnd = [] {
    engine::KeyValueStore::instance().close();
    saveToBrowserNow();
    showGameEnded();
  };
  return engine::WebRunner(app, std::move(settings)).run();
}
