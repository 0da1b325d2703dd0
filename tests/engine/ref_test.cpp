/*
 * Follows reference-counted objects to the moment they die: when a pool drains, when a nested pool
 * ends, after a frame, and when a vector lets go. The tests share one live-object counter, so each
 * relies on it starting at zero and brings it back there. Objects come from a factory that leaves
 * their first reference with the current pool, so whatever must outlive a drain has to be retained
 * or held by a container first.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/autorelease_pool.h"
#include "engine/ref_vector.h"

using namespace engine;

namespace {
struct Counted : Ref {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  static Counted* make() {
    auto* c = new Counted();
    c->autorelease();
    return c;
  }
};
}  // namespace

TEST(AutoreleasePool, DrainFreesUnclaimedAndKeepsRetained) {
  AutoreleasePool pool;
  Counted* dropped = Counted::make();
  Counted* kept = Counted::make();
  // The count goes from 1 to 2 here and the drain takes it back to 1, so the object lives until
  // the explicit release.
  kept->retain();
  EXPECT_TRUE(pool.contains(dropped));
  EXPECT_EQ(Counted::alive, 2);
  pool.drain();
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(kept->referenceCount(), 1u);
  kept->release();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(AutoreleasePool, NestedPoolTakesAutoreleasesUntilDestroyed) {
  AutoreleasePool outer;
  {
    AutoreleasePool inner;
    Counted::make();
    EXPECT_EQ(&AutoreleasePool::current(), &inner);
    EXPECT_EQ(outer.size(), 0u);
  }
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(&AutoreleasePool::current(), &outer);
}

TEST_F(CoreTest, DirectorDrainsThePoolAfterEachFrame) {
  Scene* scene = runScene();
  Node* child = Node::create();
  scene->addChild(child);
  Counted* loose = Counted::make();
  (void)loose;
  ASSERT_EQ(Counted::alive, 1);
  frames(1);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(child->referenceCount(), 1u);  // the parent's reference only
  EXPECT_EQ(scene->getChildren().front(), child);
}

TEST(RefVector, RetainsWhileHeldAndToleratesBadInput) {
  AutoreleasePool pool;
  Counted* a = Counted::make();
  Counted* b = Counted::make();
  {
    RefVector<Counted> list;
    list.pushBack(a);
    list.pushBack(nullptr);
    list.insert(0, b);
    list.insert(99, a);  // past the end appends
    // Leaves the list as sole owner, with two references to a and one to b. The null was not
    // stored, so the order is b, a, a.
    pool.drain();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0), b);
    EXPECT_EQ(list.index(a), 1);
    EXPECT_EQ(list.at(7), nullptr);
    list.erase(7);
    EXPECT_TRUE(list.eraseObject(a, /*all=*/true));
    EXPECT_FALSE(list.contains(a));
    EXPECT_EQ(list.index(a), RefVector<Counted>::npos);
    EXPECT_EQ(Counted::alive, 1);  // a went with its last reference

    RefVector<Counted> copy = list;
    list.clear();
    EXPECT_EQ(Counted::alive, 1);  // the copy still holds b
  }
  EXPECT_EQ(Counted::alive, 0);
}
