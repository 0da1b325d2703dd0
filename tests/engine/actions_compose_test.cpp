// Sequences, parallel pieces and repetition: order, timing and end states.

#include <string>
#include <vector>

#include "action_fixture.h"
#include "engine/actions.h"

using namespace engine;
using action_test::ActionFixture;

namespace {

// Tests here read order from `trace`: marks append to it as they fire, so the string shows both
// which call-backs ran and in what sequence.
class Compose : public ActionFixture {
 protected:
  // A call-back that appends `mark` to the trace.
  CallFunc* mark(const char* name) {
    // Only the pointer `name` is captured, so callers must pass text that outlives the action,
    // such as a literal.
    return CallFunc::create([this, name] { trace += name; });
  }
  std::string trace;
};

TEST_F(Compose, SequenceRunsInstantAndZeroLengthPiecesAtTheirMoment) {
  node->runAction(
      Sequence::create({mark("a"), MoveBy::create(0.5f, {30, 0}), mark("b"), DelayTime::create(0),
                        MoveBy::create(0, {0, 7}), mark("c"), MoveBy::create(0.5f, {30, 0}), mark("d")}));
  frames(1);
  EXPECT_EQ(trace, "a");
  // Frame 29 in total, one short of the first move's 30, so nothing after "a" may have fired.
  frames(28);
  EXPECT_EQ(trace, "a");
  frames(1);
  // Frame 30 ends the move and also runs "b", the zero delay, the zero-length move and "c", none
  // of which takes time.
  EXPECT_EQ(trace, "abc");
  EXPECT_EQ(node->getPosition(), Vec2(30, 7));
  frames(30);
  EXPECT_EQ(trace, "abcd");
  EXPECT_EQ(node->getPosition(), Vec2(60, 7));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A relative piece must read its start when its turn comes, not when the sequence starts: x goes 0
// to 100 to 110, and scale 1 to 2 to 4.
TEST_F(Compose, SequencePieceStartsFromWhereThePreviousOneLeftTheNode) {
  node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 100}), MoveBy::create(0.5f, {10, 0}),
                                   ScaleTo::create(0.25f, 2), ScaleBy::create(0.25f, 2)));
  seconds(1.5f);
  EXPECT_EQ(node->getPosition(), Vec2(110, 100));
  EXPECT_EQ(node->getScale(), 4);
}

TEST_F(Compose, NestedSequencesKeepOrderAndAddUpTheirLengths) {
  auto* inner = Sequence::create(mark("1"), DelayTime::create(0.25f), mark("2"));
  // Only the two 0.25 s delays add length, 15 frames each, so "2" is due on frame 15 and "3" with
  // the closing mark on frame 30.
  auto* outer = Sequence::create(Sequence::create(mark("<")), inner,
                                 Sequence::create(DelayTime::create(0.25f), mark("3")), mark(">"));
  EXPECT_FLOAT_EQ(outer->getDuration(), 0.5f);
  node->runAction(outer);
  frames(1);
  EXPECT_EQ(trace, "<1");
  frames(14);
  EXPECT_EQ(trace, "<12");
  frames(15);
  EXPECT_EQ(trace, "<123>");
}

// A null in the middle is passed over and does not end the list, or "b" and "c" would be lost.
TEST_F(Compose, SequenceOfInstantsRunsWhollyInOneFrameAndSkipsNullPieces) {
  node->runAction(Sequence::create(mark("a"), nullptr, mark("b"), Hide::create(), mark("c"), nullptr));
  frames(1);
  EXPECT_EQ(trace, "abc");
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Compose, OneLongFrameRunsEveryPieceOfASequenceInOrder) {
  node->runAction(Sequence::create(mark("a"), MoveBy::create(1, {10, 0}), mark("b"),
                                   MoveBy::create(1, {0, 10}), mark("c")));
  // One frame far longer than the 2 s sequence: each move must still be brought to its end before
  // the next starts, or the node would miss (10, 10).
  frame(30.0f);
  EXPECT_EQ(trace, "abc");
  EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(Compose, SpawnEndsEachPieceAtItsOwnLengthAndLastsAsLongAsTheLongest) {
  int calls = 0;
  auto* spawn = Spawn::create(MoveBy::create(1, {60, 0}), RotateBy::create(0.5f, 90),
                              CallFunc::create([&] { ++calls; }), Spawn::create(FadeTo::create(0.25f, 0)));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
  node->runAction(spawn);
  // The pieces end on different frames: the fade on 15, the rotation on 30, the move on 60. Each
  // must then hold its end value while the longer ones go on.
  seconds(0.25f);
  EXPECT_EQ(node->getOpacity(), 0);
  seconds(0.25f);
  EXPECT_EQ(node->getRotation(), 90);
  EXPECT_NEAR(node->getPosition().x, 30, 1e-3f);
  seconds(0.5f);
  EXPECT_EQ(node->getRotation(), 90);
  EXPECT_EQ(node->getPosition(), Vec2(60, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

class RepeatCount : public Compose, public ::testing::WithParamInterface<float> {};

// Seven runs of 0.1 s need 0.7 s. A 0.25 s frame crosses two run ends at once, and the 10 s frame
// must fit all seven runs into a single step.
TEST_P(RepeatCount, RunsExactlyTheAskedTimesWhateverTheFrameLength) {
  int runs = 0;
  auto* once = Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] { ++runs; }));
  node->runAction(Repeat::create(once, 7));
  for (float t = 0; t < 1.5f; t += GetParam()) frame(GetParam());
  EXPECT_EQ(runs, 7);
  EXPECT_NEAR(node->getPosition().x, 7, 1e-4f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, RepeatCount, ::testing::Values(1.0f / 60, 0.03f, 0.25f, 10.0f));

TEST_F(Compose, RepeatRestartsRelativePiecesAndRepeatsInstants) {
  // Each run scales from where the last one stopped: 1, 2, 4, 8.
  node->runAction(Repeat::create(ScaleBy::create(0.25f, 2), 3));
  node->runAction(Repeat::create(mark("x"), 3));
  node->runAction(Repeat::create(mark("never"), 0));
  seconds(1);
  EXPECT_EQ(node->getScale(), 8);
  EXPECT_EQ(trace, "xxx");
}

// After 1.5 s one run is complete and half of the next is applied, giving 10 + 5; dropping the
// left-over time would leave the node at 10.
TEST_F(Compose, RepeatForeverCarriesTheLeftOverTimeIntoTheNextRun) {
  int runs = 0;
  node->runAction(
      RepeatForever::create(Sequence::create(MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++runs; }))));
  frame(1.5f);
  EXPECT_EQ(runs, 1);
  EXPECT_NEAR(node->getPosition().x, 15, 1e-4f);
  frame(0.5f);
  EXPECT_EQ(runs, 2);
  EXPECT_NEAR(node->getPosition().x, 20, 1e-4f);
  seconds(10);
  EXPECT_EQ(runs, 12);
  EXPECT_NEAR(node->getPosition().x, 120, 1e-2f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// An instant uses up no frame time, so "repeat while time is left" would never finish; the rule is
// one run per frame.
TEST_F(Compose, RepeatForeverOfAnInstantRunsOncePerFrame) {
  int runs = 0;
  node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++runs; }))));
  frames(5);
  EXPECT_EQ(runs, 5);
}

// Inside a sequence the endless repeat counts as one 0.5 s run; otherwise "after" would never be
// reached.
TEST_F(Compose, RepeatForeverInsideASequencePlaysOneRun) {
  node->runAction(Sequence::create(RepeatForever::create(MoveBy::create(0.5f, {10, 0})), mark("after")));
  seconds(0.5f);
  EXPECT_EQ(node->getPosition(), Vec2(10, 0));
  EXPECT_EQ(trace, "after");
}

TEST_F(Compose, ClonesRunLikeTheOriginalAndNullIsRefused) {
  auto* original = Sequence::create(MoveBy::create(0.5f, {10, 0}), mark("a"));
  auto* other = Node::create();
  scene->addChild(other);
  node->runAction(Repeat::create(original, 2));
  // The copy's marks write to the same `trace`, so two runs on each of two nodes give four
  // letters.
  other->runAction(dynamic_cast<Action*>(Repeat::create(original->clone(), 2)->clone()));
  seconds(1);
  EXPECT_EQ(trace, "aaaa");
  EXPECT_EQ(node->getPosition(), other->getPosition());
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

}  // namespace
