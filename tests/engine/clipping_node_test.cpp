/*
 * Renders clipped squares into a small frame and reads single pixels back to see which parts
 * survive. One test clips to a rectangle, the other to a stencil's alpha, plain and inverted. Each
 * sampled point lies inside the square, so black there comes from clipping, and a changed setting
 * shows only in a frame rendered after it.
 */
#include "engine/clipping_node.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using render_test::RenderTest;

class ClippingNodeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene = startScene({256, 192});  // a frame pixel is 4 design points
  }
  // One texel per frame pixel: the software renderer clips scaled pictures
  // by whole texels, which a 1x1 picture blown up would not survive.
  Sprite* square(Color4B color, float size) {
    // The size should be a multiple of 4, as the texel count is cut to a whole number: 400 gives
    // 100 texels.
    int texels = int(size / 4);
    Sprite* s =
        Sprite::createWithTexture(Texture::createWithImage(render_test::solidImage(texels, texels, color)));
    s->setScale(4);
    s->setAnchorPoint({0, 0});
    return s;
  }
  Color4B at(const Image& image, float designX, float designY) {
    // Image rows run down from the top while design y runs up, hence the flip: (150, 150) reads
    // column 37 of row 191 - 37 = 154.
    int x = int(designX / 4), y = 191 - int(designY / 4);
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  Scene* scene = nullptr;
};

TEST_F(ClippingNodeTest, RectangleClipKeepsChildrenInsideItsRegion) {
  ClippingNode* clip = ClippingNode::create();
  clip->setPosition(100, 100);
  // The region is relative to the node: it covers x 100 to 300 and y 100 to 200, while the square
  // reaches 500 both ways.
  clip->setClippingRegion({0, 0, 200, 100});
  clip->addChild(square(render_test::kRed, 400));
  scene->addChild(clip);
  Image image = frame();
  EXPECT_TRUE(render_test::near(at(image, 150, 150), render_test::kRed));
  EXPECT_TRUE(render_test::near(at(image, 350, 150), render_test::kBlack));
  EXPECT_TRUE(render_test::near(at(image, 150, 250), render_test::kBlack));
  clip->setClippingRegion({0, 0, 300, 300});
  EXPECT_TRUE(render_test::near(at(frame(), 350, 350), render_test::kRed));
  EXPECT_TRUE(render_test::near(at(frame(), 450, 450), render_test::kBlack));
  clip->setClippingEnabled(false);
  EXPECT_TRUE(render_test::near(at(frame(), 450, 450), render_test::kRed));
}

TEST_F(ClippingNodeTest, StencilAlphaThresholdMasksAndInvertsWithoutDrawingTheMask) {
  // Left half opaque blue, right half clear.
  Image mask = render_test::solidImage(100, 50, render_test::kBlue);
  for (int y = 0; y < 50; ++y)
    for (int x = 50; x < 100; ++x) mask.pixels[(size_t(y) * 100 + x) * 4 + 3] = 0;
  for (bool inverted : {false, true}) {
    Sprite* stencil = Sprite::createWithTexture(Texture::createWithImage(mask));
    stencil->setAnchorPoint({0, 0});
    stencil->setScale(4);  // 400 x 200
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(inverted);
    clip->setPosition(100, 100);
    clip->addChild(square(render_test::kGreen, 400));
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    Image image = frame();
    // The opaque half of the mask spans x 100 to 300, the clear half 300 to 500. Blue in either
    // sample would mean the mask itself was drawn.
    Color4B left = at(image, 150, 150), right = at(image, 400, 150);
    EXPECT_TRUE(render_test::near(inverted ? right : left, render_test::kGreen)) << inverted;
    EXPECT_TRUE(render_test::near(inverted ? left : right, render_test::kBlack)) << inverted;
    // The extra reference keeps the clip node, and the stencil with it, alive for the check after
    // removal.
    clip->retain();  // only the scene held it
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    clip->release();
  }
}

}  // namespace
