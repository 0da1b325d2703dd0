// Pictures of the main menu and the loading screen checked where a lazy
// drawing shows: the moon has a face, the lamp's arm grows from a post that
// stands on the ground, and the window has an icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/file_lookup.h"
#include "engine/image.h"
#include "engine/plist.h"

namespace {

engine::Image loadPicture(const std::string& rootRelative) {
  std::string bytes;
  engine::Image image;
  EXPECT_TRUE(engine::FileLookup::readPath(std::string(GD_TEST_ASSET_ROOT) + "/" + rootRelative, bytes))
      << rootRelative;
  EXPECT_TRUE(engine::decodeImage(bytes, image)) << rootRelative;
  return image;
}

// The pixels of one frame of a sheet in the map's folder, as packed (never rotated there).
engine::Image sheetFrame(const std::string& sheet, const std::string& frame) {
  const std::string folder = "1024x768 Tiny/Background/";
  std::string xml;
  EXPECT_TRUE(
      engine::FileLookup::readPath(std::string(GD_TEST_ASSET_ROOT) + "/" + folder + sheet + ".plist", xml));
  const engine::Value atlas = engine::parsePlist(xml, sheet);
  const std::string rect = atlas["frames"][frame]["frame"].asString();
  int x = 0, y = 0, w = 0, h = 0;
  EXPECT_EQ(std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << frame;
  const engine::Image page = loadPicture(folder + sheet + ".png");
  engine::Image out;
  out.width = w, out.height = h;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const engine::Color4B c = page.pixelAt(x + col, y + row);
      out.pixels.insert(out.pixels.end(), {c.r, c.g, c.b, c.a});
    }
  return out;
}

int luminance(engine::Color4B c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

TEST(MenuArt, TheMoonIsShadedAndCrateredNotAFlatDisc) {
  // The menu's background, also the loading screen's; the moon sits at (820, 110), radius 44.
  engine::Image sky = loadPicture("1024x768 Tiny/UI/UI_MainMenu/backgrondmainmenu.jpg");
  ASSERT_EQ(sky.width, 1024);
  int darkest = 255, brightest = 0;
  for (int y = -30; y <= 30; y += 3)
    for (int x = -30; x <= 30; x += 3) {
      if (x * x + y * y > 30 * 30) continue;
      const int l = luminance(sky.pixelAt(820 + x, 110 + y));
      darkest = std::min(darkest, l), brightest = std::max(brightest, l);
    }
  EXPECT_GT(brightest - darkest, 40) << "darkest " << darkest << ", brightest " << brightest;
}

TEST(MenuArt, TheLampArmGrowsFromAPostStandingOnTheGround) {
  // The lamp picture hangs in the window's top left corner; its foot is the horizon.
  engine::Image lamp = loadPicture("1024x768 Tiny/UI/UI_MainMenu/light.png");
  ASSERT_EQ(lamp.height, 300);
  int postColumn = -1;
  for (int x = 0; x < 60 && postColumn < 0; ++x) {
    bool solid = true;
    for (int y = 14; y < lamp.height - 2 && solid; ++y) solid = lamp.pixelAt(x, y).a == 255;
    if (solid) postColumn = x;
  }
  EXPECT_GE(postColumn, 4) << "no post from the arm down to the foot of the picture";
  // Nothing is nailed to the window's edge any more.
  EXPECT_EQ(lamp.pixelAt(0, 40).a, 0);
}

TEST(MenuArt, TheWindowIconIsARoundedSquareOfItsOwn) {
  engine::Image icon = loadPicture("1024x768 Tiny/res/window_icon.png");
  EXPECT_EQ(icon.width, 128);
  EXPECT_EQ(icon.height, 128);
  EXPECT_EQ(icon.pixelAt(0, 0).a, 0);  // rounded corners
  EXPECT_EQ(icon.pixelAt(64, 64).a, 255);
  EXPECT_EQ(icon.pixelAt(64, 10).a, 255);
}

}  // namespace

TEST(MenuArt, ALevelBoardsNumberShowsTheLevelAloneSoEveryWorldShowsTheSamePicture) {
  // The battle's plate says level then world; the map's boards say only the
  // level, which its banner cannot contradict.
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    const std::string suffix = "_0" + std::to_string(level) + ".png";
    const engine::Image first = sheetFrame("mapBatchNode_1", "level board 01" + suffix);
    ASSERT_FALSE(first.empty());
    for (int world = 2; world <= 5; ++world) {
      const engine::Image other = sheetFrame("mapBatchNode_" + std::to_string(world),
                                             "level board 0" + std::to_string(world) + suffix);
      EXPECT_EQ(other.width, first.width) << world;
      EXPECT_TRUE(other.pixels == first.pixels) << "world " << world << " draws another text";
    }
    if (level > 1) {
      EXPECT_FALSE(sheetFrame("mapBatchNode_1", "level board 01_01.png").pixels == first.pixels);
    }
  }
}
