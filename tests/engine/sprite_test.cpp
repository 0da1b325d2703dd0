// Sprites: sizes and anchor, texture rectangles, frame swaps and misses.
#include "engine/sprite.h"

#include "render_fixture.h"

namespace render_test {
namespace {

// Red fills columns 0 to 9 and blue columns 10 to 19, so a rectangle starting at x 10 is all blue
// and one starting at x 0 all red. A wrong offset shows up as the wrong colour.
Texture* halves() {
  Image picture = solidImage(20, 10, kRed);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) setPixel(picture, x, y, kBlue);
  return Texture::createWithImage(picture);
}

TEST_F(RenderTest, SpriteTakesTheWholeTextureAnchoredAtItsCentre) {
  writePicture("pic.png", solidImage(30, 20, kRed));
  Sprite* sprite = Sprite::create("pic.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
  EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 20));
  EXPECT_EQ(Sprite::create("absent.png"), nullptr);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"texture: absent.png"});
}

TEST_F(RenderTest, TextureRectShowsOnlyThatPart) {
  Scene* scene = startScene();
  Sprite* sprite = Sprite::createWithTexture(halves(), Rect(10, 0, 10, 10));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
  sprite->setScale(4);
  sprite->setPosition(100, 100);
  scene->addChild(sprite);
  Image f = frame();
  // Ten pixels at scale 4, centred on x 100, cover x 80 to 120, so 85 and 115 sit near the two
  // edges. Had the whole texture been squeezed in, 85 would be red. Scene y runs up from the
  // bottom and image rows down from the top, hence 768 - 100.
  EXPECT_TRUE(near(f.pixelAt(85, 768 - 100), kBlue));
  EXPECT_TRUE(near(f.pixelAt(115, 768 - 100), kBlue));
  sprite->setTextureRect(Rect(0, 0, 10, 10));
  f = frame();
  EXPECT_TRUE(near(f.pixelAt(100, 768 - 100), kRed));
}

TEST_F(RenderTest, SwappingFramesChangesTextureAndSizeAndMissesKeepTheOld) {
  Texture* a = halves();
  Texture* b = Texture::createWithImage(solidImage(6, 6, kGreen));
  SpriteFrame* left = SpriteFrame::create(a, Rect(0, 0, 10, 10));
  SpriteFrame* other = SpriteFrame::create(b, Rect(0, 0, 6, 6));
  SpriteFrameCache::instance().addSpriteFrame(other, "other");
  Sprite* sprite = Sprite::createWithSpriteFrame(left);
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->isFrameDisplayed(left));
  // The name is looked up in the shared frame cache, where it was registered above.
  sprite->setSpriteFrame("other");
  EXPECT_EQ(sprite->getTexture(), b);
  EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
  EXPECT_TRUE(sprite->isFrameDisplayed(other));
  EXPECT_FALSE(sprite->isFrameDisplayed(left));
  // An unknown name leaves the current frame in place and is recorded with a "frame: " prefix,
  // where a missing picture gets "texture: ".
  sprite->setDisplayFrame("nothing");
  EXPECT_TRUE(sprite->isFrameDisplayed(other));
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"frame: nothing"});
}

}  // namespace
}  // namespace render_test
