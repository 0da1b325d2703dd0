#pragma once
// The test switches a page's address may carry, as the desktop's
// development options: "?level=W-L" starts in that level, "?seed=N" seeds
// the game's random draws, "?autopilot" lets the bot play, "?report" shows the page what the
// run did. Each is off
// unless asked for; a switch with a bad value is left off and named in
// `problems`, and anything else in the address is no business of the game's.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PageOptions {
  std::optional<long> seed;
  std::optional<std::pair<int, int>> level;  // 0-based world and level
  bool autopilot = false;
  // The page's script can read what the run did (window.gdReport).
  bool report = false;
};

// `query` is the address's search part, with or without its "?".
PageOptions parsePageOptions(std::string_view query, std::vector<std::string>& problems);
