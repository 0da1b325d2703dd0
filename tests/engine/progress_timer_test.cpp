/*
 * Tests which part of its picture a progress timer shows, as a bar and as a clock-like sweep. Most
 * tests visit a timer with a RecordingRenderer and reduce the triangles to an area and a bounding
 * box, which are compared with figures worked out for a picture of 100 by 20. The others check how
 * the percentage is limited and driven by an action, and look at pixels of a rendered frame.
 */
#include "engine/progress_timer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "recording_renderer.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using render_test::RenderTest;

// The limits start inside out, so the first vertex replaces them all. With no vertices the area is
// 0 and the limits mean nothing.
struct Extent {
  float area = 0, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// Half the cross product of two sides is a triangle's area, and fabs makes the winding irrelevant.
// Triangles that overlap are counted twice, so a surplus shows up in the sum.
Extent measure(const std::vector<TexturedVertex>& v) {
  Extent e;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    e.area += std::fabs((b - a).cross(c - a)) / 2;
  }
  for (const auto& p : v) {
    e.minX = std::min(e.minX, p.position.x), e.maxX = std::max(e.maxX, p.position.x);
    e.minY = std::min(e.minY, p.position.y), e.maxY = std::max(e.maxY, p.position.y);
  }
  return e;
}

// Holds the shared picture and the helpers. The scene stays null unless a test starts one.
class ProgressTimerTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    texture = Texture::createWithImage(render_test::solidImage(100, 20, render_test::kRed));
    texture->retain();  // outlives the frames the test runs
  }
  void TearDown() override {
    texture->release();
    RenderTest::TearDown();
  }
  // With the anchor at (0, 0) and no position set, the picture's lower left corner is the origin,
  // so drawn positions can be read as picture coordinates.
  ProgressTimer* timer(ProgressTimer::Type type, float percentage) {
    ProgressTimer* t = ProgressTimer::create(Sprite::createWithTexture(texture));
    t->setType(type);
    t->setPercentage(percentage);
    t->setAnchorPoint({0, 0});
    return t;
  }
  Extent drawn(ProgressTimer* t) {
    RecordingRenderer recorder;
    t->visit(recorder, AffineTransform::identity(), true);
    // Copied because the recorder ends with this call, and some tests need the single vertices as
    // well as the measurements.
    last = recorder.triangles;
    return measure(recorder.triangles);
  }
  Texture* texture = nullptr;
  Scene* scene = nullptr;
  std::vector<TexturedVertex> last;
};

// The midpoint is the spot the bar grows from and the rate picks the axis. At 50 percent a
// midpoint x of 1 shows 50 to 100, and 0.5 shows 25 to 75. The last case grows upwards to half the
// height.
TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongItsChangeRate) {
  struct Case {
    Vec2 midpoint, rate;
    Rect shown;
  } cases[] = {
      {{0, 0.5f}, {1, 0}, {0, 0, 50, 20}},
      {{1, 0.5f}, {1, 0}, {50, 0, 50, 20}},
      {{0.5f, 0.5f}, {1, 0}, {25, 0, 50, 20}},
      {{0.5f, 0}, {0, 1}, {0, 0, 100, 10}},
  };
  for (const Case& c : cases) {
    ProgressTimer* t = timer(ProgressTimer::Type::Bar, 50);
    t->setMidpoint(c.midpoint);
    t->setBarChangeRate(c.rate);
    Extent e = drawn(t);
    EXPECT_EQ(Rect(e.minX, e.minY, e.maxX - e.minX, e.maxY - e.minY), c.shown)
        << c.midpoint.x << "," << c.rate.y;
    // The bounding box alone would miss gaps or overlaps; an area equal to that of the box rules
    // out either one on its own.
    EXPECT_FLOAT_EQ(e.area, c.shown.size.width * c.shown.size.height);
  }
  // The texture follows: the left half of the picture for the left half of the bar.
  ProgressTimer* left = timer(ProgressTimer::Type::Bar, 50);
  left->setMidpoint({0, 0});
  drawn(left);
  // Texture coordinates are in pixels here, so at scale 1 they equal the positions exactly.
  for (const auto& v : last) EXPECT_EQ(v.texCoord.x, v.position.x);
}

// The percentage is a share of the angle, not of the area. An eighth of a turn reaches the top
// edge 10 above and 10 right of the centre, a triangle of 50, whereas an eighth of the area would
// be 250. Reversed, a quarter turn covers the left half of the top.
TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOrBackwards) {
  struct Case {
    float percentage;
    bool reverse;
    float area;
    float minX, maxX;
  } cases[] = {
      {25, false, 500, 50, 100},  // top right quarter
      {50, false, 1000, 50, 100}, {25, true, 500, 0, 50}, {100, false, 2000, 0, 100},
      {12.5f, false, 50, 50, 60},  // 45 degrees meets the top edge 10 right of the centre
  };
  for (const Case& c : cases) {
    ProgressTimer* t = timer(ProgressTimer::Type::Radial, c.percentage);
    t->setReverseDirection(c.reverse);
    Extent e = drawn(t);
    EXPECT_NEAR(e.area, c.area, 0.5f) << c.percentage << " " << c.reverse;
    EXPECT_NEAR(e.minX, c.minX, 1e-3) << c.percentage;
    EXPECT_NEAR(e.maxX, c.maxX, 1e-3) << c.percentage;
  }
  EXPECT_TRUE(drawn(timer(ProgressTimer::Type::Radial, 0)).area == 0);
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndProgressActionsDriveIt) {
  scene = startScene({64, 48});
  ProgressTimer* t = timer(ProgressTimer::Type::Bar, 250);
  EXPECT_EQ(t->getPercentage(), 100);
  // NaN compares false with both limits, so it needs a defined result of its own, which is 0.
  t->setPercentage(std::nanf(""));
  EXPECT_EQ(t->getPercentage(), 0);
  scene->addChild(t);
  t->runAction(ProgressFromTo::create(0.5f, 0, 80));
  for (int i = 0; i < 15; ++i) Director::instance().mainLoop(1 / 60.f);
  // 15 frames are half of the 0.5 s, so about 40. The margin of 3 covers one frame, which is worth
  // 80 / 30, about 2.7.
  EXPECT_NEAR(t->getPercentage(), 40, 3);
  for (int i = 0; i < 20; ++i) Director::instance().mainLoop(1 / 60.f);
  // By now 35 frames have run and the action needs 30; it must end exactly on 80, not near it or
  // beyond.
  EXPECT_FLOAT_EQ(t->getPercentage(), 80);
}

TEST_F(ProgressTimerTest, RadialQuarterShowsInTheFrame) {
  scene = startScene({1024, 768});
  ProgressTimer* t = timer(ProgressTimer::Type::Radial, 25);
  t->setScale(4);  // 400 x 80 on screen
  scene->addChild(t);
  Image image = frame();
  // Takes y from the bottom as the scene does, while image rows count from the top: y 70 is row
  // 697. Each pixel has four bytes.
  auto at = [&](int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(767 - y) * image.width + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  // The centre is at (200, 40), so the quarter covers x 200 to 400 and y 40 to 80. The other two
  // points lie left of it and below it.
  EXPECT_TRUE(render_test::near(at(300, 70), render_test::kRed));
  EXPECT_TRUE(render_test::near(at(100, 70), render_test::kBlack));
  EXPECT_TRUE(render_test::near(at(300, 10), render_test::kBlack));
}

}  // namespace
