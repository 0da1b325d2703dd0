// Without a display the game says so in one line and exits, instead of
// running where nobody can see it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(WindowFallback, NoDisplayIsOneClearLineAndExitStatusOne) {
  const testsupport::TempDir dataDir("gd-e2e-nodisplay");
  const char* environments[] = {
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711",  // named but not there
      "env SDL_VIDEODRIVER=no-such-driver",
  };
  // Each string is a shell prefix, since popen hands the whole command to a shell; the single
  // quotes keep paths with spaces in one piece.
  for (const char* environment : environments) {
    // Joining stderr to the pipe lets the newline count below cover both output streams.
    std::string command =
        std::string(environment) + " '" + GD_GATEDEFENCE_EXE + "' --data-dir '" + dataDir.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, so WEXITSTATUS means something only after
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << environment;
    EXPECT_EQ(WEXITSTATUS(status), 1) << environment;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << environment << "\n" << output;
    // rfind from position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(output.rfind("gatedefence: no display available (SDL: ", 0), 0u) << output;
    EXPECT_NE(output.find("run with --headless"), std::string::npos) << output;
  }
}

}  // namespace
