// A small run of the balance tool (two seeds, the first two worlds, every
// kind of player) and the ranges the game's difficulty must keep: the bot
// wins every level within three attempts, doing nothing or tapping at random
// always loses, every battle ends, the weak player wins the first lessons
// and is beaten in the second world, stars are earned on most of the bot's
// wins, the bot's gate suffers more in the second world than in the first,
// and the slow player meets no wall followed by a valley.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kSeeds = 2;
constexpr int kLevels = 12;  // 1-1 to 2-6

#ifdef GD_SANITIZE
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

class BalanceRanges : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (kSanitized) return;
    // Under ctest, one run made by the suite's fixture (with these seeds and
    // levels) serves every test; run alone, the suite makes its own.
    if (const char* made = std::getenv("GD_BALANCE_FIGURES")) {
      std::ifstream in(made);
      figures_ = nlohmann::json::parse(in, nullptr, false);
      return;
    }
    const fs::path work = fs::temp_directory_path() / ("gd_balance_" + std::to_string(getpid()));
    fs::remove_all(work);
    const fs::path json = work.string() + ".json";
    const std::string command = std::string("'") + GD_BALANCE_EXE + "' --game '" + GD_GATEDEFENCE_EXE +
                                "' --seeds " + std::to_string(kSeeds) + " --jobs 2 --until 2-6 --work '" +
                                work.string() + "' --json '" + json.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(json);
    figures_ = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(work);
    fs::remove(json);
  }
  void SetUp() override {
    // The game's rules are the same in either build; the sanitizers get
    // their share from the soak, which plays every screen.
    if (kSanitized) GTEST_SKIP() << "the balance run is the release build's";
    ASSERT_TRUE(figures_.is_object());
  }
  static const nlohmann::json& row(const char* kind, int level) { return figures_[kind][level]; }
  static inline nlohmann::json figures_;
};

TEST_F(BalanceRanges, TheBotWinsEveryLevelWithinThreeAttempts) {
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(row("bot", level)["level"].get<std::string>());
    EXPECT_EQ(row("bot", level)["reached"], kSeeds);
    // It gives up after three straight losses: a level won at all was won within three.
    EXPECT_EQ(row("bot", level)["won_seeds"], kSeeds);
  }
}

TEST_F(BalanceRanges, DoingNothingOrTappingAtRandomLosesEveryLevel) {
  for (const char* kind : {"idle", "tapper"})
    for (int level = 0; level < kLevels; ++level) {
      SCOPED_TRACE(std::string(kind) + " " + row(kind, level)["level"].get<std::string>());
      EXPECT_EQ(row(kind, level)["reached"], kSeeds);
      EXPECT_EQ(row(kind, level)["wins"], 0);
    }
}

// A level no player can lose or win would hold a doing-nothing player for
// ever: every battle of every kind ends on a board, the idle one's by the
// gate falling.
TEST_F(BalanceRanges, EveryBattleOfEveryKindEnds) {
  for (const auto& [kind, rows] : figures_.items())
    for (const auto& level : rows) {
      SCOPED_TRACE(kind + " " + level["level"].get<std::string>());
      EXPECT_EQ(level["unended"], 0);
    }
}

TEST_F(BalanceRanges, TheWeakPlayerWinsTheFirstLessonsAndIsBeatenInTheSecondWorld) {
  for (int level = 0; level < 3; ++level) EXPECT_EQ(row("weak", level)["won_seeds"], kSeeds) << level;
  int lostInWorldTwo = 0;
  for (int level = 6; level < kLevels; ++level) lostInWorldTwo += row("weak", level)["losses"].get<int>();
  EXPECT_GT(lostInWorldTwo, 0);
}

TEST_F(BalanceRanges, MostOfTheBotsWinsEarnThreeStars) {
  int wins = 0, threeStars = 0;
  for (int level = 0; level < kLevels; ++level) {
    wins += row("bot", level)["wins"].get<int>();
    threeStars += row("bot", level)["three_stars"].get<int>();
  }
  EXPECT_GT(2 * threeStars, wins) << threeStars << " of " << wins;
}

TEST_F(BalanceRanges, TheBotsGateLosesMoreInTheSecondWorldThanInTheFirst) {
  // The share of the gate's blood lost, over the bot's won battles, per world.
  auto lost = [](int first) {
    double sum = 0;
    for (int level = first; level < first + 6; ++level)
      sum += 1 - row("bot", level)["gate_left"].get<double>();
    return sum / 6;
  };
  EXPECT_GT(lost(6), lost(0)) << "world 1 lost " << lost(0) << ", world 2 " << lost(6);
}

TEST_F(BalanceRanges, TheSlowPlayerMeetsNoWallBeforeAValley) {
  for (int level = 0; level + 1 < kLevels; ++level) {
    const int here = row("slow", level)["losses"].get<int>(),
              next = row("slow", level + 1)["losses"].get<int>();
    EXPECT_LE(here, next + kSeeds) << row("slow", level)["level"].get<std::string>() << " lost " << here
                                   << " times, the level after it " << next;
  }
}

}  // namespace
