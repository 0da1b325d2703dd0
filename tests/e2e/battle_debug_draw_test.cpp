// The development overlay of the battle: with its switch on, a drawn frame
// shows every monster's hit rectangle, the lanes, the gate's line and the
// knife's segments where the battle has them; with it off, nothing of it.

#include <cmath>

#include "battle/BattleDebugDraw.h"
#include "battle/GateLane.h"
#include "battle_fixture.h"
#include "enemies/Monster.h"
#include "engine/recording_renderer.h"
#include "weapons/Wound.h"

namespace battletest {
namespace {

using Overlay = BattleDebugDraw;

class DebugDrawTest : public BattleTest {
 protected:
  void TearDown() override {
    // The switch is static and would outlast this test, leaving the overlay on for battles of
    // later tests in the same process.
    Overlay::setEnabled(false);
    BattleTest::TearDown();
  }
  // Three workers on the field, walking, and a knife stroke across them.
  void startWithMonstersAndASlash() {
    writeWaves(0, 1, "0,0,0,0,3,0.1,0,0,0,0,0,0,0\n");
    startBattle(0, 1);
    introduceAllKinds();
    // All three must have been created before the wait that follows lets them walk onto the field.
    ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 3; }, kAnnouncements + 1));
    waitSeconds(3);
    runner_->touchDown({300, 300});
    runner_->step();
    // The touch is moved but not lifted, and each part gets a frame of its own, so the slash is
    // still live when the next frame is recorded.
    runner_->touchMove({700, 420});
    runner_->step();
  }
  // The next frame, drawn through a renderer that keeps what it was given.
  void recordFrame() {
    // The recorder takes the place of the real renderer for a single frame. Putting the real one
    // back matters for what is drawn later, such as the screenshot at the end of the first test.
    engine::Director::instance().setRenderer(&recorded_);
    runner_->step();
    engine::Director::instance().setRenderer(renderer_.get());
  }
  // Hidden slashes are left out, as the overlay is expected to draw a segment for the visible one.
  std::vector<const Wound*> liveSlashes() {
    std::vector<const Wound*> slashes;
    for (engine::Node* child : battle()->getChildren())
      if (auto* slash = dynamic_cast<const Wound*>(child); slash && slash->isVisible())
        slashes.push_back(slash);
    return slashes;
  }
  bool hasOverlayNode() {
    for (engine::Node* child : battle()->getChildren())
      if (dynamic_cast<Overlay*>(child)) return true;
    return false;
  }
  // The overlay is recognised by its colours alone, so whatever else the frame draws does not
  // disturb the count.
  int quadsOf(engine::Color4B colour) {
    int n = 0;
    for (const auto& quad : recorded_.quads) n += quad.color == colour;
    return n;
  }
  // Slanted lines arrive as triangles instead of quads, so their corners are collected by vertex
  // colour.
  std::vector<engine::Vec2> cornersOf(engine::Color4B colour) {
    std::vector<engine::Vec2> corners;
    for (const auto& v : recorded_.triangles)
      if (v.color == colour) corners.push_back(v.position);
    return corners;
  }
  RecordingRenderer recorded_;
};

bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

TEST_F(DebugDrawTest, OnItDrawsHitRectanglesLanesTheGateLineAndTheKnifeSegments) {
  Overlay::setEnabled(true);
  startWithMonstersAndASlash();
  recordFrame();
  ASSERT_TRUE(hasOverlayNode());

  ASSERT_EQ(battle()->getMonsters().size(), 3u);
  for (const Monster* monster : battle()->getMonsters()) {
    // Read after the recorded frame with no step in between, so the rectangle is the one that
    // frame was drawn from.
    const engine::Rect r = monster->getMrect();
    bool bottomEdge = false;
    for (const auto& quad : recorded_.quads)
      bottomEdge |= quad.color == Overlay::kHitColour && near(quad.world.origin.x, r.origin.x) &&
                    near(quad.world.origin.y, r.origin.y) && near(quad.world.size.width, r.size.width);
    EXPECT_TRUE(bottomEdge) << "the hit rectangle at " << r.origin.x << "," << r.origin.y;
  }
  // Twelve in all for three monsters, which also rules out rectangles drawn twice or for something
  // else.
  EXPECT_EQ(quadsOf(Overlay::kHitColour), 4 * 3) << "four edges a monster";

  // Each lane has its own colour. The band is matched by its middle, so its thickness does not
  // matter here.
  for (int lane = 0; lane < kLaneCount; ++lane) {
    bool band = false;
    for (const auto& quad : recorded_.quads)
      band |= quad.color == Overlay::kLaneColours[lane] && near(quad.world.size.width, 1024) &&
              near(quad.world.midY(), Monster::laneHeight(lane));
    EXPECT_TRUE(band) << "lane " << lane;
  }

  // The gate's line runs through both of its end points.
  const std::vector<engine::Vec2> gateLine = cornersOf(Overlay::kGateColour);
  // Six corners are two triangles, which make up one thick line.
  ASSERT_EQ(gateLine.size(), 6u);
  const GateLane* gate = battle()->getGate();
  ASSERT_NE(gate, nullptr);
  // The corners lie to both sides of the line, half its thickness away, hence the absolute value
  // and the small allowance.
  for (const engine::Vec2& corner : gateLine) EXPECT_LT(std::fabs(gate->lineSide(corner)), 1.5f);
  EXPECT_EQ(quadsOf(Overlay::kGateColour), kLaneCount) << "where each lane strikes the gate";

  // The stroke's segment, centred where the slash is.
  const std::vector<const Wound*> slashes = liveSlashes();
  // One stroke, one slash: the six corners below can then belong to no other.
  ASSERT_EQ(slashes.size(), 1u);
  const std::vector<engine::Vec2> knife = cornersOf(Overlay::kKnifeColour);
  ASSERT_EQ(knife.size(), 6u);
  engine::Vec2 centre;
  // The two triangles share two opposite corners, which count twice, but these balance each other,
  // so the mean of all six is still the middle of the segment.
  for (const engine::Vec2& corner : knife) centre = centre + corner * (1.0f / 6);
  const engine::Vec2 middle = (slashes[0]->getPoint1() + slashes[0]->getPoint2()) * 0.5f;
  EXPECT_LT(centre.distance(middle), 1.0f);
  EXPECT_EQ(engine::missingAssetCount(), 0);

  screenshot("debug_draw.png");
}

TEST_F(DebugDrawTest, OffTheBattleHasNoOverlayAndDrawsNoneOfIt) {
  startWithMonstersAndASlash();
  recordFrame();
  EXPECT_FALSE(hasOverlayNode());
  // A slash is there to be drawn, so the empty result for the knife colour comes from the switch
  // and not from an idle field.
  ASSERT_FALSE(liveSlashes().empty());
  EXPECT_EQ(quadsOf(Overlay::kHitColour), 0);
  EXPECT_EQ(quadsOf(Overlay::kGateColour), 0);
  for (engine::Color4B colour : Overlay::kLaneColours) EXPECT_EQ(quadsOf(colour), 0);
  EXPECT_TRUE(cornersOf(Overlay::kKnifeColour).empty());
  EXPECT_TRUE(cornersOf(Overlay::kGateColour).empty());
}

}  // namespace
}  // namespace battletest
