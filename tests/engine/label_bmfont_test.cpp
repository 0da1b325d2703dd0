/*
 * Checks the parsing of bitmap font descriptions and the layout of labels that use them. The
 * parser tests feed text straight in; the label tests write a tiny font with round metrics into
 * the test's asset folder, so that each position can be worked out by hand. Most labels are drawn
 * into a recorder that keeps the quads, whose world rectangles are then compared, while the last
 * test renders a real frame and reads its pixels. Loaded fonts stay in a shared cache, which has
 * to be emptied between tests.
 */
#include "engine/label_bmfont.h"

#include <gtest/gtest.h>

#include "engine/bitmap_font.h"
#include "recording_renderer.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using render_test::RenderTest;

// A: 8x10 glyph drawn 1 right and 2 down from the pen, advancing 10.
// B: 6x10, advancing 8; the pair AB tightens by 2 ("AB" is 16 wide).
// Space advances 5.
constexpr const char* kFont =
    "info face=\"Test Sans\" size=12 bold=0\n"
    "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
    "page id=0 file=\"font.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n"
    "char id=66 x=8 y=0 width=6 height=10 xoffset=0 yoffset=2 xadvance=8 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class LabelBMFontTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A font cached under the same name by an earlier test would be used in place of the files
    // written below.
    BitmapFont::purgeCache();
    writePicture("font.png", render_test::solidImage(16, 16, render_test::kRed));
    writeText("test.fnt", kFont);
  }
  void TearDown() override {
    BitmapFont::purgeCache();
    RenderTest::TearDown();
  }
  // World rectangles of the glyphs of a label placed with its origin at 0,0.
  std::vector<Rect> glyphRects(LabelBMFont* label) {
    // With the anchor and position at zero, the label's own coordinates equal world coordinates,
    // with y pointing up from the bottom edge of the text.
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    // The quads stay in the recorder after the frame ends, so a test can call this just to draw
    // and then inspect other quad fields, such as the colour.
    recorder.beginFrame({});
    label->visit(recorder, AffineTransform::identity(), true);
    recorder.endFrame();
    std::vector<Rect> rects;
    for (auto& q : recorder.quads) rects.push_back(q.world);
    return rects;
  }
  RecordingRenderer recorder;
};

TEST(BitmapFontParse, ReadsGlyphsKerningAndPagesAndRejectsFilesWithoutGlyphs) {
  BitmapFontData font;
  ASSERT_TRUE(parseBitmapFont(kFont, "test.fnt", font));
  EXPECT_EQ(font.lineHeight, 12);
  ASSERT_EQ(font.pages.size(), 1u);
  EXPECT_EQ(font.pages[0], "font.png");
  const BitmapGlyph* b = font.glyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rect, Rect(8, 0, 6, 10));
  EXPECT_EQ(b->xAdvance, 8);
  EXPECT_EQ(font.kerning('A', 'B'), -2);
  // Kerning depends on the order of the pair; a pair the font does not list counts as 0.
  EXPECT_EQ(font.kerning('B', 'A'), 0);

  resetDiagnostics();
  // The last text has a line height but only impossible characters: a negative id, and 1114112,
  // which is one past the highest Unicode code point, 0x10FFFF. With no glyph left, the parse
  // fails.
  for (const char* bad : {"", "common lineHeight=12\n", "char id=65 width=3\n",
                          "common lineHeight=12\nchar id=-4 width=3\nchar id=1114112\n"}) {
    BitmapFontData out;
    EXPECT_FALSE(parseBitmapFont(bad, "bad.fnt", out)) << bad;
    EXPECT_TRUE(out.glyphs.empty());
  }
}

TEST(BitmapFontParse, BadValuesFallBackPerGlyph) {
  BitmapFontData font;
  ASSERT_TRUE(
      parseBitmapFont("common lineHeight=zz\n"
                      "char id=65 x=1e30 width=4 height=-3\n"
                      "char id=66 x=2 width=4 height=5 xadvance=5x page=99\n"
                      "char id=67 x=2 width=4 height=5 xadvance=6\n",
                      "odd.fnt", font));
  // An unreadable line height becomes 0 without failing the parse, because one good glyph is
  // enough. "C" is that glyph: it is kept although it names no page and the text declares none.
  EXPECT_EQ(font.lineHeight, 0);
  EXPECT_EQ(font.glyph('A'), nullptr);  // negative height
  EXPECT_EQ(font.glyph('B'), nullptr);  // page out of range
  ASSERT_NE(font.glyph('C'), nullptr);
  EXPECT_EQ(font.glyph('C')->xAdvance, 6);
}

TEST_F(LabelBMFontTest, PlacesGlyphsWithOffsetsAndKerning) {
  auto* label = LabelBMFont::create("AB", "test.fnt");
  // "A" advances 10, the pair takes back 2 and "B" advances 8, which makes 16; the height is one
  // line of 12.
  EXPECT_EQ(label->getContentSize(), Size(16, 12));
  auto rects = glyphRects(label);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], Rect(1, 0, 8, 10));  // top 12, 2 down, 10 high
  EXPECT_EQ(rects[1], Rect(8, 0, 6, 10));  // pen 10, kerned back by 2
  EXPECT_EQ(missingAssetCount(), 0);
}

TEST_F(LabelBMFontTest, AlignsLinesInsideTheWidestOrTheGivenWidth) {
  // "A" advances 10 in a box 16 wide, leaving 6 spare: centring shifts it by 3 and right alignment
  // by 6. In the box of 30 the spare is 20. The leading 1 in each expected x is the glyph's own
  // offset.
  struct Case {
    TextHAlignment alignment;
    float width;
    float firstLineX;  // left of "A" on line one; line two "AB" is the widest
    float boxWidth;
  } cases[] = {
      {TextHAlignment::Left, 0, 1, 16},
      {TextHAlignment::Center, 0, 1 + 3, 16},
      {TextHAlignment::Right, 0, 1 + 6, 16},
      {TextHAlignment::Right, 30, 1 + 20, 30},
  };
  for (const Case& c : cases) {
    auto* label = LabelBMFont::create("A\nAB", "test.fnt", c.width, c.alignment);
    EXPECT_EQ(label->getContentSize(), Size(c.boxWidth, 24));
    auto rects = glyphRects(label);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].minX(), c.firstLineX) << int(c.alignment) << " " << c.width;
    // Two lines make the box 24 high, so the first "A" has its bottom edge at 24 - 2 - 10 = 12 and
    // the second at 12 - 2 - 10 = 0.
    EXPECT_EQ(rects[0].minY(), 12);  // the first line is on top
    EXPECT_EQ(rects[1].minY(), 0);
  }
}

TEST_F(LabelBMFontTest, WrapsAtSpacesAndBreaksWordsLongerThanTheWidth) {
  // A space adds 5, so two words take 16 + 5 + 16 = 37 and three take 58. Width 36 therefore holds
  // one word per line, 45 holds two, and 58 holds all three because an exact fit is allowed. Each
  // "A" takes 10, so 25 has room for two. An empty text has no lines, not one.
  struct Case {
    const char* text;
    float width;
    int lines;
  } cases[] = {
      {"AB AB AB", 0, 1},  {"AB AB AB", 36, 3},                    // "AB AB" is 37 wide
      {"AB AB AB", 45, 2}, {"AB AB AB", 58, 1}, {"AAAAA", 25, 3},  // AA / AA / A
      {"A  \nB", 100, 2},  {"", 20, 0},
  };
  for (const Case& c : cases) {
    auto* label = LabelBMFont::create(c.text, "test.fnt", c.width);
    EXPECT_EQ(label->getLineCount(), c.lines) << c.text << " in " << c.width;
    // A width of 0 means no wrapping, so 1000 only serves as a generous bound there.
    for (const Rect& r : glyphRects(label)) EXPECT_LE(r.maxX(), c.width > 0 ? c.width : 1000) << c.text;
  }
}

TEST_F(LabelBMFontTest, SkipsUnknownAndMalformedCharacters) {
  // C3 A9 is a valid character the font lacks, as is Z, while FF can never occur in UTF-8. The
  // literal is split because "A" is a hex digit and would be read as part of the \xFF escape.
  auto* label = LabelBMFont::create(
      "A\xC3\xA9Z\xFF"
      "A",
      "test.fnt");
  EXPECT_EQ(label->getGlyphCount(), 2u);
  EXPECT_EQ(label->getContentSize().width, 20);
}

TEST_F(LabelBMFontTest, SetStringRelaysAndTintFollowsColourAndOpacity) {
  auto* label = LabelBMFont::create("A", "test.fnt");
  label->setString("AAA");
  EXPECT_EQ(label->getContentSize().width, 30);
  label->setColor({10, 20, 30});
  label->setOpacity(128);
  // Called only to draw; the rectangles are ignored and the recorded quads are read instead. The
  // opacity arrives as the quad's alpha and leaves the colour channels unscaled.
  glyphRects(label);
  ASSERT_EQ(recorder.quads.size(), 3u);
  EXPECT_EQ(recorder.quads[2].color, (Color4B{10, 20, 30, 128}));
}

TEST_F(LabelBMFontTest, MissingFontIsReportedOnceAndTheLabelDrawsNothing) {
  auto* a = LabelBMFont::create("AB", "nofont.fnt");
  auto* b = LabelBMFont::create("AB", "nofont.fnt");
  // Both labels ask for the same missing font, yet it is listed once. Each create still returns a
  // usable label, just one with no size and no glyphs.
  EXPECT_EQ(missingAssetCount(), 1);
  EXPECT_EQ(missingAssets()[0], "font: nofont.fnt");
  EXPECT_TRUE(glyphRects(a).empty());
  EXPECT_EQ(b->getContentSize(), Size(0, 0));
}

TEST_F(LabelBMFontTest, PageNamesCannotClimbOutOfTheFontFolder) {
  std::string text = kFont;
  // The 8 is the length of "font.png", so only the page name changes and all metrics stay valid.
  // That is why the label can still be measured without a picture to draw from.
  text.replace(text.find("font.png"), 8, "../font.png");
  writeText("climb.fnt", text);
  auto* label = LabelBMFont::create("AB", "climb.fnt");
  EXPECT_EQ(label->getGlyphCount(), 0u);
  EXPECT_EQ(label->getContentSize().width, 16);  // still measured
}

TEST_F(LabelBMFontTest, DrawsThePagePixels) {
  startScene({64, 48});
  auto* label = LabelBMFont::create("A", "test.fnt");
  label->setAnchorPoint({0, 0});
  label->setScale(16);  // one glyph pixel = 16 design points = 1 frame pixel
  Director::instance().getRunningScene()->addChild(label);
  Image image = frame();
  // Reads four bytes per pixel, with row 0 at the top, so 48 - 5 is the fifth row from the bottom.
  // Row 48 - 11 is the first one above the glyph's ten rows.
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  // The glyph covers x 1..9 and the bottom 10 rows of the frame.
  EXPECT_TRUE(render_test::near(pixel(4, 48 - 5), render_test::kRed));
  EXPECT_TRUE(render_test::near(pixel(20, 48 - 5), render_test::kBlack));  // the clear colour
  EXPECT_TRUE(render_test::near(pixel(4, 48 - 11), render_test::kBlack));
}

}  // namespace
