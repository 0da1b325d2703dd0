/*
 * Checks how nodes order, place, tint, run and draw their children. Most tests build a small tree
 * of Node or LayerColor objects, change it, then compare what the getters report with values
 * worked out by hand or by a simple model. The tests about entering, actions and drawing first
 * start a scene and then step whole frames, since callbacks, actions and drawing are checked by
 * what those frames did. The drawing test puts a RecordingRenderer in the director and reads back
 * the rectangles it received.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core_fixture.h"
#include "engine/action_manager.h"
#include "engine/layer.h"
#include "recording_renderer.h"

using namespace engine;

namespace {
// Reduces the child list to its tags, so one vector comparison checks both who is there and in
// what order.
std::vector<int> tagsOf(const Node* parent) {
  std::vector<int> tags;
  for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
  return tags;
}

// Rotations go through floating point sines and cosines, so points are compared to within a
// thousandth instead of exactly.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
}  // namespace

// Lower z comes first and equal z keeps arrival order: tag 5 at z -5, then 2 and 4 at z 0, then 1
// and 3 at z 1.
TEST_F(CoreTest, ChildrenSortByZThenArrival) {
  Node* parent = Node::create();
  parent->addChild(Node::create(), 1, 1);
  parent->addChild(Node::create(), 0, 2);
  parent->addChild(Node::create(), 1, 3);
  parent->addChild(Node::create(), 0, 4);
  parent->addChild(Node::create(), -5, 5);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 2, 4, 1, 3}));

  parent->reorderChild(parent->getChildByTag(2), 0);  // counts as arriving now
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 2, 1, 3}));
  // Changing z on the child itself must move it in the parent's list too, without a call to
  // reorderChild: tag 3 goes from last to first.
  parent->getChildByTag(3)->setLocalZOrder(-9);
  EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 5, 4, 2, 1}));

  parent->addChild(Node::create(), 0, "named");
  EXPECT_EQ(parent->getChildByName("named")->getTag(), Node::kInvalidTag);
  parent->removeChildByTag(4);
  parent->removeChildByTag(404);  // no such child: nothing happens
  // Five tagged children plus the named one make six, and only the removal of tag 4 succeeded.
  EXPECT_EQ(parent->getChildrenCount(), 5u);
  EXPECT_EQ(parent->getChildByTag(4), nullptr);
}

// Children arriving a few at a time are slotted into the sorted list, many
// at a time resorted; either way the order is z, then arrival.
TEST_F(CoreTest, ChildrenArrivingInBatchesKeepZThenArrivalOrder) {
  Node* parent = Node::create();
  std::vector<std::pair<int, int>> reference;  // (z, tag) in arrival order
  int tag = 0;
  auto arrive = [&](int count) {
    for (int i = 0; i < count; ++i, ++tag) {
      // Tags 0 to 4 get z -2, 0, 2, -1, 1 and the pattern then repeats, so arrivals are out of
      // order and each z has many ties.
      int z = (tag * 7) % 5 - 2;
      parent->addChild(Node::create(), z, tag);
      reference.emplace_back(z, tag);
    }
  };
  auto expectedTags = [&] {
    auto sorted = reference;
    // The sort must be stable: reference is in arrival order, and only a stable sort keeps that
    // order among equal z.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<int> tags;
    for (auto& [z, t] : sorted) tags.push_back(t);
    return tags;
  };
  // The list is read after each batch, so the next batch joins children that have already been put
  // in order. In all 69 children arrive, with tags 0 to 68.
  for (int batch : {30, 1, 3, 16, 17, 2}) {
    SCOPED_TRACE(batch);
    arrive(batch);
    EXPECT_EQ(tagsOf(parent), expectedTags());
  }
  // Leaving from the middle of the sorted part, then one more arrival.
  for (int gone : {0, 15, 40}) {
    parent->removeChildByTag(gone);
    // Each tag in the loop arrived exactly once, so find_if finds an entry; erasing at end() would
    // be undefined.
    reference.erase(
        std::find_if(reference.begin(), reference.end(), [&](auto& e) { return e.second == gone; }));
  }
  // This is tag 69 with z 1, which must land behind the remaining children of z 1 and before those
  // of z 2.
  arrive(1);
  EXPECT_EQ(tagsOf(parent), expectedTags());
}

TEST_F(CoreTest, BoundingBoxIsInParentSpace) {
  struct Case {
    const char* what;
    Vec2 anchor, position;
    Size size;
    Vec2 scale;
    float rotation;
    bool ignoreAnchor;
    Rect expected;
  };
  // The centred, scaled box is 200 by 100 around (100, 100), so it starts at (0, 50). In the
  // clockwise corner case the far end (100, 0) turns to (0, -100) and the top (0, 50) to (50, 0).
  // The mirrored box spans x -10 to 0 and still has a positive width.
  const Case cases[] = {
      {"plain", {0, 0}, {10, 20}, {100, 50}, {1, 1}, 0, false, {10, 20, 100, 50}},
      {"centred, scaled", {0.5f, 0.5f}, {100, 100}, {100, 50}, {2, 2}, 0, false, {0, 50, 200, 100}},
      {"centred, quarter turn", {0.5f, 0.5f}, {100, 100}, {100, 50}, {1, 1}, 90, false, {75, 50, 50, 100}},
      {"corner, quarter turn clockwise", {0, 0}, {0, 0}, {100, 50}, {1, 1}, 90, false, {0, -100, 50, 100}},
      {"anchor ignored for position", {0.5f, 0.5f}, {10, 10}, {100, 50}, {1, 1}, 0, true, {10, 10, 100, 50}},
      {"mirrored", {0, 0}, {0, 0}, {10, 10}, {-1, 1}, 0, false, {-10, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = Node::create();
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setContentSize(c.size);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    Rect box = node->getBoundingBox();
    expectNear(box.origin, c.expected.origin);
    expectNear({box.size.width, box.size.height}, {c.expected.size.width, c.expected.size.height});
  }
}

// Compares a node whose box was read before the change with a fresh one that was never read. Both
// get the same change, so a difference means the first node kept something from its earlier state.
TEST_F(CoreTest, OwnTransformFollowsEachChangeMadeAfterItWasRead) {
  struct Change {
    const char* what;
    std::function<void(Node*)> apply;
  };
  const Change changes[] = {
      {"position", [](Node* n) { n->setPosition(30, -5); }},
      {"anchor",
       [](Node* n) {
         n->setAnchorPoint({1, 0.25f});
       }},
      {"content size",
       [](Node* n) {
         n->setContentSize({60, 10});
       }},
      {"scale x", [](Node* n) { n->setScaleX(3); }},
      {"scale y", [](Node* n) { n->setScaleY(-2); }},
      {"rotation", [](Node* n) { n->setRotation(30); }},
      {"anchor ignored", [](Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
  };
  // The starting box is 40 by 20 around (100, 100), that is origin (80, 90). Each change in the
  // table alters it.
  auto prepared = [] {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    return node;
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Node* read = prepared();
    // This read has to come before the change. Without it the node would work out its transform
    // for the first time afterwards, and a stale one could not show up.
    const Rect before = read->getBoundingBox();
    change.apply(read);
    Node* fresh = prepared();
    change.apply(fresh);
    const Rect expected = fresh->getBoundingBox();
    const Rect after = read->getBoundingBox();
    // Makes sure the change is visible in the box at all; otherwise two unchanged boxes would
    // agree and prove nothing.
    EXPECT_FALSE(after == before);
    expectNear(after.origin, expected.origin);
    expectNear({after.size.width, after.size.height}, {expected.size.width, expected.size.height});
  }
}

TEST_F(CoreTest, WorldAndNodeSpaceRoundTrip) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setRotation(30);
  parent->setScale(1.5f);
  Node* child = Node::create();
  child->setContentSize({40, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  // Half of 40 by 20 is (20, 10), so the child's anchor has the same numbers in its own space as
  // its position has in the parent's. The later comparison uses one point for both sides because
  // of this.
  child->setPosition(20, 10);
  child->setRotation(-45);
  child->setScale(2, 0.5f);
  parent->addChild(child);

  // Two opposite corners and a point outside the content, since conversion is not limited to the
  // node's own area.
  for (Vec2 p : {Vec2(0, 0), Vec2(40, 20), Vec2(-13.5f, 7.25f)})
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
  // The anchor lands on the position, whatever the child's own transform.
  expectNear(child->convertToWorldSpace({20, 10}), parent->convertToWorldSpace({20, 10}));
  Node* lone = Node::create();
  lone->setPosition(5, 5);
  // A clockwise quarter turn takes (10, 0) to (0, -10), and adding the position (5, 5) gives (5,
  // -5).
  lone->setRotation(90);
  expectNear(lone->convertToWorldSpace({10, 0}), {5, -5});  // clockwise, y up
}

TEST_F(CoreTest, OpacityAndColourCascade) {
  Node* board = Node::create();
  Node* item = Node::create();
  Node* icon = Node::create();
  board->addChild(item);
  item->addChild(icon);
  board->setOpacity(128);
  item->setOpacity(128);
  // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. The icon's own 255 leaves
  // that value unchanged.
  EXPECT_EQ(item->getDisplayedOpacity(), 64);
  EXPECT_EQ(icon->getDisplayedOpacity(), 64);

  // The switch governs what the item passes down, not what it receives: the icon returns to its
  // own 255 while the item still fades with the board.
  item->setCascadeOpacityEnabled(false);
  EXPECT_EQ(icon->getDisplayedOpacity(), 255);
  EXPECT_EQ(item->getDisplayedOpacity(), 64);

  Node* late = Node::create();
  board->addChild(late);  // joins an already faded board
  EXPECT_EQ(late->getDisplayedOpacity(), 128);
  EXPECT_EQ(late->getOpacity(), 255);

  // Colours multiply per channel, so red is 255 * 128 / 255 = 128, green the same and blue 0. The
  // icon still receives it, because turning off the opacity cascade leaves the colour cascade on.
  board->setColor({255, 128, 0});
  item->setColor({128, 255, 255});
  EXPECT_EQ(item->getDisplayedColor(), (Color3B{128, 128, 0}));
  EXPECT_EQ(icon->getDisplayedColor(), (Color3B{128, 128, 0}));
}

TEST_F(CoreTest, EnterExitOrderAndCleanup) {
  Scene* scene = runScene();
  JournalNode* parent = JournalNode::create(&journal, "p");
  JournalNode* child = JournalNode::create(&journal, "c");
  parent->addChild(child);
  scene->addChild(parent);
  // Children come before their parent in both phases, and the second phase starts only when the
  // whole subtree has finished the first.
  EXPECT_EQ(journal, (std::vector<std::string>{"c enter", "p enter", "c entered", "p entered"}));
  EXPECT_TRUE(child->isRunning());

  auto* action = RecordingAction::create(10);
  child->runAction(action);
  int calls = 0;
  child->schedule([&](float) { ++calls; }, "tick");
  frames(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(action->progress.size(), 2u);

  journal.clear();
  // The scene's reference goes with the removal, so the test holds its own to be able to question
  // parent and child afterwards. The release below then frees both, which the alive count
  // confirms.
  parent->retain();
  parent->removeFromParentAndCleanup(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c leaving", "p leaving", "c exit", "p exit", "c cleanup",
                                               "p cleanup"}));
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  parent->release();
  EXPECT_EQ(JournalNode::alive, 0);
}

TEST_F(CoreTest, RemovalWithoutCleanupPausesAndReentryResumes) {
  Scene* scene = runScene();
  Node* node = Node::create();
  scene->addChild(node);
  auto* action = RecordingAction::create(10);
  node->runAction(action);
  int calls = 0;
  node->schedule([&](float) { ++calls; }, "tick");
  frames(1);

  // Keeps the node alive while it has no parent. Once the scene has it again, the test gives this
  // reference back.
  node->retain();
  node->removeFromParentAndCleanup(false);
  // Frames spent outside the scene must not count: the totals stay at 1 here and reach 2 only with
  // the single frame after re-entry.
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(action->progress.size(), 1u);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

  scene->addChild(node);
  node->release();
  frames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(action->progress.size(), 2u);
}

TEST_F(CoreTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
  Scene* scene = runScene();
  Node* node = Node::create();
  auto* action = RecordingAction::create(1);
  // The action starts while the node has no parent; it must be kept and get its first progress in
  // the first frame after the node enters.
  node->runAction(action);
  scene->addChild(node);
  frames(1);
  EXPECT_EQ(action->progress.size(), 1u);
}

// A child with negative z is drawn before its parent's own fill and one with positive z after it,
// so the order is below, back, above. Hiding a layer also hides its child, which leaves three
// rectangles.
TEST_F(CoreTest, VisitDrawsInZOrderAndSkipsHiddenSubtrees) {
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  Scene* scene = runScene();
  LayerColor* back = LayerColor::create({0, 0, 255, 255}, 100, 100);
  back->setPosition(10, 10);
  LayerColor* below = LayerColor::create({255, 0, 0, 255}, 10, 10);
  LayerColor* above = LayerColor::create({0, 255, 0, 255}, 10, 10);
  above->setPosition(5, 5);
  back->addChild(above, 1);
  back->addChild(below, -1);
  scene->addChild(back);
  LayerColor* hidden = LayerColor::create({9, 9, 9, 255}, 10, 10);
  hidden->addChild(LayerColor::create({8, 8, 8, 255}, 1, 1));
  hidden->setVisible(false);
  scene->addChild(hidden);
  frames(1);

  ASSERT_EQ(renderer.quads.size(), 3u);
  EXPECT_EQ(renderer.quads[0].color, (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(renderer.quads[1].color, (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(renderer.quads[2].world, (Rect{15, 15, 10, 10}));
  EXPECT_EQ(renderer.quads[2].color, (Color4B{0, 255, 0, 255}));  // a fill is not a tint

  back->setPosition(20, 20);  // moving the parent moves what it carries
  hidden->setVisible(true);
  frames(1);
  // The renderer empties its lists at the start of each frame, so this is 3 plus the layer and
  // child now shown, not a running total.
  ASSERT_EQ(renderer.quads.size(), 5u);
  EXPECT_EQ(renderer.quads[2].world, (Rect{25, 25, 10, 10}));
}
