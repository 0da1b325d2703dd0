// --debug-draw on the command line reaches the battle: the same seeded run
// with and without it differs on the lanes' lines and nowhere away from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/image.h"

namespace {

namespace fs = std::filesystem;

// The last frame of a seeded run of level 1-2, as a picture (empty on failure).
engine::Image battleFrame(const std::string& extra, const char* name) {
  // This process's own folder: runs side by side must never share a store.
  const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path shot = dir / "last.png";
  const std::string command = std::string("'") + GD_GATEDEFENCE_EXE +
                              "' --headless --level 1-2 --seed 5 --frames 900 --data-dir '" + dir.string() +
                              "' --screenshot '" + shot.string() + "' " + extra + " >/dev/null 2>&1";
  engine::Image image;
  if (std::system(command.c_str()) != 0) return image;
  std::ifstream in(shot, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::decodeImage(bytes, image);
  return image;
}

TEST(DebugDrawOption, DrawsTheOverlayOverTheBattleOnlyWhenAsked) {
  const engine::Image plain = battleFrame("", "gatedefence-e2e-plain");
  const engine::Image overlaid = battleFrame("--debug-draw", "gatedefence-e2e-debug-draw");
  ASSERT_EQ(plain.width, 1024);
  ASSERT_EQ(overlaid.width, 1024);
  // Lane 0's band is centred 17 % up the screen; the moon is far from all of it.
  const int laneRow = 768 - int(0.17f * 768);
  int differing = 0;
  for (int x = 400; x < 1000; x += 50)
    differing += !(plain.pixelAt(x, laneRow) == overlaid.pixelAt(x, laneRow));
  EXPECT_EQ(differing, 12);
  EXPECT_EQ(plain.pixelAt(820, 110), overlaid.pixelAt(820, 110));
}

}  // namespace
