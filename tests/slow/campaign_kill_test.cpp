// The campaign played by the bot from the command line and killed at random
// moments, again and again on one store: every start after a kill comes up
// and plays, no won level ever loses its stars or its unlock, the store
// stays sound and readable (cash included; purchases may lower the cash, so
// its exact figure is the store kill test's business), and a last clean run
// carries on from the saved progress.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "desktop_identity.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 50;
constexpr int kWorlds = 5, kCampaignLevels = 6;

struct Saved {
  std::array<int, kWorlds * kCampaignLevels> stars{};
  std::array<bool, kWorlds * kCampaignLevels> open{};
  int cash = 0;
  int starTotal() const {
    int total = 0;
    for (int s : stars) total += s;
    return total;
  }
};

std::string key(const char* what, int world, int level) {
  return std::string(what) + "_World" + std::to_string(world) + "_Level" + std::to_string(level);
}

// What the store holds, read as the game reads it.
Saved readStore(const std::string& dir) {
  Saved saved;
  auto& store = engine::KeyValueStore::instance();
  EXPECT_TRUE(store.open(dir, desktop::kStoreFileName));
  for (int w = 0; w < kWorlds; ++w)
    for (int l = 0; l < kCampaignLevels; ++l) {
      saved.stars[w * kCampaignLevels + l] = store.getInteger(key("Reward", w, l), 0);
      saved.open[w * kCampaignLevels + l] = store.getBool(key("UnLock", w, l), false);
    }
  saved.cash = DataUser::shareInstance()->getCurMoneyMc();
  DataUser::destroy();
  store.close();
  return saved;
}

pid_t startGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string exe = GD_GATEDEFENCE_EXE;
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST(CampaignKill, KilledAtRandomTheCampaignNeverLosesAWonLevel) {
  const fs::path dir = fs::temp_directory_path() / ("gd_campaign_kill_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> errors;
  engine::setLogSink([&](engine::LogLevel level, std::string_view, std::string_view message) {
    if (level >= engine::LogLevel::Error) errors.push_back(std::string(message));
  });
  engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);

  // A fixed seed: a failing round can be played again.
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> delayMs(150, 1500);
  Saved before = readStore(dir.string());
  const int startStars = before.starTotal();
  int killedWhilePlaying = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A player who never gives up: a level the bot cannot win yet keeps the
    // run playing until the kill, instead of ending it before the kill comes.
    const pid_t game = startGame({"--headless", "--autopilot", "--give-up", "100000", "--seed",
                                  std::to_string(round + 1), "--data-dir", dir.string()});
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    int status = 0;
    // Still playing when the kill comes; a run that ended first ended well.
    if (waitpid(game, &status, WNOHANG) == 0) {
      kill(game, SIGKILL);
      waitpid(game, &status, 0);
      ++killedWhilePlaying;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not start again";
    }
    errors.clear();
    const Saved after = readStore(dir.string());
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (int i = 0; i < kWorlds * kCampaignLevels; ++i) {
      EXPECT_GE(after.stars[i], before.stars[i])
          << "level " << i / kCampaignLevels + 1 << "-" << i % kCampaignLevels + 1;
      EXPECT_GE(after.open[i], before.open[i])
          << "level " << i / kCampaignLevels + 1 << "-" << i % kCampaignLevels + 1;
    }
    EXPECT_GE(after.cash, 0);
    before = after;
  }
  EXPECT_GT(killedWhilePlaying, kKills / 2);
  EXPECT_GT(before.starTotal(), startStars) << "no level was won between the kills";
  EXPECT_FALSE(fs::exists(dir / (std::string(desktop::kStoreFileName) + ".damaged")));

  // Played on without a kill: it starts from the saved progress.
  const fs::path report = dir / "report.json";
  // An hour of game time at most, so that a battle that cannot end ends the run.
  const pid_t game = startGame({"--headless", "--autopilot", "--battles", "1", "--frames", "216000", "--seed",
                                "99", "--data-dir", dir.string(), "--report", report.string()});
  ASSERT_GT(game, 0);
  int status = 0;
  waitpid(game, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(report);
  const nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(run.is_discarded());
  EXPECT_EQ(run.value("error_lines", -1), 0);
  EXPECT_EQ(run.value("missing_assets", -1), 0);
  ASSERT_EQ(run["battles"].size(), 1u);
  const auto& battle = run["battles"][0];
  const int played = battle["world"].get<int>() * kCampaignLevels + battle["level"].get<int>();
  EXPECT_TRUE(before.open[played] || played == 0) << "it played a level the store had not opened";
  std::printf("%d of %d runs killed while playing; %d stars saved; the clean run played %d-%d\n",
              killedWhilePlaying, kKills, before.starTotal(), played / kCampaignLevels + 1,
              played % kCampaignLevels + 1);
  DataWareHouse::destroy();
  engine::setLogSink({});
  fs::remove_all(dir);
}

}  // namespace
