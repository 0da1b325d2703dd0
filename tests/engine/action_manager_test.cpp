/*
 * Runs recording actions on nodes of a live scene, steps it frame by frame, then checks which
 * actions still run and which progress values they received. A test that reads an action after it
 * has ended or been stopped retains it first and releases it when done.
 */
#include "engine/action_manager.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/autorelease_pool.h"

using namespace engine;

TEST_F(CoreTest, TimedActionEndsExactlyAtItsDuration) {
  Scene* scene = runScene();
  auto* action = RecordingAction::create(0.5f);
  action->retain();
  scene->runAction(action);
  // Half a second is 30 frames, so 29 must leave the action running just below 1.
  frames(29);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
  EXPECT_LT(action->progress.back(), 1.0f);
  frames(1);
  EXPECT_EQ(action->progress.size(), 30u);
  EXPECT_EQ(action->progress.back(), 1.0f);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(action->getTarget(), nullptr);  // stopped
  action->release();
}

TEST_F(CoreTest, ZeroLengthActionRunsOnceAtTheEnd) {
  Scene* scene = runScene();
  auto* action = RecordingAction::create(0);
  action->retain();
  scene->runAction(action);
  frames(2);
  // The second frame must add nothing: a zero-length action gets one update, straight at 1.
  EXPECT_EQ(action->progress, std::vector<float>{1.0f});
  action->release();
}

TEST_F(CoreTest, TagsFindAndStopActions) {
  Scene* scene = runScene();
  auto* tagged = RecordingAction::create(1);
  tagged->setTag(7);
  scene->runAction(tagged);
  scene->runAction(RecordingAction::create(1));
  scene->runAction(tagged);  // already running: refused
  EXPECT_EQ(scene->getActionByTag(7), tagged);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 2u);
  scene->stopActionByTag(7);
  EXPECT_EQ(scene->getActionByTag(7), nullptr);
  EXPECT_EQ(scene->getNumberOfRunningActions(), 1u);
}

TEST_F(CoreTest, ActionsMayRemoveNodesAndStopActionsFromInside) {
  Scene* scene = runScene();
  Node* self = Node::create();
  Node* other = Node::create();
  Node* bystander = Node::create();
  for (Node* n : {self, other, bystander}) scene->addChild(n);
  auto* otherAction = RecordingAction::create(1);
  otherAction->retain();
  other->runAction(otherAction);
  auto* bystanderAction = RecordingAction::create(1);
  bystander->runAction(bystanderAction);
  self->runAction(RecordingAction::create(1, [&](float) {
    other->stopAllActions();
    self->removeFromParent();  // its node goes while its action steps
  }));
  // A second action on the same node, which must also cope with the node going away.
  self->runAction(RecordingAction::create(1));
  // Drops the pool's references before stepping, so that removing the node inside the call-back
  // can free it instead of merely detaching it.
  AutoreleasePool::current().drain();

  frames(2);
  EXPECT_EQ(scene->getChildrenCount(), 2u);
  EXPECT_EQ(otherAction->progress.size(), 1u);  // stepped before the stop, never after
  EXPECT_EQ(bystanderAction->progress.size(), 2u);
  otherAction->release();
  other->runAction(RecordingAction::create(1));  // after a stop-all, new actions still run
  frames(1);
  EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}
