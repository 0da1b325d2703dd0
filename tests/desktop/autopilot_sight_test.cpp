// What the bot reads off a label: the figure a player would read, or none
// where the label shows none ("---").
#include "autopilot_sight.h"

#include <gtest/gtest.h>

namespace {

TEST(AutopilotSight, LabelsReadAsAPlayerReadsThem) {
  struct Case {
    const char* text;
    std::optional<int> first, afterSlash;
  } cases[] = {
      {"120", 120, std::nullopt},
      {"12/40", 12, 40},
      {"0/100", 0, 100},
      {"---", std::nullopt, std::nullopt},
      {"+30", 30, std::nullopt},
      {"LEVEL 13", 13, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"/50", std::nullopt, 50},
      {"99999999999999", 1'000'000'000, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sight::numberIn(c.text), c.first) << c.text;
    EXPECT_EQ(sight::numberAfterSlash(c.text), c.afterSlash) << c.text;
  }
}

}  // namespace
