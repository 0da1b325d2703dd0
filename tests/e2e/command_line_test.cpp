#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

struct GameRun {
  int status;
  std::string output;
};

// Runs the game executable with `args`, collecting stdout and stderr.
GameRun runGame(const std::string& args) {
  std::string command = std::string("'") + GD_GATEDEFENCE_EXE + "' " + args + " 2>&1";
  GameRun run{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace

TEST(CommandLine, HeadlessRunsTheRequestedFramesAndKeepsTheStoreWhereAsked) {
  const testsupport::TempDir dir("gd-e2e-frames");
  GameRun run = runGame("--headless --frames 30 --data-dir '" + (dir / "store").string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "store/progress.sqlite"));
  EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
}

TEST(CommandLine, ScriptAndPeriodicScreenshotsWriteTheirPictures) {
  const testsupport::TempDir dir("gd-e2e-script");
  {
    std::ofstream script(dir / "play.txt");
    script << "# a look at the splash, then stop\n"
           << "at 30 tap 512 384\n"
           << "at 45 screenshot splash.png\n"
           << "at 60 end\n";
  }
  GameRun run = runGame("--headless --data-dir '" + (dir / "store").string() + "' --script '" +
                        (dir / "play.txt").string() + "' --screenshot-dir '" + dir.string() +
                        "' --screenshot-every 20 '" + dir.string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char* picture : {"splash.png", "frame-000020.png", "frame-000040.png", "frame-000060.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / picture)) << picture << "\n" << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "frame-000080.png"));
}

TEST(CommandLine, BadArgumentsAreRefusedWithUsage) {
  for (const char* args : {"--frames", "--frames ten", "--frames -3", "--no-such-option", "--data-dir",
                           "--screenshot-every 0 /tmp", "--screenshot-every 5", "--frames 5"}) {
    GameRun run = runGame(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.output.find("usage:"), std::string::npos) << args;
  }
  EXPECT_EQ(runGame("--version").status, 0);
}
