/*
 * Walks the query one `&`-separated pair at a time, splits each at its first `=` and matches the
 * name against the known switches. Values are taken as written, with no percent-decoding. A bad
 * value adds a line to `problems` and the walk goes on, keeping whatever an earlier pair had set.
 */
#include "page_options.h"

#include <charconv>

namespace {

template <typename T>
bool wholeNumber(std::string_view text, T& out) {
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x";
  // a number too large for T fails through `error`.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The stages the level map shows: worlds 1 to 5, levels 1 to 6.
constexpr int kWorlds = 5;
constexpr int kLevelsPerWorld = 6;

}  // namespace

PageOptions parsePageOptions(std::string_view query, std::vector<std::string>& problems) {
  PageOptions options;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // Without a further `&` the rest becomes empty, which ends the loop.
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = pair.find('=');
    const std::string_view name = pair.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    // Shown back in a log line: cut short, so an address cannot flood it.
    const std::string shown = std::string(pair.substr(0, 40));
    if (name == "autopilot" || name == "report") {
      bool& on = name == "autopilot" ? options.autopilot : options.report;
      if (value.empty() || value == "1" || value == "true")
        on = true;
      else if (value != "0" && value != "false")
        problems.push_back("\"" + shown + "\": " + std::string(name) + " is on or off");
    } else if (name == "seed") {
      long seed = 0;
      if (wholeNumber(value, seed))
        options.seed = seed;
      else
        problems.push_back("\"" + shown + "\": the seed is a whole number");
    } else if (name == "level") {
      // "2-3" is stored as {1, 2}; "2" has no dash and "6-1" is past kWorlds, so both are
      // reported.
      const size_t dash = value.find('-');
      int world = 0, level = 0;
      if (dash != std::string_view::npos && wholeNumber(value.substr(0, dash), world) &&
          wholeNumber(value.substr(dash + 1), level) && world >= 1 && world <= kWorlds && level >= 1 &&
          level <= kLevelsPerWorld)
        options.level = std::pair{world - 1, level - 1};
      else
        problems.push_back("\"" + shown + "\": the level is a stage from 1-1 to 5-6");
    }
  }
  return options;
}
