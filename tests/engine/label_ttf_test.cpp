/*
 * Checks labels that render text with TrueType fonts into a texture. Font names are resolved to
 * files first, then size, wrapping and alignment are judged from the finished texture, and the
 * tint from a whole rendered frame. The expected file names assume that the Liberation and DejaVu
 * fonts are installed on the machine.
 */
#include "engine/label_ttf.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/texture.h"
#include "render_fixture.h"
#include "ttf_fonts.h"

namespace {

using namespace engine;
using render_test::RenderTest;

class LabelTTFTest : public RenderTest {};

// Leftmost and rightmost columns with any ink.
std::pair<int, int> inkColumns(const Image& image) {
  // The starting values are inverted, so an image without ink yields {width, -1}. Alpha of 128 or
  // less is passed over, which keeps faint smoothed edges from widening the result.
  int lo = image.width, hi = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixelAt(x, y).a > 128) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

TEST_F(LabelTTFTest, FontNamesMapToInstalledFontsAndTtfFilesGoThroughTheLookup) {
  // Placed in the test's asset root so that "own.ttf" can be found as a file, not as a family
  // name.
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", root_ / "own.ttf");
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"Arial", "LiberationSans-Regular.ttf"},
      {"Arial Bold", "LiberationSans-Bold.ttf"},
      {"Helvetica", "LiberationSans-Regular.ttf"},
      {"Times New Roman", "LiberationSerif-Regular.ttf"},
      {"Courier New", "LiberationMono-Regular.ttf"},
      {"Marker Felt", "DejaVuSans.ttf"},
      {"own.ttf", "own.ttf"},
      {"lost.ttf", "DejaVuSans.ttf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::path(resolveFontFile(c.name)).filename(), c.file) << c.name;
  // Both "Marker Felt" and "lost.ttf" end up as DejaVu Sans, but only the missing file is
  // reported; an unknown family name is replaced silently.
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"font: lost.ttf"});
}

TEST_F(LabelTTFTest, SizesToItsTextOrToItsDimensionsAndWraps) {
  LabelTTF* one = LabelTTF::create("Wave", "Arial", 24);
  LabelTTF* longer = LabelTTF::create("Wave Wave", "Arial", 24);
  ASSERT_NE(one->getTexture(), nullptr);
  EXPECT_EQ(one->getContentSize().width, float(one->getTexture()->width()));
  EXPECT_GT(longer->getContentSize().width, one->getContentSize().width * 1.5f);
  const float lineHeight = one->getContentSize().height;
  EXPECT_GT(lineHeight, 20);

  // Room for two and a half words fits two with their space, so four words need two lines. A
  // height of 0 lets the label grow to fit its text.
  LabelTTF* wrapped =
      LabelTTF::create("Wave Wave Wave Wave", "Arial", 24, {one->getContentSize().width * 2.5f, 0});
  EXPECT_FLOAT_EQ(wrapped->getContentSize().height, lineHeight * 2);
  LabelTTF* boxed = LabelTTF::create("Wave\nWave", "Arial", 24, {300, 200});
  EXPECT_EQ(boxed->getContentSize(), Size(300, 200));
  EXPECT_EQ(LabelTTF::create("", "Arial", 24)->getTexture(), nullptr);
}

TEST_F(LabelTTFTest, AlignsLinesInsideItsWidth) {
  auto ink = [](TextHAlignment alignment) {
    LabelTTF* label = LabelTTF::create("Go", "Arial", 20, {200, 0}, alignment);
    return inkColumns(label->getTexture()->image());
  };
  auto left = ink(TextHAlignment::Left), centre = ink(TextHAlignment::Center),
       right = ink(TextHAlignment::Right);
  // The limits leave a few columns of slack because glyphs carry some blank space at their sides,
  // so ink rarely starts exactly at the edge.
  EXPECT_LT(left.first, 5);
  EXPECT_GT(right.second, 190);
  EXPECT_NEAR((centre.first + centre.second) / 2.0, 100, 4);
}

TEST_F(LabelTTFTest, RendersAgainOnlyWhenWhatItShowsChanges) {
  LabelTTF* label = LabelTTF::create("100", "Arial", 20);
  // Later counts are compared with this one, so the test does not depend on how many renders
  // creation itself takes.
  int renders = label->getRenderCount();
  label->setString("100");
  label->setColor({255, 0, 0});
  label->setOpacity(100);
  EXPECT_EQ(label->getRenderCount(), renders);
  label->setString("200");
  label->setFontSize(30);
  EXPECT_EQ(label->getRenderCount(), renders + 2);
}

TEST_F(LabelTTFTest, DrawsTintedText) {
  Scene* scene = startScene();
  LabelTTF* label = LabelTTF::create("MMMM", "Arial", 60);
  label->setColor({255, 0, 0});
  label->setPosition(512, 384);
  scene->addChild(label);
  Image image = frame();
  int red = 0, other = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Color4B p = image.pixelAt(x, y);
      // Smoothed edges of red text on black are dark red and fall in neither count. Any green or
      // blue above 30 would mean that the tint missed part of the text.
      if (p.r > 200 && p.g < 30)
        ++red;
      else if (p.g > 30 || p.b > 30)
        ++other;
    }
  EXPECT_GT(red, 1000);
  EXPECT_EQ(other, 0);
}

}  // namespace
