// Call-backs and removal from inside running actions: the node may go away
// or lose all its actions in the middle of a composite, and nothing may
// touch freed memory or keep driving it (run under the sanitizer preset).

#include <string>

#include "action_fixture.h"
#include "engine/actions.h"

using namespace engine;
using action_test::ActionFixture;

namespace {

// Wraps `piece` in the composites the game nests call-backs in.
enum class Wrapping { Sequence, SpawnInSequence, RepeatForever, Eased };

FiniteTimeAction* wrap(Wrapping how, FiniteTimeAction* callback, FiniteTimeAction* after) {
  switch (how) {
    case Wrapping::Sequence:
      return Sequence::create(MoveBy::create(0.1f, {1, 0}), callback, after);
    case Wrapping::SpawnInSequence:
      return Sequence::create(DelayTime::create(0.1f), Spawn::create(callback, after));
    case Wrapping::RepeatForever:
      return RepeatForever::create(Sequence::create(DelayTime::create(0.1f), callback, after));
    case Wrapping::Eased:
      return EaseElasticOut::create(Sequence::create(DelayTime::create(0.1f), callback, after));
  }
  return nullptr;
}

class CallbackInside : public ActionFixture, public ::testing::WithParamInterface<Wrapping> {};

TEST_P(CallbackInside, RemovingTheOwnNodeFromTheCallbackIsSafe) {
  Node* doomed = Node::create();  // owned by the scene only: removal frees it
  scene->addChild(doomed);
  doomed->runAction(wrap(GetParam(), CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
                         MoveBy::create(0.1f, {0, 5})));
  doomed->runAction(RotateBy::create(5, 90));
  frame(0.05f);
  frame(10.0f);  // one long frame crosses the call-back and what follows it
  frames(3);
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` is left
}

TEST_P(CallbackInside, StoppingAllActionsFromTheCallbackStopsEverything) {
  node->runAction(
      wrap(GetParam(), CallFuncN::create([](Node* n) { n->stopAllActions(); }), ScaleBy::create(0.1f, 2)));
  node->runAction(MoveBy::create(5, {100, 0}));
  frame(0.05f);
  frame(10.0f);
  Vec2 stoppedAt = node->getPosition();
  frames(30);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getPosition(), stoppedAt);
}

INSTANTIATE_TEST_SUITE_P(Actions, CallbackInside,
                         ::testing::Values(Wrapping::Sequence, Wrapping::SpawnInSequence,
                                           Wrapping::RepeatForever, Wrapping::Eased));

TEST_F(ActionFixture, RemoveSelfEndsASequenceByRemovingTheNode) {
  Node* effect = Node::create();
  effect->retain();
  scene->addChild(effect);
  effect->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create()));
  frames(29);
  EXPECT_EQ(effect->getParent(), scene);
  frames(1);
  EXPECT_EQ(effect->getParent(), nullptr);
  EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);
  effect->release();
}

TEST_F(ActionFixture, CallFuncNGetsTheNodeAndVisibilityInstantsApply) {
  Node* seen = nullptr;
  node->runAction(Sequence::create(Hide::create(), CallFuncN::create([&](Node* n) { seen = n; }),
                                   DelayTime::create(0.1f), ToggleVisibility::create(),
                                   Place::create({4, 2})));
  frames(1);
  EXPECT_EQ(seen, node);
  EXPECT_FALSE(node->isVisible());
  seconds(0.1f);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(4, 2));
}

TEST_F(ActionFixture, ActionRunFromACallbackStartsOnTheNextFrame) {
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                     n->runAction(MoveBy::create(0.5f, {50, 0}));
                                   })));
  seconds(0.1f);
  EXPECT_EQ(node->getPosition().x, 0);
  seconds(0.5f);
  EXPECT_NEAR(node->getPosition().x, 50, 1e-4f);
}

}  // namespace
