/*
 * Turns argv into an Options value by way of one table, whose rows pair an option name with its
 * number of values and a function that checks and stores them. The parser walks argv from left to
 * right, finds the row for each name, hands it the values that follow and stops at the first
 * mistake, leaving one line in `error`. Rules that span several options are checked only after the
 * walk, so the order on the command line does not matter to them. A request for help or the
 * version skips those last checks.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "desktop_host.h"

// The help text names the simulated grant; it must be the one the host pays.
static_assert(DesktopHost::kSimulatedGrant == 200);

// This text is written by hand, apart from optionTable(), so a new option or a changed default has
// to be entered in both places: the 10 of --give-up, for instance, repeats the initial value of
// Options::giveUpAfter. Only the 200 cash is tied to the code, by the assertion above.
const char* const kUsage =
    "usage: gatedefence [options]\n"
    "  --headless        run without a window at fixed 1/60 s steps; needs --frames,\n"
    "                    --script, or --autopilot (alone the whole campaign, with\n"
    "                    --battles or --level less) to know when to stop\n"
    "  --frames N        with --headless: the run ends at frame N at the latest,\n"
    "                    counted from the start (also with --script)\n"
    "  --script FILE     with --headless: play a touch script, one command a line\n"
    "                    (\"at 150 tap 512 384\", \"at 200 swipe X1 Y1 X2 Y2 FRAMES\",\n"
    "                    \"at 300 key back\", \"at 400 screenshot menu.png\", ...); the\n"
    "                    run ends at its end line or its last command\n"
    "  --screenshot-dir DIR  folder for the script's screenshots (default .;\n"
    "                    made if missing)\n"
    "  --screenshot FILE with --headless: write the last frame as PNG\n"
    "  --screenshot-every N DIR  with --headless: write every N-th frame into DIR\n"
    "                    (made if missing)\n"
    "  --draw-every-frame  with --headless and --autopilot or --battles: draw every\n"
    "                    frame, saving none (--report then times drawn frames)\n"
    "  --data-dir DIR    keep the progress store in DIR\n"
    "  --assets DIR      read the asset root from DIR\n"
    "  --seed N          seed the game's random draws with N instead of the time\n"
    "  --level W-L       start in level L of world W (as the stage label shows it,\n"
    "                    from 1-1 to 5-6) through the loading screen, on the store\n"
    "                    as it is, even if the level is still locked there\n"
    "  --autopilot       with --headless: a bot plays, through the same touches a\n"
    "                    player makes; without --level or --battles it plays the\n"
    "                    whole campaign from the menus until the closing screen\n"
    "  --player KIND     the autopilot as a kind of player: bot, slow, inaccurate,\n"
    "                    weak, tapper or idle (implies --autopilot)\n"
    "  --battles N       with --headless: the run ends once N battles have reached\n"
    "                    their result board (1 by default with --level)\n"
    "  --until W-L       with --autopilot: the run ends once level W-L is won\n"
    "  --give-up N       with --autopilot: the run ends once one level has been\n"
    "                    lost N times in a row (10 by default; levels replayed\n"
    "                    in between, for cash, do not break the row)\n"
    "  --move-on         with --autopilot: a level given up on is left for the\n"
    "                    next one, which is opened on the store and made the\n"
    "                    current level, so the board's retry leads there; the run\n"
    "                    then ends only on a give-up with no level after it\n"
    "                    (development only: for the balance tool)\n"
    "  --report FILE     at exit, write a JSON summary of the run (screens entered,\n"
    "                    battles and their results, frames, wall time, missing assets)\n"
    "  --debug-draw      draw hit rectangles, lanes, the gate line and the knife\n"
    "                    segments over the battle\n"
    "  --simulate-ads    development only: pretend to be online with an\n"
    "                    advertisement ready; it shows a 2 s stand-in board,\n"
    "                    then grants 200 cash, as every text of the offer says\n"
    "  --unlock-all      development only: on the store in use, unlock every\n"
    "                    weapon at its top level with full ammunition, the gate at\n"
    "                    its top level and every level, and save that\n"
    "  --version         print the version\n"
    "  --help            print this text\n";

namespace {

using Values = std::vector<std::string_view>;
using Apply = std::function<bool(Options&, const Values&, std::string& error)>;

// One entry per option: its name, how many values follow it, and what it sets.
struct OptionRow {
  // Compared with the whole argument, so "--frames=5" is an unknown option; the value must be an
  // argument of its own.
  std::string_view name;
  // parseOptions() passes exactly this many values, which is why the apply functions index v[0]
  // and v[1] without looking at the size.
  int valueCount;
  // Returns false after filling `error`. It may have stored something by then, which does no harm
  // because the parser drops the whole Options on failure.
  Apply apply;
};

// Succeeds only when the number takes up the whole text: "12" passes, while "", "12x", " 12" and
// "+12" fail, as from_chars skips no blanks and takes no plus sign. For "12x" `out` already holds
// 12 when false comes back, so callers must not use it after a failure.
template <typename Number>
bool readNumber(std::string_view text, Number& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "W-L" as the stage label shows it (1-1 to 5-6), 0-based inside.
std::optional<std::pair<int, int>> readStage(std::string_view text) {
  // The split is at the first dash, so "2-3" gives {1, 2}, "-1-2" fails on an empty world and
  // "1--2" on a level of -2. The npos test has to come first: without a dash, npos + 1 wraps to 0,
  // both parts become the whole text, and a plain "5" would pass as 5-5.
  const auto dash = text.find('-');
  int world = 0, level = 0;
  if (dash != std::string_view::npos && readNumber(text.substr(0, dash), world) &&
      readNumber(text.substr(dash + 1), level) && world >= 1 && world <= 5 && level >= 1 && level <= 6)
    return std::pair{world - 1, level - 1};
  return std::nullopt;
}

// A count above 0 that fits its field; the message says which it is not.
Apply count(int Options::*field, std::string_view option, std::string_view what) {
  // The lambda keeps `option` and `what` as views, so they must point at text that outlives the
  // table, as string literals do.
  return [field, option, what](Options& o, const Values& v, std::string& error) {
    int value = 0;
    // Called directly and not through readNumber(), because the message needs the error code. On
    // overflow from_chars still moves `end` past all the digits, so `whole` stays true and
    // "99999999999" is told the largest int. "-99999999999" overflows too, but its minus sign
    // selects "above 0".
    auto [end, ec] = std::from_chars(v[0].data(), v[0].data() + v[0].size(), value);
    const bool whole = end == v[0].data() + v[0].size();
    if (ec == std::errc() && whole && value > 0) {
      o.*field = value;
      return true;
    }
    error = std::string(option) + " wants " + std::string(what) +
            (ec == std::errc::result_out_of_range && whole && v[0][0] != '-'
                 ? " of at most " + std::to_string(std::numeric_limits<int>::max())
                 : " above 0") +
            ", not \"" + std::string(v[0]) + "\"";
    return false;
  };
}

// The assignment yields the true it has just stored, which doubles as the success result. A flag
// can only be switched on.
Apply flag(bool Options::*field) {
  return [field](Options& o, const Values&, std::string&) { return o.*field = true; };
}

// A file or folder: an empty value is a mistake, never "the default".
Apply path(std::string Options::*field, std::string_view option) {
  // An empty string in Options stands for an option that was not given, so storing one here would
  // drop the user's option without a word. Whether a path can be used is not judged here.
  return [field, option](Options& o, const Values& v, std::string& error) {
    if (v[0].empty()) {
      error = std::string(option) + " wants a path, not an empty value";
      return false;
    }
    o.*field = std::string(v[0]);
    return true;
  };
}

// Built on the first call and kept for the rest of the program. The row addresses therefore stay
// the same between calls, which parseOptions() relies on when it looks for repeated options by
// pointer.
const std::vector<OptionRow>& optionTable() {
  static const std::vector<OptionRow> table = {
      {"--headless", 0, flag(&Options::headless)},
      {"--frames", 1, count(&Options::frames, "--frames", "a frame count")},
      {"--script", 1, path(&Options::script, "--script")},
      {"--screenshot-dir", 1, path(&Options::screenshotDir, "--screenshot-dir")},
      {"--screenshot", 1, path(&Options::screenshot, "--screenshot")},
      {"--screenshot-every", 2,
       [](Options& o, const Values& v, std::string& error) {
         // path() reads v[0], so the folder is passed on as a list of its own. The && keeps the
         // message about a bad count from being followed by a check of the folder.
         return count(&Options::screenshotEvery, "--screenshot-every", "a frame count")(o, v, error) &&
                path(&Options::screenshotEveryDir, "--screenshot-every")(o, {v[1]}, error);
       }},
      {"--data-dir", 1, path(&Options::dataDir, "--data-dir")},
      {"--assets", 1, path(&Options::assetRoot, "--assets")},
      {"--seed", 1,
       [](Options& o, const Values& v, std::string& error) {
         // Zero and negative seeds are valid; the optional in Options tells a seed of 0 from no
         // seed. The `digits` test only picks the message: a number too long for a long is told
         // the range, while "abc" is told just that a whole number is wanted.
         long seed = 0;
         if (!readNumber(v[0], seed)) {
           const bool digits =
               !v[0].empty() && v[0].find_first_not_of("-0123456789") == std::string_view::npos;
           error = "--seed wants a whole number" +
                   (digits ? " from " + std::to_string(std::numeric_limits<long>::min()) + " to " +
                                 std::to_string(std::numeric_limits<long>::max())
                           : std::string()) +
                   ", not \"" + std::string(v[0]) + "\"";
           return false;
         }
         o.seed = seed;
         return true;
       }},
      {"--level", 1,
       [](Options& o, const Values& v, std::string& error) {
         // The assignment is also the test: the optional counts as true when it holds a stage,
         // even {0, 0} for "1-1".
         if ((o.level = readStage(v[0]))) return true;
         error = "--level wants a stage from 1-1 to 5-6, not \"" + std::string(v[0]) + "\"";
         return false;
       }},
      {"--until", 1,
       [](Options& o, const Values& v, std::string& error) {
         if ((o.until = readStage(v[0]))) return true;
         error = "--until wants a stage from 1-1 to 5-6, not \"" + std::string(v[0]) + "\"";
         return false;
       }},
      {"--battles", 1, count(&Options::battles, "--battles", "a count")},
      {"--report", 1, path(&Options::report, "--report")},
      {"--give-up", 1, count(&Options::giveUpAfter, "--give-up", "a count")},
      {"--move-on", 0, flag(&Options::moveOn)},
      {"--autopilot", 0, flag(&Options::autopilot)},
      {"--player", 1,
       [](Options& o, const Values& v, std::string& error) {
         if (const auto kind = playerKindNamed(v[0])) {
           o.player = *kind;
           // checkHeadless() looks at `autopilot` and not at `player`, so setting it here makes
           // --player require --headless and count as an end for the run.
           o.autopilot = true;
           return true;
         }
         error =
             "--player wants bot, slow, inaccurate, weak, tapper or idle, not \"" + std::string(v[0]) + "\"";
         return false;
       }},
      {"--debug-draw", 0, flag(&Options::debugDraw)},
      {"--draw-every-frame", 0, flag(&Options::drawEveryFrame)},
      {"--simulate-ads", 0, flag(&Options::simulateAds)},
      {"--unlock-all", 0, flag(&Options::unlockAll)},
      {"--version", 0, flag(&Options::showVersion)},
      {"--help", 0, flag(&Options::showHelp)},
      {"-h", 0, flag(&Options::showHelp)},
  };
  return table;
}

// What a headless run needs before it starts; empty when it is complete.
std::string checkHeadless(const Options& o) {
  // The three counts are 0 unless given, since count() stores nothing below 1, so each works as a
  // test of whether its option was used.
  const bool headlessOnly =
      o.frames || !o.script.empty() || !o.screenshot.empty() || o.screenshotEvery || o.autopilot || o.battles;
  if (!o.headless)
    return headlessOnly
               ? "--frames, --script, --autopilot, --battles and the screenshot options need --headless"
               : "";
  if (o.autopilot && !o.script.empty()) return "--autopilot and --script both play; choose one";
  // Nothing else ends a headless run: without an end it would run forever.
  // A battle count is an end only when the bot plays: left alone, a battle
  // waits for ever on its first lesson or new-monster board. The bot alone
  // plays the campaign to its closing screen (or gives up).
  if (!o.frames && o.script.empty() && !o.autopilot)
    return "--headless needs an end: --frames N, --script FILE, or --autopilot (the whole campaign, or with "
           "--battles N or --level W-L less)";
  return "";
}

}  // namespace

// Returns the finished options, or nothing with `error` filled. Options apply in the order given,
// so only the first mistake is reported.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options options;
  std::vector<const OptionRow*> given;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const OptionRow* row = nullptr;
    for (const OptionRow& candidate : optionTable())
      if (candidate.name == arg) row = &candidate;
    if (!row) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    // Which of two values was meant cannot be guessed.
    if (std::find(given.begin(), given.end(), row) != given.end()) {
      error = std::string(arg) + " is given twice";
      return std::nullopt;
    }
    given.push_back(row);
    // Checked before the values are touched, so that they are not read past the end of argv. With
    // "gatedefence --screenshot-every 10", argc is 3 and i is 1, and 1 + 2 >= 3 reports that two
    // values are needed.
    if (i + row->valueCount >= argc) {
      error = std::string(arg) + (row->valueCount == 1 ? " needs a value" : " needs two values");
      return std::nullopt;
    }
    // Values are taken as they stand, even with leading dashes. That is what lets "--seed -5"
    // work, but it also makes "--script --headless" name a script called "--headless".
    Values values(argv + i + 1, argv + i + 1 + row->valueCount);
    i += row->valueCount;
    if (!row->apply(options, values, error)) return std::nullopt;
  }
  // Reached only when the whole line has parsed: "--help --frames" still fails, because --frames
  // lacks its value.
  if (options.showHelp || options.showVersion) return options;
  if (error = checkHeadless(options); !error.empty()) return std::nullopt;
  // A stage to start in, with no script, means one battle unless a count was given: "--headless
  // --autopilot --level 2-3" ends after the first result. With a script, battles stays 0 and sets
  // no limit.
  if (options.headless && options.level && !options.battles && options.script.empty()) options.battles = 1;
  return options;
}
