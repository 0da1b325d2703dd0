// Easing curves: their shape, their exact ends, and how wrapped actions land.

#include <functional>
#include <string>
#include <vector>

#include "action_fixture.h"
#include "engine/actions.h"

using namespace engine;
using action_test::ActionFixture;

namespace {

// One row of the curve table: a factory that wraps an action in an ease, and one sample point on
// the resulting curve.
struct CurveCase {
  const char* name;
  // A factory and not a finished action, because the table is built before a fixture has set up
  // the director.
  std::function<ActionEase*(ActionInterval*)> make;
  float at;        // a progress inside the curve
  float expected;  // the curve's value there
};

// googletest looks up PrintTo by argument type; with it a failing case shows its name instead of
// raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class Curve : public ActionFixture, public ::testing::WithParamInterface<CurveCase> {};

// The ends are compared exactly because a wrapped action lands on its target only if the curve
// gives exactly 1 there. The delay is just something to wrap: ease() is called directly and no
// frame runs.
TEST_P(Curve, StartsAtZeroEndsAtExactlyOneAndHasItsShape) {
  ActionEase* ease = GetParam().make(DelayTime::create(1));
  EXPECT_EQ(ease->ease(0), 0.0f);
  EXPECT_EQ(ease->ease(1), 1.0f);
  EXPECT_NEAR(ease->ease(GetParam().at), GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Curve,
    ::testing::Values(
        CurveCase{"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
        CurveCase{"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.25f, 0.5f},
        CurveCase{"EaseInOutFirstHalf", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.25f,
                  0.0625f},
        CurveCase{"EaseInOutSecondHalf", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.75f,
                  0.9375f},
        CurveCase{"RateZeroIsLinear", [](ActionInterval* a) { return EaseIn::create(a, 0); }, 0.3f, 0.3f},
        // The first wobble peaks half a period in (0.15 for the default
        // period 0.3) at 2^-1.5 beyond the end.
        CurveCase{"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, 0.85f, -0.35355f},
        CurveCase{"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.15f, 1.35355f},
        CurveCase{"ElasticOutPeriodZeroIsDefault",
                  [](ActionInterval* a) { return EaseElasticOut::create(a, 0); }, 0.15f, 1.35355f},
        CurveCase{"ElasticInOutMiddle", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.4f); },
                  0.5f, 0.5f},
        CurveCase{"ElasticInOutPeak", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.4f); },
                  0.6f, 1.125f},
        CurveCase{"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 0.29289f},
        CurveCase{"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, 0.70711f},
        CurveCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.2f, -0.04645f},
        CurveCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.8f, 1.04645f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, ElasticMoveOvershootsAndLandsExactly) {
  // The new-monster board comes down from above the screen this way.
  node->setPosition({3.3f, 900});
  node->runAction(EaseElasticInOut::create(MoveTo::create(1, {0.3f, 384}), 0.4f));
  float lowest = 900;
  // Stops one frame before the end, so the low point comes from the curve itself; anything under
  // 384 proves the overshoot.
  for (int i = 0; i < 59; ++i) {
    frames(1);
    lowest = std::min(lowest, node->getPosition().y);
  }
  EXPECT_LT(lowest, 384);
  frames(1);
  EXPECT_EQ(node->getPosition(), Vec2(0.3f, 384));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, EasedRelativeActionAndItsReverseComeBack) {
  node->setPosition({10, 10});
  auto* there = EaseElasticIn::create(MoveBy::create(0.5f, {40, -20}));
  ActionEase* back = dynamic_cast<ActionEase*>(there->reverse());
  // Reversing swaps the curve as well as the move: what eased in must ease out on the way back.
  ASSERT_NE(dynamic_cast<EaseElasticOut*>(back), nullptr);
  node->runAction(
      Sequence::create(there, back, EaseInOut::create(MoveBy::create(0.5f, {5, 5}), 2)->reverse()));
  // Three pieces of 0.5 s. The first two cancel out and the third is a reversed (5, 5), so (10,
  // 10) ends at (5, 5).
  seconds(1.5f);
  EXPECT_NEAR(node->getPosition().x, 5, 1e-3f);
  EXPECT_NEAR(node->getPosition().y, 5, 1e-3f);
}

TEST_F(ActionFixture, EaseOfNothingIsNothing) {
  // Null passes through create, so wrapping a missing action yields null and not an ease around
  // nothing.
  EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
  EXPECT_EQ(EaseElasticInOut::create(nullptr), nullptr);
  EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
}

}  // namespace
