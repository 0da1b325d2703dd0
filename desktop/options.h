#pragma once
// The desktop command line.

#include <optional>
#include <string>
#include <utility>

#include "player_kind.h"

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
  std::optional<std::pair<int, int>> level;  // 0-based world and level to start in
  std::optional<std::pair<int, int>> until;  // autopilot: the run ends once this stage is won
  int battles = 0;                           // headless: the run ends after this many battles; 0: no limit
  std::string report;                        // JSON summary written at exit
  int giveUpAfter = 10;                      // autopilot: straight losses of one level that end the run
  bool moveOn = false;                       // autopilot: a given-up level is left for the next one instead
  bool autopilot = false;                    // headless: a bot plays through touches and keys
  PlayerKind player = PlayerKind::Bot;       // which kind of player the autopilot is
  bool debugDraw = false;                    // battle: hit rectangles, lanes, gate line, knife segments
  bool drawEveryFrame = false;               // headless: every frame drawn (none saved), to time drawn runs
  bool simulateAds = false;                  // development only: a pretend advertisement host
  bool unlockAll = false;                    // development only: everything unlocked on the store in use
  bool showVersion = false;
  bool showHelp = false;
};

// Parses argv; on a bad command line returns nothing and fills `error` with
// one line saying what is wrong.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

extern const char* const kUsage;
