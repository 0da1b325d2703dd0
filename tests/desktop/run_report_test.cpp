// The run report's frame percentile: the nearest-rank 99th percentile of a
// battle's frame times, so a few slow frames (the first, a board opening) do
// not hide the steady cost and one frame in a hundred may exceed it.
#include "run_report.h"

#include <gtest/gtest.h>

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

}  // namespace
