#include "options.h"

#include <charconv>
#include <cstring>
#include <string_view>

const char* const kUsage =
    "usage: gatedefence [options]\n"
    "  --headless        run without a window at fixed 1/60 s steps\n"
    "  --frames N        with --headless: run N frames, then exit\n"
    "  --script FILE     with --headless: play a touch script, one command a line\n"
    "                    (\"at 120 tap 512 384\", \"at 200 swipe X1 Y1 X2 Y2 FRAMES\",\n"
    "                    \"at 300 key back\", \"at 400 screenshot menu.png\", ...)\n"
    "  --screenshot-dir DIR  folder for the script's screenshots (default .)\n"
    "  --screenshot FILE with --headless: write the last frame as PNG\n"
    "  --screenshot-every N DIR  with --headless: write every N-th frame into DIR\n"
    "  --data-dir DIR    keep the progress store in DIR\n"
    "  --assets DIR      read the asset root from DIR\n"
    "  --seed N          seed the game's random draws with N instead of the time\n"
    "  --simulate-ads    development only: pretend to be online with an\n"
    "                    advertisement ready; it shows a 2 s stand-in board,\n"
    "                    then grants 50 cash\n"
    "  --version         print the version\n"
    "  --help            print this text\n";

namespace {

bool parseCount(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      if (!value(text)) return std::nullopt;
      if (!parseCount(text, options.frames)) {
        error = "--frames wants a whole number, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(options.script)) return std::nullopt;
    } else if (arg == "--screenshot-dir") {
      if (!value(options.screenshotDir)) return std::nullopt;
    } else if (arg == "--screenshot-every") {
      if (!value(text)) return std::nullopt;
      if (!parseCount(text, options.screenshotEvery) || options.screenshotEvery == 0) {
        error = "--screenshot-every wants a frame count above 0, not \"" + text + "\"";
        return std::nullopt;
      }
      if (!value(options.screenshotEveryDir)) return std::nullopt;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshot)) return std::nullopt;
    } else if (arg == "--assets") {
      if (!value(options.assetRoot)) return std::nullopt;
    } else if (arg == "--seed") {
      if (!value(text)) return std::nullopt;
      long seed = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc() || end != text.data() + text.size()) {
        error = "--seed wants a whole number, not \"" + text + "\"";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--simulate-ads") {
      options.simulateAds = true;
    } else if (arg == "--version") {
      options.showVersion = true;
    } else if (arg == "--help" || arg == "-h") {
      options.showHelp = true;
    } else {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  if (!options.headless &&
      (options.frames || !options.script.empty() || !options.screenshot.empty() || options.screenshotEvery)) {
    error = "--frames, --script and the screenshot options need --headless";
    return std::nullopt;
  }
  return options;
}
