// The run report's frame percentile: the nearest-rank 99th percentile of a
// battle's frame times, so a few slow frames (the first, a board opening) do
// not hide the steady cost and one frame in a hundred may exceed it. And when
// a player has given a level up: its losses since it was last won.
#include "run_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RunReportFrames, TheNinetyNinthPercentileIsTheNearestRank) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    double p99;
  };
  std::vector<float> hundred, twoHundredWithSpikes(200, 2.0f), thousand;
  for (int i = 1; i <= 100; ++i) hundred.push_back(float(i));
  twoHundredWithSpikes[17] = twoHundredWithSpikes[150] = 40.0f;
  for (int i = 0; i < 1000; ++i) thousand.push_back(i < 980 ? 3.0f : 9.0f);
  const Case cases[] = {
      {"no frames", {}, 0},
      {"one frame", {5.0f}, 5.0},
      {"1 to 100 ms", hundred, 99.0},
      {"two spikes in 200 frames", twoHundredWithSpikes, 2.0},
      {"20 slow frames in 1000", thousand, 9.0},
  };
  for (const Case& c : cases) {
    RunReport::Battle battle;
    battle.frameMs = c.frames;
    EXPECT_DOUBLE_EQ(battle.p99FrameMs(), c.p99) << c.name;
  }
}

// Each letter a battle: its level (a, b) in upper case when won, and "r" a
// battle of level a still running.
TEST(RunReportGiveUp, ALevelIsGivenUpAfterItsLossesSinceItWasLastWon) {
  struct Case {
    const char* battles;
    int losses;
    bool givenUp;
  } cases[] = {
      {"", 3, false},
      {"aaa", 3, true},
      {"aa", 3, false},
      {"aaa", 0, false},
      {"Aaaa", 3, true},
      {"aaAa", 3, false},
      // Levels played in between, for cash say, do not break the row ...
      {"aBaBa", 3, true},
      // ... but the last battle must be a loss of the level given up.
      {"aaaB", 3, false},
      {"aaar", 3, false},
      {"bbaa", 3, false},
      {"aAbbb", 3, true},
  };
  for (const Case& c : cases) {
    std::vector<RunReport::Battle> battles;
    for (const char* at = c.battles; *at; ++at) {
      RunReport::Battle b;
      b.level = (*at == 'b' || *at == 'B') ? 1 : 0;
      b.result = *at == 'r' ? "running" : (*at >= 'A' && *at <= 'Z') ? "won" : "lost";
      battles.push_back(b);
    }
    EXPECT_EQ(RunReport::lostInARow(battles, c.losses), c.givenUp) << c.battles << " " << c.losses;
  }
}

}  // namespace
