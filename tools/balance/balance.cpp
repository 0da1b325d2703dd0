// balance: plays the campaign with every kind of player over many seeds, in
// parallel, each from a fresh store, and writes what happened per level and
// kind: a markdown report, a chart of the same figures across the 30 levels,
// and the raw figures as JSON for checks.
//
// A player that gives up on a level (three straight losses) goes on to the
// next level in the same run (--move-on: the game opens it on the store it
// has), so that every kind meets every level at one process a campaign.
#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the game
// inherits the tool's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A stage is numbered from 0 as world * kPerWorld + level, and that number indexes the per-kind
// rows, so it has to stay below kLevels.
constexpr int kLevels = 30;
constexpr int kPerWorld = 6;
constexpr const char* kAllKinds[] = {"bot", "slow", "inaccurate", "weak", "tapper", "idle"};
// Game time a campaign may take at most, per level it plays: a battle that
// cannot end ends the run instead of holding the tool. An hour a level is
// far beyond three lost battles (the longest seen last under five minutes).
constexpr long kFramesPerLevel = 60L * 60 * 60;

// Filled in by parse before the workers start and only read afterwards, which is why they share it
// without a lock. An empty output path means that output is not written.
struct Settings {
  std::string game;
  std::string assets;  // the game's asset root, when not its own
  std::vector<std::string> kinds;
  int seeds = 16;
  int jobs = 2;
  // No option changes this; it goes to the game as --give-up and into the text of the report.
  int giveUp = 3;
  int last = 29;  // the last stage played (0-based), --until
  fs::path work = fs::temp_directory_path() / "gd-balance";
  std::string markdown, chart, json;
};

// What one campaign cost: to see where the tool's time goes.
struct Cost {
  int processes = 0;
  long long frames = 0;
  // Summed over campaigns that may run side by side, so the total can exceed the time the tool
  // itself took.
  double wallSeconds = 0;
};

struct Battle {
  std::string kind;
  int seed = 0, stage = 0, attempt = 0, stars = 0, gate = 0, gateMax = 0;
  bool won = false, finished = false;
  double seconds = 0;
};

// Turns the number back into the name a player sees, counting from 1: stage 13 is 13 / 6 + 1 = 3
// and 13 % 6 + 1 = 2, so "3-2". The --until option does the reverse.
std::string stageName(int stage) {
  return std::to_string(stage / kPerWorld + 1) + "-" + std::to_string(stage % kPerWorld + 1);
}

// Runs the game and blocks the calling worker until it ends. Returns its exit status, or -1 when
// it could not be started or was ended by a signal, so anything but 0 is a failure.
int runGame(const std::vector<std::string>& args) {
  // argv wants writable strings, and the pointers go into this copy, so it must neither grow nor
  // go away before the spawn.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output and errors of the game are discarded, so that parallel runs do not mix with the tool's
  // own messages.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
  pid_t pid = -1;
  // The path is used as given, without a search through PATH. Errors come back as the return
  // value, not through errno.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // Waiting for this one pid keeps a worker from collecting the game another worker started.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One kind and seed through the whole campaign, in one run from a fresh
// store; the battles in order.
std::vector<Battle> playCampaign(const Settings& settings, const std::string& kind, int seed, Cost& cost) {
  // Campaigns run at the same time and are kept apart by this directory, one per kind and seed. It
  // is emptied first: an old store would continue an earlier campaign, and an old run.json could
  // be taken for this run's report.
  const fs::path dir = settings.work / (kind + "-" + std::to_string(seed));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path report = dir / "run.json";
  std::vector<std::string> args = {settings.game,
                                   "--headless",
                                   "--player",
                                   kind,
                                   "--seed",
                                   std::to_string(seed),
                                   "--data-dir",
                                   dir.string(),
                                   "--report",
                                   report.string(),
                                   "--give-up",
                                   std::to_string(settings.giveUp),
                                   "--move-on",
                                   "--frames",
                                   std::to_string(kFramesPerLevel * (settings.last + 1))};
  if (!settings.assets.empty()) args.insert(args.end(), {"--assets", settings.assets});
  if (settings.last < kLevels - 1) args.insert(args.end(), {"--until", stageName(settings.last)});
  const auto started = std::chrono::steady_clock::now();
  // A failed run is only reported. Its report is still read below, so battles it managed to write
  // are counted.
  if (runGame(args) != 0) std::fprintf(stderr, "balance: %s seed %d: the run failed\n", kind.c_str(), seed);
  cost.wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ++cost.processes;
  std::vector<Battle> battles;
  std::ifstream in(report);
  // With exceptions off, a missing or broken report gives a discarded value instead of a throw,
  // and the campaign then counts as one without battles.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) return battles;
  cost.frames += json.value("frames", 0LL);
  for (const auto& b : json["battles"]) {
    Battle battle;
    battle.kind = kind;
    battle.seed = seed;
    // World and level count from 0 in the report: world 2, level 1 is 2 * 6 + 1 = 13.
    battle.stage = b.value("world", 0) * kPerWorld + b.value("level", 0);
    battle.attempt = b.value("attempt", 1);
    const std::string result = b.value("result", "");
    battle.won = result == "won";
    // Any result but "running" counts as an end, so a battle that is finished and not won is a
    // loss.
    battle.finished = result != "running";
    battle.stars = b.value("stars", 0);
    battle.gate = b.value("gate_blood", 0);
    battle.gateMax = b.value("gate_blood_max", 0);
    battle.seconds = b.value("game_seconds", 0.0);
    battles.push_back(battle);
  }
  // The last battle is the one the frame cap can cut short, so it is the one looked at.
  if (!battles.empty() && !battles.back().finished)
    std::fprintf(stderr, "balance: %s seed %d: a battle of %s never ended\n", kind.c_str(), seed,
                 stageName(battles.back().stage).c_str());
  return battles;
}

// Holds sums for one kind on one stage; the methods turn them into means. Attempts and first wins
// are divided by the seeds that reached the stage, stars and gate by the wins, seconds by the
// battles. A mean over nothing comes back as 0, so callers look at reached or wins first to tell
// that from a real 0.
struct Figures {
  int reached = 0, firstWins = 0, wins = 0, wonSeeds = 0, threeStars = 0, battles = 0, losses = 0;
  int unended = 0;  // cut at the frame cap: a level the player can neither win nor lose
  double attempts = 0, stars = 0, gateLeft = 0, seconds = 0;
  double firstWinRate() const { return reached ? double(firstWins) / reached : 0; }
  double meanAttempts() const { return reached ? attempts / reached : 0; }
  double meanStars() const { return wins ? stars / wins : 0; }
  double meanGateLeft() const { return wins ? gateLeft / wins : 0; }
  double meanSeconds() const { return battles ? seconds / battles : 0; }
};

using Table = std::map<std::string, std::vector<Figures>>;  // kind -> per stage

// Adds up the battles per kind and stage. Each campaign's battles must be in playing order, since
// counting stops at the first win; the order of the campaigns does not matter, because the keys
// hold kind and seed.
Table tabulate(const std::vector<Battle>& battles, const std::vector<std::string>& kinds) {
  Table table;
  // Gives every kind its full set of rows up front, so a kind without battles still shows as not
  // reached and the stage index below is valid.
  for (const std::string& kind : kinds) table[kind].resize(kLevels);
  std::map<std::tuple<std::string, int, int>, int>
      tries;  // (kind, seed, stage) -> battles until the first win
  std::map<std::tuple<std::string, int, int>, bool> done;
  for (const Battle& b : battles) {
    Figures& f = table[b.kind][b.stage];
    const auto key = std::make_tuple(b.kind, b.seed, b.stage);
    // A first attempt marks the arrival of a seed at the stage, so reached counts seeds rather
    // than battles.
    if (b.attempt == 1) {
      ++f.reached;
      if (b.won) ++f.firstWins;
    }
    ++f.battles;
    f.seconds += b.seconds;
    // Battles after the first win no longer add to the attempts. Two losses and a win make 3, and
    // so do three losses before giving up.
    if (!done[key]) {
      ++tries[key];
      if (b.won) {
        done[key] = true;
        ++f.wonSeeds;
      }
    }
    // Won, lost and unended exclude each other, so wins, losses and unended add up to battles.
    if (b.finished && !b.won) ++f.losses;
    if (!b.finished) ++f.unended;
    if (b.won) {
      ++f.wins;
      f.stars += b.stars;
      if (b.stars >= 3) ++f.threeStars;
      // A share per battle, so that gates of different strength compare: 150 left of 200 adds
      // 0.75. A maximum of 0 adds nothing instead of dividing by it.
      f.gateLeft += b.gateMax > 0 ? double(b.gate) / b.gateMax : 0;
    }
  }
  // Done after the loop, when the counts are final. If one seed wins at once and another loses
  // three times, the stage gets 1 + 3 = 4 attempts over 2 seeds, a mean of 2.
  for (const auto& [key, count] : tries) table[std::get<0>(key)][std::get<2>(key)].attempts += count;
  return table;
}

// Rounds to the given number of decimals, so 0.666 with 2 digits gives "0.67". Text longer than
// the buffer would be cut, not written past its end.
std::string fixed(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// chartName is a bare file name, so the picture link works when the chart lies in the same
// directory as the report.
void writeMarkdown(const Settings& settings, const Table& table, const std::string& chartName) {
  std::ofstream out(settings.markdown);
  out << "# Balance report\n\n"
      << "Written by `tools/balance` from the campaign played by each kind of player over " << settings.seeds
      << " seeds (1 to " << settings.seeds << "), each from a fresh store; a player that loses one level "
      << settings.giveUp
      << " times in a row gives it up and goes on to the next level in the same run: the game opens that "
         "level on the store the player has, and the player reaches it through the shop, as after a win.\n\n"
      << "Per level: the share of seeds won at the first attempt, the attempts until the first win (or "
         "until giving up), the mean stars and the mean share of the gate's blood left over the won "
         "battles, and the mean game seconds of a battle.\n\n"
      << "![the figures across the 30 levels](" << chartName << ")\n\n";
  out << "## Summary\n\n| player | levels always won first time | levels never won | 3-star share of wins "
         "| mean gate blood left | battles that never ended |\n| --- | --- | --- | --- | --- | --- |\n";
  for (const auto& [kind, levels] : table) {
    int always = 0, never = 0, wins = 0, three = 0, unended = 0;
    double gate = 0;
    for (const Figures& f : levels) {
      // A level nobody reached counts neither as always won nor as never won.
      if (f.reached && f.firstWins == f.reached) ++always;
      if (f.reached && f.wins == 0) ++never;
      wins += f.wins;
      three += f.threeStars;
      // Sums are collected over all levels and divided once, so every won battle weighs the same.
      // Ten wins with 9.0 left in total and two wins with 1.0 give 10 / 12, or 83 %, where the
      // mean of the two levels would be 70 %.
      gate += f.gateLeft;
      unended += f.unended;
    }
    out << "| " << kind << " | " << always << " | " << never << " | "
        << (wins ? fixed(100.0 * three / wins, 0) + " %" : "-") << " | "
        << (wins ? fixed(100.0 * gate / wins, 0) + " %" : "-") << " | " << unended << " |\n";
  }
  for (const auto& [kind, levels] : table) {
    out << "\n## " << kind << "\n\n| level | first-attempt wins | attempts | stars | gate blood left | "
        << "game seconds |\n| --- | --- | --- | --- | --- | --- |\n";
    for (int stage = 0; stage < kLevels; ++stage) {
      const Figures& f = levels[stage];
      // Levels after --until were never asked for and get no row, unlike levels within the range
      // that no seed reached.
      if (stage > settings.last) break;
      if (!f.reached) {
        out << "| " << stageName(stage) << " | not reached | | | | |\n";
        continue;
      }
      out << "| " << stageName(stage) << " | " << fixed(100.0 * f.firstWinRate(), 0) << " % | "
          << fixed(f.meanAttempts(), 1) << " | " << (f.wins ? fixed(f.meanStars(), 1) : "-") << " | "
          << (f.wins ? fixed(100.0 * f.meanGateLeft(), 0) + " %" : "-") << " | " << fixed(f.meanSeconds(), 0)
          << " |\n";
    }
  }
}

// Writes all kLevels rows for each kind, even past --until, so a row's position is its stage.
// Attempts is the raw sum, to be divided by reached, while mean_stars, gate_left and seconds are
// means already.
void writeJson(const Settings& settings, const Table& table) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [kind, levels] : table) {
    nlohmann::json rows = nlohmann::json::array();
    for (int stage = 0; stage < kLevels; ++stage) {
      const Figures& f = levels[stage];
      rows.push_back({{"level", stageName(stage)},
                      {"reached", f.reached},
                      {"first_wins", f.firstWins},
                      {"wins", f.wins},
                      {"won_seeds", f.wonSeeds},
                      {"losses", f.losses},
                      {"unended", f.unended},
                      {"battles", f.battles},
                      {"three_stars", f.threeStars},
                      {"attempts", f.attempts},
                      {"mean_stars", f.meanStars()},
                      {"gate_left", f.meanGateLeft()},
                      {"seconds", f.meanSeconds()}});
    }
    json[kind] = rows;
  }
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete when the function returns.
  std::ofstream(settings.json) << json.dump(1) << "\n";
}

// Four panels, one line per kind across the 30 levels.
void writeChart(const Settings& settings, const Table& table) {
  // The plot runs from x = 70 to 1240, which is 1170 pixels or 39 a level; the space to its right
  // holds the legend.
  constexpr int kWidth = 1400, kPanel = 300, kLeft = 70, kRight = 160, kTop = 40;
  const int height = 4 * kPanel + kTop;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double colours[][3] = {{0.1, 0.3, 0.8}, {0.9, 0.5, 0.1}, {0.2, 0.6, 0.2},
                               {0.8, 0.1, 0.2}, {0.5, 0.3, 0.7}, {0.4, 0.4, 0.4}};
  // A figure over wins has no point where a kind never won: it is not 0.
  struct Panel {
    const char* title;
    // The value drawn at the panel's upper edge; it scales both the curve and the tick labels.
    double top;
    bool ofWins;
    // A plain function pointer, so the lambdas below cannot capture anything.
    double (*value)(const Figures&);
  } panels[] = {
      {"first-attempt win rate", 1, false, [](const Figures& f) { return f.firstWinRate(); }},
      {"mean stars of wins (none where never won)", 3, true, [](const Figures& f) { return f.meanStars(); }},
      {"gate blood left (share of its maximum, wins; none where never won)", 1, true,
       [](const Figures& f) { return f.meanGateLeft(); }},
      {"game seconds per battle", 400, false, [](const Figures& f) { return f.meanSeconds(); }},
  };
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  const double plotWidth = kWidth - kLeft - kRight;
  for (int p = 0; p < 4; ++p) {
    // The first frame spans y = 70 to 300 and the second starts at 370. The 70 pixels between them
    // hold the level names of one panel and the title of the next.
    const double y0 = kTop + p * kPanel + 30, plotHeight = kPanel - 70;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, kLeft, y0 - 10);
    cairo_show_text(cr, panels[p].title);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kLeft, y0, plotWidth, plotHeight);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 11);
    for (int stage = 0; stage < kLevels; ++stage) {
      // Names and points sit in the middle of their slot, the first at 70 + 19.5 = 89.5, while the
      // world lines fall on slot edges.
      const double x = kLeft + (stage + 0.5) * plotWidth / kLevels;
      cairo_move_to(cr, x - 10, y0 + plotHeight + 15);
      cairo_show_text(cr, stageName(stage).c_str());
      if (stage % kPerWorld == 0 && stage > 0) {
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_move_to(cr, kLeft + stage * plotWidth / kLevels, y0);
        cairo_line_to(cr, kLeft + stage * plotWidth / kLevels, y0 + plotHeight);
        cairo_stroke(cr);
        // Back to black, because the next level's name is drawn with the current colour.
        cairo_set_source_rgb(cr, 0, 0, 0);
      }
    }
    for (int tick = 0; tick <= 4; ++tick) {
      // The surface's y grows downwards, so values are subtracted from the lower edge and tick 0
      // lands at the bottom.
      const double y = y0 + plotHeight - tick * plotHeight / 4;
      cairo_move_to(cr, kLeft - 45, y + 4);
      cairo_show_text(cr, fixed(panels[p].top * tick / 4, panels[p].top > 10 ? 0 : 2).c_str());
    }
    // Colour and legend row follow the kind's place in the table, which is sorted by name, so a
    // different --kinds list can change a kind's colour. After six kinds the colours repeat.
    int k = 0;
    for (const auto& [kind, levels] : table) {
      const double* c = colours[k % 6];
      cairo_set_source_rgb(cr, c[0], c[1], c[2]);
      cairo_set_line_width(cr, 2);
      // Tells whether the previous level had a point. A gap resets it, so the line starts anew
      // after the gap instead of bridging it.
      bool drawing = false;
      std::vector<std::pair<double, double>> points;
      for (int stage = 0; stage < kLevels; ++stage) {
        const Figures& f = levels[stage];
        if (!f.reached || (panels[p].ofWins && !f.wins)) {
          drawing = false;
          continue;
        }
        const double x = kLeft + (stage + 0.5) * plotWidth / kLevels;
        // Values above the top are held at the upper edge: 100 seconds of 400 is a quarter of the
        // height, and 520 seconds is drawn like 400.
        const double v = std::clamp(panels[p].value(f) / panels[p].top, 0.0, 1.0);
        const double y = y0 + plotHeight - v * plotHeight;
        if (drawing)
          cairo_line_to(cr, x, y);
        else
          cairo_move_to(cr, x, y);
        drawing = true;
        points.emplace_back(x, y);
      }
      // One stroke draws all pieces of the line and clears the path, so the dots that follow start
      // from an empty one.
      cairo_stroke(cr);
      // A dot on every level, so that a level alone between gaps shows.
      for (const auto& [x, y] : points) {
        cairo_arc(cr, x, y, 2.5, 0, 2 * 3.14159265358979);
        cairo_fill(cr);
      }
      cairo_set_font_size(cr, 13);
      cairo_move_to(cr, kWidth - kRight + 15, y0 + 20 + 18 * k);
      cairo_show_text(cr, kind.c_str());
      ++k;
    }
  }
  cairo_surface_write_to_png(surface, settings.chart.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Reads options as pairs of name and value. A missing value, an unknown name or no --game gives
// false, and main prints the usage. Repeating an option replaces its value, except that --kinds
// adds to the list.
bool parse(int argc, char** argv, Settings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--game") {
      s.game = value;
    } else if (arg == "--assets") {
      s.assets = value;
    } else if (arg == "--seeds") {
      // Text that is not a number reads as 0 and so becomes 1; there is always at least one seed,
      // and likewise one worker.
      s.seeds = std::max(1, std::atoi(value.c_str()));
    } else if (arg == "--jobs") {
      s.jobs = std::max(1, std::atoi(value.c_str()));
    } else if (arg == "--work") {
      s.work = value;
    } else if (arg == "--markdown") {
      s.markdown = value;
    } else if (arg == "--chart") {
      s.chart = value;
    } else if (arg == "--json") {
      s.json = value;
    } else if (arg == "--until") {
      const auto dash = value.find('-');
      if (dash == std::string::npos) return false;
      // atoi stops at the dash, so "3-2" gives (3 - 1) * 6 + 2 - 1 = 13. Names beyond the campaign
      // are clamped: "9-1" would be 48 and becomes 29.
      s.last =
          std::clamp((std::atoi(value.c_str()) - 1) * kPerWorld + std::atoi(value.c_str() + dash + 1) - 1, 0,
                     kLevels - 1);
    } else if (arg == "--kinds") {
      std::stringstream list(value);
      for (std::string kind; std::getline(list, kind, ',');) s.kinds.push_back(kind);
    } else {
      return false;
    }
  }
  // Filled in after the options, so that a given list replaces the default kinds rather than
  // adding to them.
  if (s.kinds.empty()) s.kinds.assign(std::begin(kAllKinds), std::end(kAllKinds));
  return !s.game.empty();
}

}  // namespace

// Plays all campaigns first and then tabulates and writes on the main thread alone. Wrong
// arguments return 2; a campaign that failed leaves the result at 0 and shows only as a message
// and as missing battles.
int main(int argc, char** argv) {
  Settings settings;
  if (!parse(argc, argv, settings)) {
    std::fputs(
        "usage: balance --game EXE [--assets DIR] [--seeds N] [--jobs N] [--kinds a,b] [--until W-L]\n"
        "               [--work DIR]\n"
        "               [--markdown FILE] [--chart FILE.png] [--json FILE]\n",
        stderr);
    return 2;
  }
  fs::create_directories(settings.work);
  // Complete before the first worker starts and not changed after, so the workers read it without
  // the lock.
  std::vector<std::pair<std::string, int>> jobs;
  for (const std::string& kind : settings.kinds)
    for (int seed = 1; seed <= settings.seeds; ++seed) jobs.emplace_back(kind, seed);
  std::vector<Battle> battles;
  std::map<std::string, Cost> costs;
  std::mutex lock;
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < settings.jobs; ++w)
    workers.emplace_back([&] {
      // The atomic increment gives each job to exactly one worker. Whoever draws a number past the
      // end stops, so fast workers take over what slow ones have not begun.
      for (std::size_t job = next++; job < jobs.size(); job = next++) {
        Cost cost;
        // Played outside the lock, which is what lets campaigns overlap; the lock covers just the
        // merging of results.
        std::vector<Battle> played = playCampaign(settings, jobs[job].first, jobs[job].second, cost);
        const std::lock_guard<std::mutex> hold(lock);
        // A campaign goes in as one block, which keeps its battles in the playing order tabulate
        // relies on.
        battles.insert(battles.end(), played.begin(), played.end());
        Cost& sum = costs[jobs[job].first];
        sum.processes += cost.processes;
        sum.frames += cost.frames;
        sum.wallSeconds += cost.wallSeconds;
      }
    });
  // After this nothing else touches the battles and costs, so the code below needs no lock. The
  // workers also refer to locals of main, which must outlive them.
  for (std::thread& worker : workers) worker.join();
  const Table table = tabulate(battles, settings.kinds);
  if (!settings.markdown.empty())
    writeMarkdown(settings, table,
                  settings.chart.empty() ? "" : fs::path(settings.chart).filename().string());
  if (!settings.chart.empty()) writeChart(settings, table);
  if (!settings.json.empty()) writeJson(settings, table);
  std::printf("balance: %zu campaigns, %zu battles\n", jobs.size(), battles.size());
  // A kind has one campaign per seed, so dividing by the seeds gives the time of one campaign;
  // processes and frames are printed as totals.
  for (const auto& [kind, cost] : costs)
    std::printf("balance: %s: %d processes, %lld frames, %.1f s wall a campaign\n", kind.c_str(),
                cost.processes, cost.frames, cost.wallSeconds / settings.seeds);
  return 0;
}
