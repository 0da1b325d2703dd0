// Atlas reading and sprite frames: number strings, skipped bad frames, the
// texture beside the atlas, rotated and trimmed geometry, misses, removal.
#include "engine/autorelease_pool.h"
#include "engine/ref_ptr.h"
#include "engine/sprite.h"
#include "render_fixture.h"
#include "support/log_capture.h"
#include "texture_atlas.h"

namespace render_test {
namespace {

// Builds one frame's entry for an atlas. The strings are put in as they are, which lets tests pass
// malformed rectangles, but also means a name with XML characters such as & would spoil the whole
// file.
std::string frameEntry(const std::string& name, const std::string& frame, const std::string& offset,
                       bool rotated, const std::string& sourceSize) {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + frame +
         "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
         (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + sourceSize +
         "</string></dict>";
}

// Wraps entries from frameEntry, joined without separators, into a whole atlas. The texture name
// is looked up relative to the atlas file, so tests pass a bare file name.
std::string atlasText(const std::string& frames, const std::string& texture) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</"
         "key><string>" +
         texture + "</string></dict></dict></plist>";
}

// Each reader takes only its own shape: a pair is not a rectangle, and the other way round. Spaces
// are allowed, but a missing or extra number, a letter, nan or a value too large for a float
// (1e40) makes the whole string fail.
TEST(AtlasStrings, ReadExactlyTheNumbersAsked) {
  struct Case {
    const char* text;
    bool vec, rect;
  } cases[] = {
      {"{1,-2}", true, false},          {"{ 1.5 , 2 }", true, false},
      {"{{2,2},{40,36}}", false, true}, {"{1,2,3}", false, false},
      {"{{1,2},{3}}", false, false},    {"", false, false},
      {"{1,x}", false, false},          {"{nan,1}", false, false},
      {"{1e40,1}", false, false},       {"{{1,2},{3,4},{5,6}}", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Vec2 v;
    Rect r;
    EXPECT_EQ(parseVecString(c.text, v), c.vec);
    EXPECT_EQ(parseRectString(c.text, r), c.rect);
  }
  Rect r;
  ASSERT_TRUE(parseRectString("{{2,3},{40,36}}", r));
  EXPECT_EQ(r, Rect(2, 3, 40, 36));
}

class SpriteFrameCacheTest : public RenderTest {
 protected:
  // A 128x64 sheet in "sheets/" with a plain, a turned and a trimmed frame,
  // and two bad ones.
  void writeSheet() {
    std::filesystem::create_directories(root_ / "sheets");
    Image sheet = solidImage(128, 64, kClear);
    // Each frame gets its own area and colour on a clear sheet, so a wrong region would draw a
    // wrong colour or nothing.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x) setPixel(sheet, x, y, kRed);
    // A 4x2 picture, red left and blue right, stored turned: 2 wide, 4 high,
    // its left columns become the region's top rows.
    for (int y = 0; y < 4; ++y)
      for (int x = 10; x < 12; ++x) setPixel(sheet, x, y, y < 2 ? kRed : kBlue);
    for (int y = 0; y < 36; ++y)
      for (int x = 20; x < 60; ++x) setPixel(sheet, x, y, kGreen);
    writePicture("sheets/sheet.png", sheet);
    // The turned frame gives its size as 4x2, the upright size, though it takes up 2x4 in the
    // sheet. The one called outside would reach (140, 80) on a 128x64 sheet, and the bad one lacks
    // a number.
    std::string frames = frameEntry("plain", "{{0,0},{8,4}}", "{0,0}", false, "{8,4}") +
                         frameEntry("turned", "{{10,0},{4,2}}", "{0,0}", true, "{4,2}") +
                         frameEntry("trimmed", "{{20,0},{40,36}}", "{1,-2}", false, "{48,44}") +
                         frameEntry("outside", "{{120,60},{20,20}}", "{0,0}", false, "{20,20}") +
                         frameEntry("bad", "{{1,2},{3}}", "{0,0}", false, "{3,3}");
    writeText("sheets/sheet.plist", atlasText(frames, "sheet.png"));
  }
  SpriteFrameCache& cache = SpriteFrameCache::instance();
};

// A bad frame must not cost the good ones: the load still succeeds with three of five. The skipped
// frames are logged but do not count as missing assets, since the files themselves were found.
TEST_F(SpriteFrameCacheTest, LoadsGoodFramesAndSkipsBadOnes) {
  writeSheet();
  testsupport::LogCapture log;
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  const std::vector<std::string> lines = log.messages();
  EXPECT_EQ(cache.frameCount(), 3u);
  EXPECT_TRUE(cache.hasSpriteFrame("plain"));
  EXPECT_FALSE(cache.hasSpriteFrame("outside"));
  EXPECT_FALSE(cache.hasSpriteFrame("bad"));
  ASSERT_EQ(lines.size(), 2u);  // one line for each skipped frame, naming the file
  for (const std::string& line : lines) EXPECT_NE(line.find("sheets/sheet.plist"), std::string::npos) << line;
  // The texture came from beside the atlas.
  SpriteFrame* trimmed = cache.getSpriteFrameByName("trimmed");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getTexture()->width(), 128);
  EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
  EXPECT_EQ(trimmed->getOriginalSize(), Size(48, 44));
  EXPECT_EQ(missingAssetCount(), 0);
}

// Asked for three times, twice from the cache and once through a sprite, the name is listed once.
// A game that asks every frame would otherwise fill the list.
TEST_F(SpriteFrameCacheTest, UnknownFrameIsReportedOnce) {
  EXPECT_EQ(cache.getSpriteFrameByName("ghost"), nullptr);
  EXPECT_EQ(cache.getSpriteFrameByName("ghost"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("ghost"), nullptr);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"frame: ghost"});
}

// The two files fail at different stages. The first cannot be found at all; the second is read,
// but its texture is missing, so its frame must not be left in the cache without a picture, and
// the report names the texture instead of the atlas.
TEST_F(SpriteFrameCacheTest, MissingFilesFailAndAreReported) {
  EXPECT_FALSE(cache.addSpriteFramesWithFile("none.plist"));
  writeText("orphan.plist",
            atlasText(frameEntry("a", "{{0,0},{1,1}}", "{0,0}", false, "{1,1}"), "orphan.png"));
  EXPECT_FALSE(cache.addSpriteFramesWithFile("orphan.plist"));
  EXPECT_FALSE(cache.hasSpriteFrame("a"));
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"plist: none.plist", "texture: orphan.png"}));
}

TEST_F(SpriteFrameCacheTest, RemovingAFileRemovesOnlyItsFrames) {
  writeSheet();
  writePicture("other.png", solidImage(4, 4, kRed));
  writeText("other.plist",
            atlasText(frameEntry("other", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}"), "other.png"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("other.plist"));
  // Removal goes by the atlas path given when loading, so the frame from the other atlas stays.
  // The file is also forgotten as loaded; otherwise the second load below might be taken as
  // already done and bring nothing back.
  cache.removeSpriteFramesFromFile("sheets/sheet.plist");
  EXPECT_FALSE(cache.hasSpriteFrame("plain"));
  EXPECT_TRUE(cache.hasSpriteFrame("other"));
  EXPECT_FALSE(cache.isLoaded("sheets/sheet.plist"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));  // and it can come back
  EXPECT_TRUE(cache.hasSpriteFrame("plain"));
}

// Sheets are parsed once and kept: one rewritten since, even to the same
// length, is read again when it is added again.
TEST_F(SpriteFrameCacheTest, ASheetRewrittenSinceItWasParsedIsReadAgain) {
  writePicture("kept.png", solidImage(4, 4, kRed));
  const auto sheetNaming = [](const char* frame) {
    return atlasText(frameEntry(frame, "{{0,0},{4,4}}", "{0,0}", false, "{4,4}"), "kept.png");
  };
  writeText("kept.plist", sheetNaming("first"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("kept.plist"));
  cache.removeSpriteFramesFromFile("kept.plist");
  ASSERT_TRUE(cache.addSpriteFramesWithFile("kept.plist"));  // as parsed before
  EXPECT_TRUE(cache.hasSpriteFrame("first"));
  cache.removeSpriteFramesFromFile("kept.plist");

  writeText("kept.plist", sheetNaming("other"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("kept.plist"));
  EXPECT_TRUE(cache.hasSpriteFrame("other"));
  EXPECT_FALSE(cache.hasSpriteFrame("first"));
  cache.removeSpriteFramesFromFile("kept.plist");

  writeText("kept.plist", "not a sheet");
  EXPECT_FALSE(cache.addSpriteFramesWithFile("kept.plist"));
  EXPECT_FALSE(cache.hasSpriteFrame("other"));
}

// A screen that purges the unused frames while another sheet is half in use
// (the level map's, under the upgrade screen) must not leave that sheet
// counted as loaded with frames gone: adding it again brings them all back.
TEST_F(SpriteFrameCacheTest, ASheetHalfPurgedComesBackWholeWhenAddedAgain) {
  writeSheet();
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  RefPtr<Sprite> inUse(Sprite::createWithSpriteFrameName("plain"));
  ASSERT_TRUE(inUse);
  AutoreleasePool::current().drain();  // the frame's end, as the director's
  cache.removeUnusedSpriteFrames();
  EXPECT_TRUE(cache.hasSpriteFrame("plain"));
  EXPECT_FALSE(cache.hasSpriteFrame("turned"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  EXPECT_TRUE(cache.hasSpriteFrame("turned"));
  EXPECT_TRUE(cache.hasSpriteFrame("trimmed"));
  EXPECT_NE(Sprite::createWithSpriteFrameName("turned"), nullptr);
  EXPECT_EQ(missingAssetCount(), 0);
}

// Sheets share frame names: removing one sheet takes the shared name from
// the cache, and the other sheet, added again, gives it back.
TEST_F(SpriteFrameCacheTest, RemovingASheetThatSharesANameLeavesTheOtherReAddable) {
  writeSheet();
  writePicture("other.png", solidImage(8, 4, kRed));
  writeText("other.plist",
            atlasText(frameEntry("plain", "{{0,0},{8,4}}", "{0,0}", false, "{8,4}"), "other.png"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("other.plist"));
  cache.removeSpriteFramesFromFile("other.plist");
  EXPECT_FALSE(cache.hasSpriteFrame("plain"));
  EXPECT_FALSE(cache.isLoaded("sheets/sheet.plist"));
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  ASSERT_NE(cache.getSpriteFrameByName("plain"), nullptr);
  EXPECT_EQ(cache.getSpriteFrameByName("plain")->getTexture()->width(), 128);
  EXPECT_EQ(missingAssetCount(), 0);
}

// Upright, the sprite covers x 472 to 552 and y 364 to 404, red up to 512 and blue after it. Drawn
// without turning back it would be 40 wide, from 492 to 532, and both x 480 and x 545 would be
// black.
TEST_F(SpriteFrameCacheTest, TurnedFrameDrawsUpright) {
  writeSheet();
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  Scene* scene = startScene();
  Sprite* sprite = Sprite::createWithSpriteFrameName("turned");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
  sprite->setScale(20);  // 80x40 around (512, 384)
  sprite->setPosition(512, 384);
  scene->addChild(sprite);
  Image f = frame();
  EXPECT_TRUE(near(f.pixelAt(480, 384), kRed));
  EXPECT_TRUE(near(f.pixelAt(545, 384), kBlue));
  EXPECT_TRUE(near(f.pixelAt(512, 384 - 25), kBlack));  // only 40 high
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameKeepsItsUntrimmedPlace) {
  writeSheet();
  ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
  Scene* scene = startScene();
  Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(48, 44));
  // Centred in 48x44 is (4,4); the offset moves it right 1 and down 2.
  EXPECT_EQ(sprite->getOffsetPosition(), Vec2(5, 2));
  sprite->setPosition(200, 200);  // content from (176,178): green from x 181..221, y 180..216
  scene->addChild(sprite);
  Image f = frame();
  // Turns a y counted from the bottom into a pixel row from the top. The points below use halves
  // so that each falls in the middle of a pixel on one side of an edge: 181.5 is in the first
  // green column and 180.5 in the black one before it.
  auto at = [&](float x, float y) { return f.pixelAt(int(x), int(768 - y)); };
  EXPECT_TRUE(near(at(181.5f, 180.5f), kGreen));
  EXPECT_TRUE(near(at(220.5f, 215.5f), kGreen));
  EXPECT_TRUE(near(at(180.5f, 200), kBlack));
  EXPECT_TRUE(near(at(200, 179.5f), kBlack));
  EXPECT_TRUE(near(at(200, 216.5f), kBlack));
  // Flipped, the trim mirrors too: 3 from the left edge instead of 5.
  sprite->setFlippedX(true);
  // The content is 48 wide and the picture 40, so 5 on the left leaves 48 - 40 - 5 = 3 on the
  // right, and flipping swaps the two. The green now spans x 179 to 219, so both points below have
  // changed colour; the vertical offset stays at 2.
  EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 2));
  f = frame();
  EXPECT_TRUE(near(at(179.5f, 200), kGreen));
  EXPECT_TRUE(near(at(219.5f, 200), kBlack));
}

}  // namespace
}  // namespace render_test
