// The executable played by its bot, as a player or a reviewer runs it: the
// first level from a fresh store, the menus to the fifth level, every boss
// level, and a seed that makes a run repeat.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/key_value_store.h"

namespace {

namespace fs = std::filesystem;

// The defaults describe a run that never got going: status stays -1 when the pipe cannot be
// opened, and report stays a null value when the run leaves no report file behind.
struct GameRun {
  int status = -1;
  std::string output;
  nlohmann::json report;
};

// Runs the game through the shell and returns once it has ended. The paths built here are wrapped
// in single quotes, while args goes in raw, so a caller that passes a path of its own must quote
// it itself.
GameRun play(const std::string& args, const fs::path& dir) {
  fs::create_directories(dir);
  const fs::path report = dir / "report.json";
  std::string command = std::string("'") + GD_GATEDEFENCE_EXE + "' --headless --data-dir '" + dir.string() +
                        "' --report '" + report.string() + "' " + args + " 2>&1";
  GameRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // The output is drained to its end before pclose, so a talkative run cannot block on a full
    // pipe while this side waits for its exit.
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // pclose gives a wait status, not an exit code, so the code has to be unpacked; anything but a
    // normal exit becomes -1 and fails a comparison with 0.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::ifstream in(report);
  // With exceptions switched off, a half-written report gives a discarded value here instead of
  // throwing.
  if (in) run.report = nlohmann::json::parse(in, nullptr, false);
  return run;
}

// A folder of this process's own: runs side by side (two build trees, two
// developers on one machine) must never share a store.
fs::path freshDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  return dir;
}

// A file that cannot be opened gives an empty string, which callers must rule out before they
// compare two results.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void expectClean(const GameRun& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  // The fallback of -1 makes a report without the key fail as well, instead of passing for a count
  // of zero.
  EXPECT_EQ(run.report.value("missing_assets", -1), 0) << run.output;
  EXPECT_EQ(run.report.value("error_lines", -1), 0) << run.output;
}

TEST(AutopilotRun, TheBotWinsTheFirstLevelFromAFreshStoreAndOpensTheSecond) {
  const fs::path dir = freshDir("gatedefence-bot-first-level");
  GameRun run = play("--level 1-1 --autopilot --seed 11", dir);
  expectClean(run);
  ASSERT_EQ(run.report["battles"].size(), 1u) << run.report.dump();
  const auto& battle = run.report["battles"][0];
  EXPECT_EQ(battle["world"], 0);
  EXPECT_EQ(battle["level"], 0);
  EXPECT_EQ(battle["result"], "won");
  EXPECT_GE(battle["stars"].get<int>(), 1);
  EXPECT_GT(battle["kills"].get<int>(), 0);
  EXPECT_EQ(run.report["screens"], nlohmann::json::array({"LoadingScreen", "MainGameScreen"}));

  auto& store = engine::KeyValueStore::instance();
  // play() has returned, so the game has exited and its writes can be read from the same
  // directory.
  ASSERT_TRUE(store.open(dir.string(), "progress.sqlite"));
  // The command line counts from one and the keys from zero: level 1-1 is World0_Level0, and the
  // second level is World0_Level1.
  EXPECT_TRUE(store.getBool("UnLock_World0_Level1", false));
  EXPECT_GE(store.getInteger("Reward_World0_Level0", 0), 1);
  store.close();
}

TEST(AutopilotRun, TheBotPlaysThroughTheMenusToTheFifthLevel) {
  const fs::path dir = freshDir("gatedefence-bot-menus");
  GameRun run = play("--autopilot --battles 5 --seed 5", dir);
  expectClean(run);
  const auto& battles = run.report["battles"];
  ASSERT_EQ(battles.size(), 5u) << run.report.dump();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(battles[i]["level"], i);
    EXPECT_EQ(battles[i]["attempt"], 1);
    EXPECT_EQ(battles[i]["result"], "won");
    EXPECT_GE(battles[i]["cash_after"].get<int>(), 0);
  }
  const auto& screens = run.report["screens"];
  const nlohmann::json start = {"SplashScreen",      "MainMenuScreen",  "LoadingScreen",
                                "SelectLevelScreen", "StoryLineScreen", "LoadingScreen",
                                "UpgradeScreen",     "LoadingScreen",   "MainGameScreen"};
  // Just the first nine screens are pinned; the size check keeps the loop inside the array.
  ASSERT_GE(screens.size(), start.size());
  for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(screens[i], start[i]) << i;
  int stories = 0;
  for (const auto& screen : screens) stories += screen == "StoryLineScreen";
  EXPECT_EQ(stories, 1);
}

// The first level is a lesson any player who tries can win; one who never
// aims or never fights loses it.
TEST(AutopilotRun, EachKindOfPlayerWinsOrLosesTheFirstLevel) {
  struct Case {
    const char* player;
    const char* result;
  } cases[] = {{"bot", "won"},  {"slow", "won"},    {"inaccurate", "won"},
               {"weak", "won"}, {"tapper", "lost"}, {"idle", "lost"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    const fs::path dir = freshDir("gatedefence-player-kind");
    GameRun run = play(std::string("--level 1-1 --seed 4 --player ") + c.player, dir);
    expectClean(run);
    ASSERT_EQ(run.report["battles"].size(), 1u) << run.report.dump();
    EXPECT_EQ(run.report["battles"][0]["result"], c.result);
  }
}

// A player that gives up on a level goes on to the next one in the same run,
// which the store then shows open, until there is no level left before the
// run's end: the last level, or the one --until names.
TEST(AutopilotRun, AGivenUpLevelIsLeftForTheNextOneInTheSameRun) {
  struct Case {
    const char* args;
    std::vector<std::pair<int, int>> stages;  // 0-based world and level, each battle in order
    const char* openedKey;                    // a stage the run opened without winning it, or null
  } cases[] = {
      {"--give-up 1 --move-on --until 1-3", {{0, 0}, {0, 1}, {0, 2}}, "UnLock_World0_Level2"},
      // Two straight losses are one give-up; across the end of a world.
      {"--give-up 2 --move-on --level 1-6 --battles 9 --until 2-1",
       {{0, 5}, {0, 5}, {1, 0}, {1, 0}},
       "UnLock_World1_Level0"},
      // No level after the last one: the give-up ends the run.
      {"--give-up 1 --move-on --level 5-6 --battles 3", {{4, 5}}, nullptr},
      // Without --move-on a give-up ends the run where it is.
      {"--give-up 2 --until 1-3", {{0, 0}, {0, 0}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const fs::path dir = freshDir("gatedefence-move-on");
    // A frame cap: a run that failed to move on would retry for ever.
    GameRun run = play(std::string("--player idle --seed 6 --frames 100000 ") + c.args, dir);
    expectClean(run);
    const auto& battles = run.report["battles"];
    ASSERT_EQ(battles.size(), c.stages.size()) << run.report.dump();
    for (std::size_t i = 0; i < battles.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(battles[i]["world"], c.stages[i].first);
      EXPECT_EQ(battles[i]["level"], c.stages[i].second);
      EXPECT_EQ(battles[i]["attempt"], i > 0 && c.stages[i] == c.stages[i - 1] ? 2 : 1);
      EXPECT_EQ(battles[i]["result"], "lost");
    }
    auto& store = engine::KeyValueStore::instance();
    ASSERT_TRUE(store.open(dir.string(), "progress.sqlite"));
    if (c.openedKey) {
      EXPECT_TRUE(store.getBool(c.openedKey, false)) << c.openedKey;
    }
    // Nothing past the run's last stage was opened.
    const auto [world, level] = c.stages.back();
    const int after = world * 6 + level + 1;
    if (after < 30) {
      EXPECT_FALSE(store.getBool(
          "UnLock_World" + std::to_string(after / 6) + "_Level" + std::to_string(after % 6), false));
    }
    store.close();
  }
}

// Every world's boss level, tried on its own with everything unlocked: the
// bot beats each boss, the last one ending on the closing screen, and a
// player who never fights never wins one.
TEST(AutopilotRun, TheBotBeatsEveryBossWithEverythingAndTheIdlePlayerNone) {
#ifdef GD_SANITIZE
  const int seeds = 1;  // the sanitizers' share: every boss once
#else
  const int seeds = 5;
#endif
  for (int world = 1; world <= 5; ++world)
    for (int seed = 1; seed <= seeds; ++seed) {
      const std::string level = std::to_string(world) + "-6";
      SCOPED_TRACE(level + " seed " + std::to_string(seed));
      GameRun run = play("--unlock-all --autopilot --level " + level + " --seed " + std::to_string(seed),
                         freshDir("gatedefence-boss-level"));
      expectClean(run);
      ASSERT_EQ(run.report["battles"].size(), 1u) << run.report.dump();
      EXPECT_EQ(run.report["battles"][0]["result"], "won");
      EXPECT_EQ(run.report["screen"], world == 5 ? "NextVersionScreen" : "MainGameScreen");
      if (seed > 1) continue;
      GameRun idle = play("--unlock-all --player idle --level " + level + " --seed 1",
                          freshDir("gatedefence-boss-level-idle"));
      expectClean(idle);
      ASSERT_EQ(idle.report["battles"].size(), 1u) << idle.report.dump();
      EXPECT_EQ(idle.report["battles"][0]["result"], "lost");
    }
}

TEST(AutopilotRun, TheSameSeedAndScriptGiveTheSamePictures) {
  const fs::path dir = freshDir("gatedefence-seeded");
  fs::create_directories(dir);
  // Into a battle, a few touches, then a picture of the field.
  std::ofstream(dir / "script.txt")
      << "at 1300 tap 700 300\nat 1340 swipe 500 200 800 200 6\nat 1500 screenshot field.png\nat 1501 end\n";
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    // Each run gets its own store, so the second cannot start from progress the first has saved.
    const fs::path runDir = dir / ("run" + std::to_string(i));
    GameRun run = play("--level 1-3 --seed 42 --script '" + (dir / "script.txt").string() +
                           "' --screenshot-dir '" + runDir.string() + "'",
                       runDir);
    EXPECT_EQ(run.status, 0) << run.output;
    pictures[i] = bytesOf(runDir / "field.png");
    // Two unreadable pictures would compare equal, so an empty one ends the test here.
    ASSERT_FALSE(pictures[i].empty());
  }
  // Comparing inside EXPECT_TRUE keeps the raw image bytes out of the failure message.
  EXPECT_TRUE(pictures[0] == pictures[1]) << "two runs with one seed drew different frames";
}

}  // namespace

namespace {

TEST(ScriptRun, TheReportListsEveryScreenEnteredAndCountsTheKillsAsTheBotsDoes) {
  const fs::path dir = freshDir("gatedefence-script-report");
  fs::create_directories(dir);
  {
    // From the menu into the level map; then, in a level of its own run,
    // the knife drawn up and down across the lanes until workers fall.
    std::ofstream menu(dir / "menu.txt");
    menu << "at 150 tap 730 161\nat 400 end\n";
    std::ofstream slash(dir / "slash.txt");
    slash << "at 420 key digit1\n";
    for (int frame = 430; frame < 3400; frame += 24) {
      slash << "at " << frame << " swipe " << (frame / 24 % 2 ? "600 120 600 620" : "560 620 560 120")
            << " 8\n";
      // The new-monster board's OK, where a player closes it.
      if (frame % 120 < 24) slash << "at " << frame + 12 << " tap 717 186\n";
    }
    slash << "at 3400 end\n";
  }
  GameRun menu = play("--script '" + (dir / "menu.txt").string() + "'", dir / "menu");
  expectClean(menu);
  EXPECT_EQ(menu.report["screens"],
            nlohmann::json::array({"SplashScreen", "MainMenuScreen", "LoadingScreen", "SelectLevelScreen"}))
      << menu.report.dump();

  GameRun slash = play("--level 1-2 --seed 5 --script '" + (dir / "slash.txt").string() + "'", dir / "slash");
  expectClean(slash);
  ASSERT_EQ(slash.report["battles"].size(), 1u) << slash.report.dump();
  EXPECT_GT(slash.report["battles"][0]["kills"].get<int>(), 0) << slash.report.dump();
  EXPECT_EQ(slash.report["screens"], nlohmann::json::array({"LoadingScreen", "MainGameScreen"}));
}

}  // namespace
