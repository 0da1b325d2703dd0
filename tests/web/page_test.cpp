// The page's test switches and the links it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "links.h"
#include "page_options.h"

namespace {

// Checks, row by row, how the page's query string is parsed and which links may be opened. The
// parser returns the options and reports each switch it rejects in a list of problems, while a
// rejected switch leaves its option at the default. Unknown switches such as utm are passed over
// without a problem.
TEST(PageOptions, SwitchesAreOffUnlessAskedAndBadOnesAreNamed) {
  struct Case {
    const char* query;
    std::optional<long> seed;
    // Counted from zero, while the query counts from one: "5-6" becomes {4, 5}, and 0-1, 6-1 and
    // 1-7 are rejected.
    std::optional<std::pair<int, int>> level;
    bool autopilot;
    size_t problems;
    bool report = false;
  } cases[] = {
      {"", {}, {}, false, 0},
      {"?", {}, {}, false, 0},
      {"?autopilot&level=1-1", {}, std::pair{0, 0}, true, 0},
      {"seed=42&level=5-6", 42, std::pair{4, 5}, false, 0},
      {"?seed=-7&autopilot=1", -7, {}, true, 0},
      {"?autopilot=0&utm=x&level", {}, {}, false, 1},  // a level with no value
      {"?level=0-1&level=6-1&level=1-7&level=1&level=a-b", {}, {}, false, 5},
      {"?seed=12x&seed=&seed=99999999999999999999", {}, {}, false, 3},
      {"?autopilot=maybe", {}, {}, false, 1},
      {"?&&autopilot&&", {}, {}, true, 0},
      {"?report&autopilot=false", {}, {}, false, 0, true},
      {"?report=no", {}, {}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    // A new list for each row, so the count belongs to that query alone.
    std::vector<std::string> problems;
    const PageOptions o = parsePageOptions(c.query, problems);
    EXPECT_EQ(o.seed, c.seed);
    EXPECT_EQ(o.level, c.level);
    EXPECT_EQ(o.autopilot, c.autopilot);
    EXPECT_EQ(o.report, c.report);
    EXPECT_EQ(problems.size(), c.problems);
  }
}

TEST(PageOptions, AProblemLineShowsTheSwitchCutShort) {
  std::vector<std::string> problems;
  parsePageOptions("?seed=" + std::string(500, '9'), problems);
  ASSERT_EQ(problems.size(), 1u);
  // The 500 digits must not be echoed in full, yet the line still has to show which switch was
  // wrong.
  EXPECT_LT(problems[0].size(), 100u);
  EXPECT_NE(problems[0].find("seed=999"), std::string::npos);
}

// The scheme is matched without regard to case, but it needs something after it, and an overlong
// address is refused even when its form is right.
TEST(Links, OnlyPlainWebLinksAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  } cases[] = {
      {"https://example.org/game", true},
      {"HTTP://example.org", true},
      {"https://", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"//example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"onload=", false},
      {"https://example.org/<script>", false},
      {"https://example.org/\\..", false},
      {"https://example.org/\n", false},
      {"https://example.org/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.opened) << c.url.substr(0, 40);
}

}  // namespace
