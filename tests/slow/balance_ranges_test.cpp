// A small run of the balance tool (two seeds, the first two worlds, every
// kind of player) and the ranges the game's difficulty must keep: the bot
// wins every level within three attempts, doing nothing or tapping at random
// always loses, the weak player wins the first lessons and is beaten in the
// second world, stars are earned on most of the bot's wins, and the slow
// player meets no wall followed by a valley.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
    // CTest runs each test in a process of its own; the run is made once,
    // under a lock, and the others read what it left beside this program.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path shared = self.parent_path() / "balance_ranges.json";
    const int lock = ::open((shared.string() + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0) << shared;
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const std::string key = runKey(self);
    figures_ = readShared(shared, key);
    if (!figures_.is_object()) {
      runBalance();
      if (figures_.is_object()) {
        const fs::path part = shared.string() + ".part";
        std::ofstream(part) << key << '\n' << figures_.dump() << '\n';
        fs::rename(part, shared);
      }
    }
    ::close(lock);
  }
  // Shared within one CTest run (the parent of every test process) and only
  // while the programs and the asset root measured stay as they were.
  static std::string runKey(const fs::path& self) {
    std::error_code ec;
    auto stamp = [&](const fs::path& p) {
      return std::to_string(fs::last_write_time(p, ec).time_since_epoch().count());
    };
    std::string key = std::to_string(getppid()) + " " + stamp(self) + " " + stamp(GD_BALANCE_EXE) + " " +
                      stamp(GD_GATEDEFENCE_EXE);
    auto newest = fs::file_time_type::min();
    for (const auto& entry : fs::recursive_directory_iterator(GD_TEST_ASSET_ROOT, ec))
      newest = std::max(newest, entry.last_write_time(ec));
    return key + " " + std::to_string(newest.time_since_epoch().count());
  }
  static nlohmann::json readShared(const fs::path& shared, const std::string& key) {
    std::ifstream in(shared);
    std::string firstLine;
    if (!std::getline(in, firstLine) || firstLine != key) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
  }
  static void runBalance() {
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

TEST_F(BalanceRanges, TheSlowPlayerMeetsNoWallBeforeAValley) {
  for (int level = 0; level + 1 < kLevels; ++level) {
    const int here = row("slow", level)["losses"].get<int>(),
              next = row("slow", level + 1)["losses"].get<int>();
    EXPECT_LE(here, next + kSeeds) << row("slow", level)["level"].get<std::string>() << " lost " << here
                                   << " times, the level after it " << next;
  }
}

}  // namespace
