/*
 * Writes wave scripts as CSV text into a sandbox folder, loads them through DataWareHouse and
 * checks the waves, groups, kinds, drop rates and scores it then reports. In the fixture, load()
 * writes the script, starts the data and loads the level, in that order. The WavesBroken tests
 * build a sandbox of their own, so that the log or the missing-asset count they inspect belongs to
 * one script.
 */
#include <gtest/gtest.h>

#include "data_test_sandbox.h"

namespace {

using datatest::Sandbox;

// A header line, then one line per group. The first group reads: wave 0, group 0, after 1.5, three
// of kind 0 with a gap of 2.0, drop rates 10 in r0 and 5 in r6. The text ends in a newline so that
// more lines can be appended.
const std::string kTwoGroups =
    "wave,group,delay,kind,count,gap,r0,r1,r2,r3,r4,r5,r6\n"
    "0,0,1.5,0,3,2.0,10,0,0,0,0,0,5\n"
    "0,1,0,1,2,1.0,0,0,0,0,0,0,0\n";
// Has no header, so it is of use only behind a text such as kTwoGroups; loaded alone, its one
// group would stand in the header's place.
const std::string kBossLine = "1,0,3,16,1,0,0,0,0,0,0,0,0\n";

class Waves : public ::testing::Test {
 protected:
  DataWareHouse& load(const std::string& text, int world = 0, int level = 0) {
    sandbox.writeRaw("Data/Waves/World" + std::to_string(world) + "/Level" + std::to_string(level) + ".csv",
                     text);
    auto& data = sandbox.start();
    data.loadDataWave(world, level);
    return data;
  }
  Sandbox sandbox;
};

TEST_F(Waves, GroupsOfOneWave) {
  auto& data = load(kTwoGroups);
  ASSERT_EQ(data.getTotalWave(), 1);
  ASSERT_EQ(data.getTotalGroup(0), 2);
  EXPECT_FLOAT_EQ(data.getTimeDelayGroup(0, 0), 1.5f);
  EXPECT_EQ(data.getIdMonster(0, 0), ZOOMBIE_WORKER);
  EXPECT_EQ(data.getNumberMonsterInGroup(0, 0), 3);
  EXPECT_FLOAT_EQ(data.getDelayMonsterInGroup(0, 0), 2.0f);
  const auto& rates = data.getRateItemInGroup(0, 0);
  // Stops the test before the indexing below could read past a shorter list.
  ASSERT_EQ(rates.size(), 7u);
  EXPECT_EQ(rates[ITEM_AMMO_HANDGUN], 10);
  EXPECT_EQ(rates[ITEM_CASH], 5);
  EXPECT_EQ(data.getIdMonster(0, 1), ZOOMBIE_SKATEBOARD);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // log.
  EXPECT_TRUE(sandbox.log().lines().empty()) << sandbox.log().lines().front().text();
}

TEST_F(Waves, SecondWaveAndMaximumScore) {
  auto& data = load(kTwoGroups + kBossLine);
  EXPECT_EQ(data.getTotalWave(), 2);
  EXPECT_EQ(data.getTotalGroup(1), 1);
  EXPECT_EQ(data.getIdMonster(1, 0), BOSS_ORC_GAINT);
  EXPECT_FLOAT_EQ(data.getMaxScoreLevel(), 570.0f);  // 3 x 10 + 2 x 20 + 1 x 500
  EXPECT_EQ(data.getListAllTypeMonsterInLevel(),
            (std::vector<TypeOfMonster>{ZOOMBIE_WORKER, ZOOMBIE_SKATEBOARD, BOSS_ORC_GAINT}));
}

TEST_F(Waves, KindsListedOnceInValueOrder) {
  // File order is 4, 0, 4, yet the list must read 0, 4 with the repeat dropped. The last line ends
  // in CR LF, so a carriage return stuck to the final column must not spoil the group.
  auto& data = load("h\n0,0,0,4,1,0,0,0,0,0,0,0,0\n0,1,0,0,1,0,0,0,0,0,0,0,0\n1,0,0,4,1,0,0,0,0,0,0,0,0\r\n");
  EXPECT_EQ(data.getListAllTypeMonsterInLevel(),
            (std::vector<TypeOfMonster>{ZOOMBIE_WORKER, ZOOMBIE_JAVELIN}));
}

TEST_F(Waves, LoadingAnotherLevelReplacesEverything) {
  sandbox.writeRaw("Data/Waves/World2/Level5.csv", "h\n0,0,0,7,1,0,0,0,0,0,0,0,0\n");
  auto& data = load(kTwoGroups + kBossLine);
  data.loadDataWave(2, 5);
  EXPECT_EQ(data.getTotalWave(), 1);
  EXPECT_EQ(data.getTotalGroup(0), 1);
  EXPECT_EQ(data.getListAllTypeMonsterInLevel(), (std::vector<TypeOfMonster>{ZOOMBIE_MARINE}));
  // One marine scores 35; adding to the first level's 570 instead of replacing it would give 605.
  EXPECT_FLOAT_EQ(data.getMaxScoreLevel(), 35.0f);

  data.loadDataWave(4, 4);  // no such file
  // A load that finds no file must also clear, or the level loaded just before would still be
  // played.
  EXPECT_EQ(data.getTotalWave(), 0);
  EXPECT_EQ(data.getMaxScoreLevel(), 0.0f);
  EXPECT_TRUE(data.getListAllTypeMonsterInLevel().empty());
}

TEST_F(Waves, QueriesOutsideTheScriptReadAsNothing) {
  auto& data = load(kTwoGroups);
  EXPECT_EQ(data.getTotalGroup(1), 0);
  EXPECT_EQ(data.getTotalGroup(-1), 0);
  EXPECT_EQ(data.getNumberMonsterInGroup(0, 2), 0);
  // An unknown group still answers with seven zeros, so a caller can index the rates by item
  // without checking the size.
  EXPECT_EQ(data.getRateItemInGroup(3, 0), std::vector<int>(7, 0));
}

constexpr char kBinaryJunkBytes[] = "h\n\x01\xff,\x80\n\0\0,,,,,,\n";
// The length is passed explicitly because the bytes contain zeros, at which a plain C string would
// end. The 1 taken off is the literal's own terminator.
const std::string kBinaryJunk(kBinaryJunkBytes, sizeof kBinaryJunkBytes - 1);

// Every damaged script loads without a crash; lines that cannot be groups are
// dropped and the file is named in the log.
TEST(WavesBroken, DamagedScripts) {
  struct Case {
    const char* what;
    std::string text;
    int waves;
    int groupsInFirst;
  };
  // Waves are counted by changes of the wave column, not by its value: 3, 3 makes one wave of two
  // groups, while 0, 1, 0 makes three waves of one group. Kinds run from 0 to 22, so 23 is the
  // first to be dropped. A line cut after the count is dropped too, but one with only two drop
  // rates is kept.
  const Case cases[] = {
      {"kind past the table", "h\n0,0,0,23,1,0,0,0,0,0,0,0,0\n0,1,0,0,1,0,0,0,0,0,0,0,0\n", 1, 1},
      {"negative kind", "h\n0,0,0,-1,1,0,0,0,0,0,0,0,0\n", 0, 0},
      {"too few columns", "h\n0,0,1.5,0,3\n", 0, 0},
      {"short drop list", "h\n0,0,0,0,1,0,50,0\n", 1, 1},
      {"wave numbers not from 0", "h\n3,0,0,0,1,0,0,0,0,0,0,0,0\n3,1,0,0,1,0,0,0,0,0,0,0,0\n", 1, 2},
      {"wave number jumps back",
       "h\n0,0,0,0,1,0,0,0,0,0,0,0,0\n1,0,0,0,1,0,0,0,0,0,0,0,0\n0,0,0,0,1,0,0,0,0,0,0,0,0\n", 3, 1},
      {"words for numbers", "h\nzero,one,soon,worker,many,later,a,b,c,d,e,f,g\n", 1, 1},
      {"binary junk", kBinaryJunk, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sandbox for each case keeps one case's log entry from satisfying the check of the
    // next.
    Sandbox sandbox;
    sandbox.writeRaw("Data/Waves/World0/Level0.csv", c.text);
    auto& data = sandbox.start();
    data.loadDataWave(0, 0);
    EXPECT_EQ(data.getTotalWave(), c.waves);
    EXPECT_EQ(data.getTotalGroup(0), c.groupsInFirst);
    for (int w = 0; w < data.getTotalWave(); ++w) {
      for (int g = 0; g < data.getTotalGroup(w); ++g) {
        EXPECT_GE(data.getRateItemInGroup(w, g).size(), 7u);
        EXPECT_GE(data.getIdMonster(w, g), 0);
        EXPECT_LT(data.getIdMonster(w, g), 23);
        EXPECT_GE(data.getNumberMonsterInGroup(w, g), 0);
      }
    }
    EXPECT_TRUE(sandbox.logMentions("Level0.csv")) << c.what;
  }
}

TEST(WavesBroken, AMissingScriptIsAnEmptyLevelAndCountsAsMissing) {
  Sandbox sandbox;
  auto& data = sandbox.start();
  // Starting the data must not count anything itself, so that the single missing asset found below
  // is the script's.
  ASSERT_EQ(engine::missingAssetCount(), 0);
  data.loadDataWave(0, 5);
  EXPECT_EQ(data.getTotalWave(), 0);
  EXPECT_EQ(data.getTotalGroup(0), 0);
  EXPECT_EQ(data.getMaxScoreLevel(), 0.0f);
  ASSERT_EQ(engine::missingAssetCount(), 1);
  EXPECT_NE(engine::missingAssets()[0].find("Level5.csv"), std::string::npos) << engine::missingAssets()[0];
}

TEST(WavesBroken, NegativeCountAddsNoNegativeScore) {
  Sandbox sandbox;
  sandbox.writeRaw("Data/Waves/World0/Level0.csv",
                   "h\n0,0,0,1,-5,0,0,0,0,0,0,0,0\n0,1,0,0,2,0,0,0,0,0,0,0,0\n");
  auto& data = sandbox.start();
  data.loadDataWave(0, 0);
  EXPECT_EQ(data.getNumberMonsterInGroup(0, 0), 0);
  // Two workers at 10 give 20; counting the first group as -5 x 20 would give -80.
  EXPECT_FLOAT_EQ(data.getMaxScoreLevel(), 20.0f);
}

}  // namespace
