// Single timed actions: where they end, when they end, and their reverses.

#include "engine/actions.h"

#include <functional>
#include <string>
#include <vector>

#include "action_fixture.h"

using namespace engine;
using action_test::ActionFixture;
using action_test::PercentNode;

namespace {

// Everything a timed action can change, so one table can check any of them.
struct Look {
  Vec2 position;
  float scaleX, scaleY, rotation;
  uint8_t opacity;
  // Member by member and exact, floats included, so an end state that is off by one rounding step
  // fails.
  bool operator==(const Look&) const = default;
};

Look lookOf(const Node* n) {
  return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity()};
}

// Opacity is cast to int because a uint8_t would be streamed as a character.
void PrintTo(const Look& l, std::ostream* os) {
  *os << "pos(" << l.position.x << "," << l.position.y << ") scale(" << l.scaleX << "," << l.scaleY
      << ") rot " << l.rotation << " opacity " << int(l.opacity);
}

struct EndCase {
  const char* name;
  // A factory, because the table is built before a fixture has set up the director; each test
  // creates its own action.
  std::function<ActionInterval*()> make;  // always 0.5 s long
  Look expected;                          // from the start look below
};

// Start values chosen so that start + (end - start) rounds away from end.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Opacity 200 lies strictly between the limits, so both fades have a distance to cover, and a
// rotation of 350 makes the short way to 10 pass through 360.
constexpr Look kStart{{3.3f, 350.0f}, 3.3f, 3.3f, 350.0f, 200};

class EndState : public ActionFixture, public ::testing::WithParamInterface<EndCase> {};

// Half a second is 30 frames. After 29 the look must still differ from the end, and frame 30 must
// hit it exactly, which plain interpolation from these start values would miss by rounding.
TEST_P(EndState, LandsExactlyOnTheLastFrameAndNotBefore) {
  node->setPosition(kStart.position);
  // One value sets both axes, which works because scaleX and scaleY are equal in kStart.
  node->setScale(kStart.scaleX);
  node->setRotation(kStart.rotation);
  node->setOpacity(kStart.opacity);
  node->runAction(GetParam().make());
  frames(29);
  EXPECT_NE(lookOf(node), GetParam().expected);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(1);
  EXPECT_EQ(lookOf(node), GetParam().expected);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Builds an expected look from the start look plus one change. Fields the change leaves alone must
// keep their start values, so an action that disturbs another property fails too.
Look with(std::function<void(Look&)> change) {
  Look l = kStart;
  change(l);
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EndState,
    ::testing::Values(
        EndCase{"MoveTo",
                [] {
                  return MoveTo::create(0.5f, {0.3f, 0.9f});
                },
                with([](Look& l) {
                  l.position = {0.3f, 0.9f};
                })},
        EndCase{"MoveBy",
                [] {
                  return MoveBy::create(0.5f, {10, -20});
                },
                with([](Look& l) {
                  // Written as the same sum of start and offset that the move should end on, since
                  // the comparison allows no rounding difference.
                  l.position = kStart.position + Vec2{10, -20};
                })},
        EndCase{"JumpTo",
                [] {
                  // Three jumps of height 40: the expected end has no trace of the height, so the
                  // jump's arc must be back at exactly zero on the last frame.
                  return JumpTo::create(0.5f, {0.3f, 0.9f}, 40, 3);
                },
                with([](Look& l) {
                  l.position = {0.3f, 0.9f};
                })},
        EndCase{"BezierTo",
                [] {
                  // The end point comes first, then the two control points, which shape the path
                  // but must not affect where it lands.
                  return BezierTo::create(0.5f, {{0.3f, 0.9f}, {50, 80}, {-20, 7}});
                },
                with([](Look& l) {
                  l.position = {0.3f, 0.9f};
                })},
        EndCase{"ScaleTo", [] { return ScaleTo::create(0.5f, 0.3f, 0.9f); },
                with([](Look& l) { l.scaleX = 0.3f, l.scaleY = 0.9f; })},
        EndCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 3.0f); },
                with([](Look& l) { l.scaleX = l.scaleY = 3.3f * 3.0f; })},
        EndCase{"RotateTo the short way", [] { return RotateTo::create(0.5f, 10.0f); },
                with([](Look& l) { l.rotation = 10.0f; })},
        EndCase{"RotateBy", [] { return RotateBy::create(0.5f, -720.0f); },
                with([](Look& l) { l.rotation = 350.0f - 720.0f; })},
        EndCase{"FadeTo", [] { return FadeTo::create(0.5f, 17); }, with([](Look& l) { l.opacity = 17; })},
        EndCase{"FadeIn", [] { return FadeIn::create(0.5f); }, with([](Look& l) { l.opacity = 255; })},
        EndCase{"FadeOut", [] { return FadeOut::create(0.5f); }, with([](Look& l) { l.opacity = 0; })}),
    [](const auto& info) {
      std::string name = info.param.name;
      // googletest accepts only letters, digits and underscores in parameter names, so the spaces
      // of "RotateTo the short way" have to go.
      std::erase(name, ' ');
      return name;
    });

TEST_F(ActionFixture, RotateToTurnsTheShortWayRound) {
  node->setRotation(350);
  node->runAction(RotateTo::create(1.0f, 10.0f));
  seconds(0.5f);
  // From 350 the short way to 10 is +20, so halfway is 360. The angle is not wrapped during the
  // turn; going the long way would give 180 here.
  EXPECT_NEAR(node->getRotation(), 360.0f, 0.01f);
}

// Two jumps share the second, 0.5 s each. The first peaks at 0.25 s, with a quarter of the
// distance covered (x = 25), and is back on the ground at 0.5 s.
TEST_F(ActionFixture, JumpRisesToItsHeightHalfwayThroughEachJump) {
  node->runAction(JumpBy::create(1.0f, {100, 0}, 40, 2));
  seconds(0.25f);
  EXPECT_NEAR(node->getPosition().x, 25, 0.01f);
  EXPECT_NEAR(node->getPosition().y, 40, 0.01f);
  seconds(0.25f);
  EXPECT_NEAR(node->getPosition().y, 0, 0.01f);
}

TEST_F(ActionFixture, BezierPassesThroughTheCurveNotTheStraightLine) {
  // Both control points above the chord pull the middle of the path up by
  // three quarters of their height.
  node->runAction(BezierBy::create(1.0f, {{100, 0}, {0, 80}, {100, 80}}));
  // Halfway along a cubic curve the four points weigh 1/8, 3/8, 3/8 and 1/8: x = 37.5 + 12.5 = 50
  // and y = 30 + 30 = 60.
  seconds(0.5f);
  EXPECT_NEAR(node->getPosition().x, 50, 0.01f);
  EXPECT_NEAR(node->getPosition().y, 60, 0.01f);
}

// Three actions drive one position in the same frames, so each must add its own movement and not
// write back a position worked out from its start alone. The offsets sum to x = 100 and y = 30 -
// 10 = 20, and the jump's share must stay after it ends at half time.
TEST_F(ActionFixture, RelativeMovesStackWhenRunTogether) {
  node->runAction(MoveBy::create(1.0f, {100, 0}));
  node->runAction(JumpBy::create(0.5f, {0, 30}, 20, 1));
  node->runAction(BezierBy::create(1.0f, {{0, -10}, {5, 5}, {-5, 5}}));
  seconds(1.0f);
  EXPECT_NEAR(node->getPosition().x, 100, 1e-3f);
  EXPECT_NEAR(node->getPosition().y, 20, 1e-3f);
}

struct ReverseCase {
  const char* name;
  std::function<ActionInterval*()> make;
};

void PrintTo(const ReverseCase& c, std::ostream* os) { *os << c.name; }

class Reverse : public ActionFixture, public ::testing::WithParamInterface<ReverseCase> {};

// Every property starts away from its default, so a reverse that resets to defaults instead of
// undoing the change is caught.
TEST_P(Reverse, RelativeActionThenItsReverseComesBack) {
  node->setPosition({5, 6});
  // Different values per axis show up a reverse that mixes up x and y. For ScaleBy, x goes 2, 8, 2
  // and y goes 0.5, 0.125, 0.5.
  node->setScale(2, 0.5f);
  node->setRotation(30);
  node->setOpacity(99);
  Look before = lookOf(node);
  ActionInterval* action = GetParam().make();
  node->runAction(Sequence::create({action, dynamic_cast<ActionInterval*>(action->reverse())}));
  // Each case lasts 1 s, so 2 s covers the action and its reverse.
  seconds(2.0f);
  Look after = lookOf(node);
  EXPECT_NEAR(after.position.x, before.position.x, 1e-3f);
  EXPECT_NEAR(after.position.y, before.position.y, 1e-3f);
  EXPECT_NEAR(after.scaleX, before.scaleX, 1e-5f);
  EXPECT_NEAR(after.scaleY, before.scaleY, 1e-5f);
  EXPECT_NEAR(after.rotation, before.rotation, 1e-3f);
  // Exact, unlike the floats above: opacity is an integer and no case in the table changes it.
  EXPECT_EQ(after.opacity, before.opacity);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Reverse,
    ::testing::Values(ReverseCase{"MoveBy",
                                  [] {
                                    return MoveBy::create(1, {30, -40});
                                  }},
                      ReverseCase{"JumpBy",
                                  [] {
                                    return JumpBy::create(1, {30, -40}, 25, 3);
                                  }},
                      ReverseCase{"BezierBy",
                                  [] {
                                    return BezierBy::create(1, {{30, -40}, {90, 10}, {-5, 60}});
                                  }},
                      ReverseCase{"ScaleBy", [] { return ScaleBy::create(1, 4, 0.25f); }},
                      ReverseCase{"RotateBy", [] { return RotateBy::create(1, 400); }},
                      ReverseCase{
                          "Sequence",
                          [] {
                            // A composite reverses by reversing its pieces, so both the move and
                            // the rotation have to be undone.
                            return Sequence::create(MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 9));
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, AbsoluteActionsAndScalingByZeroHaveNoReverse) {
  // An absolute target says nothing about where the node came from, and scaling by 0 has no
  // inverse factor. One such piece is enough to leave a whole sequence, spawn, repeat or ease
  // without a reverse, so callers must check for null.
  const std::vector<Action*> none = {MoveTo::create(1, {}),
                                     JumpTo::create(1, {}, 1, 1),
                                     BezierTo::create(1, {}),
                                     ScaleTo::create(1, 2),
                                     ScaleBy::create(1, 0),
                                     RotateTo::create(1, 2),
                                     FadeTo::create(1, 2),
                                     ProgressTo::create(1, 2),
                                     Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {})),
                                     Spawn::create(MoveBy::create(1, {}), MoveTo::create(1, {})),
                                     Repeat::create(MoveTo::create(1, {}), 2),
                                     EaseIn::create(MoveTo::create(1, {}), 2)};
  for (Action* action : none) EXPECT_EQ(action->reverse(), nullptr);
}

TEST_F(ActionFixture, FadeCascadesToChildren) {
  Node* child = Node::create();
  node->addChild(child);
  node->runAction(FadeOut::create(0.5f));
  seconds(0.25f);
  // Half of 255 is 127.5, hence the tolerance of 1.
  EXPECT_NEAR(child->getDisplayedOpacity(), 127, 1);
  seconds(0.25f);
  EXPECT_EQ(child->getDisplayedOpacity(), 0);
  // The fade reaches the child only through its displayed opacity; its own value stays as it was,
  // so it shows again once the parent does.
  EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(ActionFixture, OvershootingFadeIsClampedInsteadOfWrapping) {
  node->setOpacity(200);
  // The elastic curve peaks near 1.354, which asks for about 200 + 55 * 1.354 = 274. Kept in a
  // byte without clamping that would wrap to 18, far below the limit of 150 checked at the end.
  node->runAction(EaseElasticOut::create(FadeTo::create(1, 255)));
  int lowest = 255;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    lowest = std::min<int>(lowest, node->getOpacity());
  }
  EXPECT_GE(lowest, 150);
  EXPECT_EQ(node->getOpacity(), 255);
}

struct BlinkCase {
  bool visibleAtStart;
  bool stopEarly;
};

class BlinkTest : public ActionFixture, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkTest, TogglesTheAskedNumberOfTimesAndRestoresVisibility) {
  node->setVisible(GetParam().visibleAtStart);
  auto* blink = Blink::create(1.0f, 5);
  node->runAction(blink);
  int changes = 0;
  bool last = node->isVisible();
  // Five blinks in 60 frames take 12 frames each. Frame 27 is a quarter of the way into the third
  // blink, where visibility is flipped, so stopping there has something to restore.
  for (int i = 0; i < (GetParam().stopEarly ? 27 : 60); ++i) {
    frames(1);
    // Compares with the previous frame, so it counts changes of visibility and not frames spent
    // hidden.
    if (node->isVisible() != last) ++changes;
    last = node->isVisible();
  }
  if (GetParam().stopEarly) {
    EXPECT_NE(node->isVisible(), GetParam().visibleAtStart);  // caught in mid-blink
    // Stopping early must put back the visibility from before the blink, or a node could stay
    // hidden for good.
    node->stopAllActions();                                   // removal tells the blink to stop
  } else {
    EXPECT_EQ(changes, 10);  // five times away and back
  }
  EXPECT_EQ(node->isVisible(), GetParam().visibleAtStart);
}

INSTANTIATE_TEST_SUITE_P(Actions, BlinkTest,
                         ::testing::Values(BlinkCase{true, false}, BlinkCase{false, false},
                                           BlinkCase{true, true}, BlinkCase{false, true}));

TEST_F(ActionFixture, ProgressDrivesAPercentageHolderAndIgnoresOtherNodes) {
  auto* bar = PercentNode::create();
  scene->addChild(bar);
  bar->percentage = 80;
  bar->runAction(ProgressTo::create(1, 30));
  // The action still runs its full length on a node without a percentage and must then end
  // normally, as the count below checks.
  node->runAction(ProgressFromTo::create(1, 0, 100));  // a plain node: nothing to drive
  seconds(0.5f);
  // From 80 to 30, halfway is 80 - 25 = 55: ProgressTo starts from the value the node already has.
  EXPECT_NEAR(bar->percentage, 55, 0.01f);
  seconds(0.5f);
  EXPECT_EQ(bar->percentage, 30);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // The reverse swaps the ends to run from 0 to 100, so a quarter in gives 25 where the forward
  // action would give 75. The bar's current 30 plays no part.
  bar->runAction(ProgressFromTo::create(1, 100, 0)->reverse());
  seconds(0.25f);
  EXPECT_NEAR(bar->percentage, 25, 0.01f);
}

// The shape every custom timed action follows: a counter that writes
// from + t * (to - from), truncated, into its sink on every update.
class CountTo : public ActionInterval {
 public:
  // The constructor is private, so create is the way in; the new action is autoreleased and lives
  // on only if something such as runAction retains it.
  static CountTo* create(float duration, float from, float to, int* sink) {
    auto* action = new CountTo(from, to, sink);
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  // The copy writes to the same sink as the original, so running both at once would make them
  // overwrite each other.
  CountTo* clone() const override { return create(getDuration(), from_, to_, sink_); }
  CountTo* reverse() const override { return create(getDuration(), to_, from_, sink_); }
  // The value depends only on `t`, not on earlier calls, so long or skipped frames cannot make the
  // count drift.
  void update(float t) override { *sink_ = static_cast<int>(from_ + t * (to_ - from_)); }

 private:
  CountTo(float from, float to, int* sink) : from_(from), to_(to), sink_(sink) {}
  float from_, to_;
  // Borrowed, not owned: the int must outlive the last update.
  int* sink_;
};

TEST_F(ActionFixture, CustomTimedActionSeesProgressFromStartToExactlyOne) {
  int shown = -1;
  node->runAction(CountTo::create(2, 0, 1000, &shown));
  seconds(1);
  // With truncation, progress even slightly under one half would show 499.
  EXPECT_EQ(shown, 500);
  seconds(1);
  EXPECT_EQ(shown, 1000);

  node->runAction(Sequence::create(DelayTime::create(0.5f), CountTo::create(1, 10, 0, &shown)));
  frames(29);
  EXPECT_EQ(shown, 1000);  // still waiting
  frames(1);
  // The delay ends on frame 30 and the counter starts in that same frame at progress 0, which
  // already writes its `from` value of 10.
  EXPECT_EQ(shown, 10);
  // Nine frames of 60 are progress 0.15, and 10 - 1.5 = 8.5.
  frames(9);  // 8.5 is truncated toward zero
  EXPECT_EQ(shown, 8);
  // 9 + 51 completes the counter's 60 frames, so it must stand at exactly 0.
  frames(51);
  EXPECT_EQ(shown, 0);
}

}  // namespace
