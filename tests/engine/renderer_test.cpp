// Pixels of drawn frames: placement, stretch, blending, opacity, clipping,
// stencils, rotation and flips.
#include "engine/layer.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace render_test {
namespace {

Sprite* solidSprite(int w, int h, Color4B c) {
  return Sprite::createWithTexture(Texture::createWithImage(solidImage(w, h, c)));
}

const RenderStats& stats(Renderer& r) { return r.lastFrameStats(); }

TEST_F(RenderTest, SpriteLandsOnItsDesignRectangle) {
  Scene* scene = startScene();
  Sprite* sprite = solidSprite(20, 10, kRed);
  sprite->setPosition(100, 200);  // anchored at its centre: x 90..110, y 195..205
  scene->addChild(sprite);
  // Edges are half open: columns 90 to 109 and rows 563 to 572 are red. The probes take two
  // opposite corners, then points just beyond each of the four sides.
  Image f = frame();
  // Design y up becomes pixel rows down from 768.
  EXPECT_TRUE(near(f.pixelAt(90, 768 - 205), kRed));
  EXPECT_TRUE(near(f.pixelAt(109, 768 - 196), kRed));
  EXPECT_TRUE(near(f.pixelAt(89, 768 - 200), kBlack));
  EXPECT_TRUE(near(f.pixelAt(110, 768 - 200), kBlack));
  EXPECT_TRUE(near(f.pixelAt(100, 768 - 206), kBlack));
  EXPECT_TRUE(near(f.pixelAt(100, 768 - 194), kBlack));
  EXPECT_EQ(stats(*renderer_).copies, 1);
}

TEST_F(RenderTest, ExactFitStretchesEachAxisOnItsOwn) {
  Scene* scene = startScene({1920, 1080});
  Sprite* sprite = solidSprite(100, 100, kRed);
  sprite->setPosition(512, 384);
  scene->addChild(sprite);
  Image f = frame();
  // x scale 1.875, y scale 1.40625: 187.5 x 140.6 pixels around (960, 540).
  EXPECT_TRUE(near(f.pixelAt(960 - 92, 540), kRed));
  EXPECT_TRUE(near(f.pixelAt(960 + 92, 540), kRed));
  EXPECT_TRUE(near(f.pixelAt(960 - 96, 540), kBlack));
  EXPECT_TRUE(near(f.pixelAt(960 + 96, 540), kBlack));
  EXPECT_TRUE(near(f.pixelAt(960, 540 - 68), kRed));
  EXPECT_TRUE(near(f.pixelAt(960, 540 + 68), kRed));
  EXPECT_TRUE(near(f.pixelAt(960, 540 - 73), kBlack));
  EXPECT_TRUE(near(f.pixelAt(960, 540 + 73), kBlack));
  // Stretched but not turned, it stays a plain copy.
  EXPECT_EQ(stats(*renderer_).copies, 1);
  EXPECT_EQ(stats(*renderer_).geometryCalls, 0);
}

// A copy can only draw a rectangle, so what counts is whether the sprite's sides stay at right
// angles after the stretch. Equal scales keep them so at 30 degrees. Unequal scales of 1.875 and
// 1.40625 still do at 90 degrees, where the sides lie along the axes, but at 30 degrees they skew
// the sprite into a parallelogram that needs geometry.
TEST_F(RenderTest, TurnedSpritesUseCopiesUnlessTheStretchSkewsThem) {
  struct Case {
    Size frame;
    float rotation;
    bool copy;
  } cases[] = {{{1024, 768}, 30, true}, {{1920, 1080}, 90, true}, {{1920, 1080}, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    Scene* scene = startScene(c.frame);
    Sprite* sprite = solidSprite(40, 10, kRed);
    sprite->setPosition(512, 384);
    sprite->setRotation(c.rotation);
    scene->addChild(sprite);
    Image f = frame();
    EXPECT_EQ(stats(*renderer_).copies, c.copy ? 1 : 0);
    EXPECT_EQ(stats(*renderer_).geometryCalls, c.copy ? 0 : 1);
    Vec2 centre = {c.frame.width / 2, c.frame.height / 2};
    EXPECT_TRUE(near(f.pixelAt(int(centre.x), int(centre.y)), kRed));
    // The next round replaces the renderer the director points to, so the director has to let go
    // of it first.
    Director::instance().reset();
  }
}

TEST_F(RenderTest, QuarterTurnStandsTheSpriteUpright) {
  Scene* scene = startScene();
  Sprite* sprite = solidSprite(40, 10, kRed);
  sprite->setPosition(500, 400);
  sprite->setRotation(90);  // now 10 wide and 40 high
  scene->addChild(sprite);
  Image f = frame();
  // The sprite now covers x 495..505 and y 380..420. Unturned it would cover x 480..520 and y
  // 395..405, so the first two probes would miss it and the third would hit it.
  EXPECT_TRUE(near(f.pixelAt(500, 768 - 418), kRed));
  EXPECT_TRUE(near(f.pixelAt(500, 768 - 382), kRed));
  EXPECT_TRUE(near(f.pixelAt(508, 768 - 400), kBlack));
  EXPECT_TRUE(near(f.pixelAt(500, 768 - 423), kBlack));
}

TEST_F(RenderTest, FlipsMirrorThePicture) {
  Image picture = solidImage(20, 20, kRed);
  for (int y = 0; y < 20; ++y)
    for (int x = 10; x < 20; ++x) setPixel(picture, x, y, kBlue);  // right half blue
  // Painted after the blue half so that green covers the full width of the row. One row and one
  // column split are enough to tell the two flips apart.
  for (int x = 0; x < 20; ++x) setPixel(picture, x, 0, kGreen);    // top row green
  Scene* scene = startScene();
  Sprite* sprite = Sprite::createWithTexture(Texture::createWithImage(picture));
  sprite->setScale(5);
  sprite->setPosition(512, 384);  // 100x100 pixels, 462..562 by 334..434
  scene->addChild(sprite);

  Image f = frame();
  EXPECT_TRUE(near(f.pixelAt(480, 384), kRed));
  EXPECT_TRUE(near(f.pixelAt(545, 384), kBlue));
  // At scale 5 the green row is 5 pixels high, rows 334 to 338, and 336 is its middle. After the
  // vertical flip it lies at rows 429 to 433, which is why 431 is probed below.
  EXPECT_TRUE(near(f.pixelAt(480, 336), kGreen));
  sprite->setFlippedX(true);
  f = frame();
  EXPECT_TRUE(near(f.pixelAt(480, 384), kBlue));
  EXPECT_TRUE(near(f.pixelAt(545, 384), kRed));
  // Undone first so that the vertical flip is seen by itself.
  sprite->setFlippedX(false);
  sprite->setFlippedY(true);
  f = frame();
  EXPECT_TRUE(near(f.pixelAt(480, 431), kGreen));
  EXPECT_TRUE(near(f.pixelAt(480, 336), kRed));
}

TEST_F(RenderTest, ATranslucentColourLayerDimsWhatIsBehindIt) {
  Scene* scene = startScene();
  Sprite* picture = solidSprite(300, 300, {200, 200, 200, 255});
  picture->setPosition(500, 400);
  scene->addChild(picture);
  // Added after the picture and so drawn over it; the other way round the picture would keep its
  // 200.
  scene->addChild(LayerColor::create({0, 0, 0, 150}));
  Image f = frame();
  // 200 x (255 - 150) / 255
  EXPECT_TRUE(near(f.pixelAt(500, 768 - 400), {82, 82, 82, 255}));
}

TEST_F(RenderTest, AdditiveAddsAndNormalBlendsByOpacity) {
  Scene* scene = startScene();
  scene->addChild(LayerColor::create({100, 0, 0, 255}));
  Sprite* additive = solidSprite(50, 50, {0, 100, 0, 255});
  additive->setPosition(100, 100);
  // Additive keeps what is behind: red 100 stays and green 100 is added, giving {100, 100, 0}. A
  // normal blend of this opaque sprite would have replaced the red.
  additive->setBlendFunc(BlendMode::Additive);
  scene->addChild(additive);
  Sprite* half = solidSprite(50, 50, {0, 200, 0, 255});
  half->setPosition(300, 100);
  // An opacity of 128 leaves 127/255 of the background: red 100 becomes about 50, and green 200 x
  // 128 / 255 comes to about 100.
  half->setOpacity(128);
  scene->addChild(half);
  Image f = frame();
  EXPECT_TRUE(near(f.pixelAt(100, 768 - 100), {100, 100, 0, 255}));
  EXPECT_TRUE(near(f.pixelAt(300, 768 - 100), {50, 100, 0, 255}));
}

TEST_F(RenderTest, OpacityAndColourCascadeToChildren) {
  Scene* scene = startScene();
  Node* board = Node::create();
  // The board draws nothing itself, so its values can only show through the child. White times
  // {255, 0, 255} loses its green, and 128/255 of that over black gives {128, 0, 128}.
  board->setOpacity(128);
  board->setColor({255, 0, 255});
  scene->addChild(board);
  Sprite* sprite = solidSprite(40, 40, {255, 255, 255, 255});
  sprite->setPosition(200, 200);
  board->addChild(sprite);
  Image f = frame();
  EXPECT_TRUE(near(f.pixelAt(200, 768 - 200), {128, 0, 128, 255}));
}

TEST_F(RenderTest, ClipRectanglesNestAndCutDrawing) {
  renderer_ = createOffscreenRenderer({1024, 768});
  Renderer& r = *renderer_;
  r.beginFrame(kBlack);
  // Together the two rectangles leave x 150..300 and y 100..300. Of the black probes, x 120 lies
  // inside the first but left of the second, and y 320 lies inside the second but above the first.
  r.pushClipRect({100, 100, 200, 200});
  r.pushClipRect({150, 0, 1000, 1000});  // narrows the left edge to 150
  r.drawSolidRect({0, 0, 1024, 768}, AffineTransform::identity(), kRed);
  r.popClipRect();
  r.popClipRect();
  // Lies outside both rectangles, so it shows only if each pop removed its own clip.
  r.drawSolidRect({0, 0, 10, 10}, AffineTransform::identity(), kGreen);
  r.endFrame();
  Image f;
  ASSERT_TRUE(r.readLastFrame(f));
  EXPECT_TRUE(near(f.pixelAt(200, 768 - 200), kRed));
  EXPECT_TRUE(near(f.pixelAt(120, 768 - 200), kBlack));
  EXPECT_TRUE(near(f.pixelAt(200, 768 - 320), kBlack));
  EXPECT_TRUE(near(f.pixelAt(5, 768 - 5), kGreen));  // clipping ended with the pops
}

// A 40x40 mask, left half opaque, right half faint; content is a red square
// over it.
class StencilTest : public RenderTest {
 protected:
  // Runs one whole frame through the fixed order of a stencil: begin, draw the mask, begin the
  // content, draw it, end. What is drawn before the content begins shapes the mask and does not
  // appear in the frame. The frame is driven directly on the renderer, without a scene.
  Image drawStencil(float threshold, bool inverted) {
    renderer_ = createOffscreenRenderer({1024, 768});
    Image mask = solidImage(40, 40, {255, 255, 255, 255});
    // Alpha 60 is 60/255, about 0.24, which lies between the thresholds 0.1 and 0.5 and so passes
    // one and fails the other.
    for (int y = 0; y < 40; ++y)
      for (int x = 20; x < 40; ++x) setPixel(mask, x, y, {255, 255, 255, 60});
    Texture* maskTexture = Texture::createWithImage(mask);
    Renderer& r = *renderer_;
    r.beginFrame(kBlack);
    r.beginStencil(threshold, inverted);
    TexturedQuad quad;
    quad.texture = maskTexture;
    quad.source = {0, 0, 40, 40};
    quad.destination = {100, 100, 40, 40};
    r.drawTexturedQuad(quad);
    r.beginStencilContent();
    // The content reaches 20 units past the mask on every side, so there is red to show or hide
    // outside it.
    r.drawSolidRect({80, 80, 80, 80}, AffineTransform::identity(), kRed);
    r.endStencil();
    r.endFrame();
    Image f;
    EXPECT_TRUE(r.readLastFrame(f));
    return f;
  }
};

TEST_F(StencilTest, ContentShowsWhereTheMaskPassesItsThreshold) {
  struct Case {
    float threshold;
    bool inverted;
    bool left, right, outside;
  } cases[] = {
      {0.5f, false, true, false, false},  // faint half fails 0.5
      {0.1f, false, true, true, false},   // both halves pass 0.1
      {1.0f, false, true, true, false},   // shapes whole: texture alpha ignored
      {0.5f, true, false, true, true},    // inverted: everything but the opaque half
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threshold << (c.inverted ? " inverted" : ""));
    Image f = drawStencil(c.threshold, c.inverted);
    // The mask spans x 100..140 and splits at 120, so 110 and 130 sit in the middle of each half.
    // The point (90, 90) is off the mask but still under the content.
    EXPECT_TRUE(near(f.pixelAt(110, 768 - 120), c.left ? kRed : kBlack));
    EXPECT_TRUE(near(f.pixelAt(130, 768 - 120), c.right ? kRed : kBlack));
    EXPECT_TRUE(near(f.pixelAt(90, 768 - 90), c.outside ? kRed : kBlack));
    EXPECT_EQ(renderer_->lastFrameStats().stencilLayers, 1);
  }
}

TEST_F(RenderTest, TrianglesSampleTheTextureAndBatchByTexture) {
  renderer_ = createOffscreenRenderer({1024, 768});
  Image picture = solidImage(20, 10, kRed);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) setPixel(picture, x, y, kBlue);
  Texture* texture = Texture::createWithImage(picture);
  // The right (blue) half of the texture mapped onto a 100x100 square, as two
  // triangles; texture coordinates are pixels from the top left.
  auto corner = [](float x, float y, float u, float v) {
    // White vertices leave the texture's own colours as they are.
    return TexturedVertex{{x, y}, {u, v}, {255, 255, 255, 255}};
  };
  // World y runs up and texture v runs down, so the corners at y 200 take v 0. The triangles share
  // the diagonal from top left to bottom right, and u runs from 10 to 20 to stay in the blue half.
  TexturedVertex square[6] = {corner(100, 200, 10, 0), corner(200, 200, 20, 0),  corner(200, 100, 20, 10),
                              corner(100, 200, 10, 0), corner(200, 100, 20, 10), corner(100, 100, 10, 10)};
  Renderer& r = *renderer_;
  r.beginFrame(kBlack);
  r.drawTriangles(texture, square, 6, AffineTransform::identity(), BlendMode::Normal);
  AffineTransform moved = AffineTransform::identity();
  // Puts the second square at x 400..500. A different transform does not split the batch, as the
  // call count at the end shows.
  moved.tx = 300;
  r.drawTriangles(texture, square, 6, moved, BlendMode::Normal);
  // With no texture the vertex colour is drawn as it is. The slanted side is the line x + y = 800,
  // so (620, 120) at 740 is inside and (690, 190) at 880 is outside.
  TexturedVertex tinted[3] = {{{600, 100}, {}, kGreen}, {{700, 100}, {}, kGreen}, {{600, 200}, {}, kGreen}};
  r.drawTriangles(nullptr, tinted, 3, AffineTransform::identity(), BlendMode::Normal);
  r.drawTriangles(nullptr, tinted, 2, AffineTransform::identity(),
                  BlendMode::Normal);  // not a triangle: ignored
  r.endFrame();
  Image f;
  ASSERT_TRUE(r.readLastFrame(f));
  EXPECT_TRUE(near(f.pixelAt(150, 768 - 150), kBlue));
  EXPECT_TRUE(near(f.pixelAt(450, 768 - 150), kBlue));
  EXPECT_TRUE(near(f.pixelAt(620, 768 - 120), kGreen));
  EXPECT_TRUE(near(f.pixelAt(690, 768 - 190), kBlack));  // the far side of the diagonal
  EXPECT_EQ(r.lastFrameStats().geometryCalls, 2);        // both squares in one call, the colour one apart
}

TEST_F(RenderTest, NestedStencilsAndClipsIntersect) {
  renderer_ = createOffscreenRenderer({1024, 768});
  Renderer& r = *renderer_;
  const AffineTransform identity = AffineTransform::identity();
  r.beginFrame(kBlack);
  r.beginStencil(1, false);
  r.drawSolidRect({100, 100, 300, 300}, identity, kBlue);  // outer mask: 100..400 square
  r.beginStencilContent();
  r.drawSolidRect({0, 0, 1024, 768}, identity, kGreen);
  r.pushClipRect({0, 0, 300, 1000});  // x below 300
  // Opened inside the outer stencil's content and under the clip, so red must pass all three
  // limits: x 200..300 and y 100..400. The scopes are closed in the reverse of the order they were
  // opened.
  r.beginStencil(1, false);
  r.drawSolidRect({200, 0, 500, 768}, identity, kBlue);  // inner mask: x above 200
  r.beginStencilContent();
  r.drawSolidRect({0, 0, 1024, 768}, identity, kRed);
  r.endStencil();
  r.popClipRect();
  r.endStencil();
  r.endFrame();
  Image f;
  ASSERT_TRUE(r.readLastFrame(f));
  auto at = [&](int x, int y) { return f.pixelAt(x, 768 - y); };
  EXPECT_TRUE(near(at(250, 250), kRed));    // inside all of them
  EXPECT_TRUE(near(at(150, 250), kGreen));  // outer only
  // Both masks cover this point, so only the clip keeps the red out. The green was drawn before
  // the clip was pushed.
  EXPECT_TRUE(near(at(350, 250), kGreen));  // outside the clip
  EXPECT_TRUE(near(at(50, 250), kBlack));   // outside the outer mask
  // Inside the clip and the inner mask but above the outer one, so an inner stencil that ignored
  // its parent would show red here.
  EXPECT_TRUE(near(at(250, 450), kBlack));
  EXPECT_EQ(r.lastFrameStats().stencilLayers, 2);
}

TEST_F(RenderTest, ATextureMovesBetweenRenderersAndOutlivesThem) {
  Texture* texture = Texture::createWithImage(solidImage(4, 4, kRed));
  // The test's own reference keeps the texture alive until the release on the last line, after
  // both renderers are gone.
  texture->retain();
  TexturedQuad quad;
  quad.texture = texture;
  quad.source = {0, 0, 4, 4};
  quad.destination = {0, 0, 16, 16};
  auto drawWith = [&](Renderer& r) {
    r.beginFrame(kBlack);
    r.drawTexturedQuad(quad);
    r.endFrame();
    Image f;
    EXPECT_TRUE(r.readLastFrame(f));
    // The quad fills the bottom left 16x16 corner, rows 48 to 63 of the 64, and this is its
    // middle.
    return f.pixelAt(8, 64 - 8);
  };
  auto a = createOffscreenRenderer({64, 64});
  {
    auto b = createOffscreenRenderer({64, 64});
    // Taking turns makes each renderer draw a texture that the other one has just used.
    EXPECT_TRUE(near(drawWith(*a), kRed));
    EXPECT_TRUE(near(drawWith(*b), kRed));
    EXPECT_TRUE(near(drawWith(*a), kRed));
    EXPECT_TRUE(near(drawWith(*b), kRed));
  }
  // The second renderer drew last and is now destroyed, yet the first must still be able to draw
  // the texture.
  EXPECT_TRUE(near(drawWith(*a), kRed));
  a.reset();
  // The texture outlives its renderer, so it must not keep a pointer to it.
  EXPECT_EQ(texture->uploader(), nullptr);
  texture->release();
}

TEST_F(RenderTest, UnbalancedCallsNeverBreakTheFrame) {
  renderer_ = createOffscreenRenderer({64, 64});
  Renderer& r = *renderer_;
  r.beginFrame(kBlack);
  r.popClipRect();           // nothing to pop
  r.endStencil();            // nothing to end
  r.beginStencilContent();   // no mask begun
  r.beginStencil(0, false);  // left open: closed at the end of the frame
  // The stencil is still in its mask stage, so this red shapes the mask instead of reaching the
  // frame. The stray content call above came before any stencil was open and does not count for
  // this one.
  r.drawSolidRect({0, 0, 64, 64}, AffineTransform::identity(), kRed);
  r.endFrame();
  Image f;
  ASSERT_TRUE(r.readLastFrame(f));
  EXPECT_TRUE(near(f.pixelAt(32, 32), kBlack));  // a mask with no content shows nothing
}

}  // namespace
}  // namespace render_test
