#pragma once
// The desktop command line.

#include <optional>
#include <string>

struct Options {
  bool headless = false;
  int frames = 0;                  // headless: the run ends at this frame at the latest; 0: no limit
  std::string dataDir;             // empty: the user's data directory
  std::string assetRoot;           // empty: the asset root of the build
  std::string script;              // headless: touch script to play
  std::string screenshotDir;       // where script screenshots go (default ".")
  std::string screenshot;          // headless: PNG of the last frame
  int screenshotEvery = 0;         // headless: save every N-th frame ...
  std::string screenshotEveryDir;  // ... into this folder
  std::optional<long> seed;        // replaces the time seed, so that a run repeats
  bool simulateAds = false;        // development only: a pretend advertisement host
  bool showVersion = false;
  bool showHelp = false;
};

// Parses argv; on a bad command line returns nothing and fills `error` with
// one line saying what is wrong.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;
