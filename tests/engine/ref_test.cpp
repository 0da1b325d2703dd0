/*
 * Follows reference counts through the autorelease pool, the director's frame and RefVector, using
 * an object that counts its living instances. That count is static and shared by the tests, so
 * each one brings it back to zero before it ends. A new pool becomes the current one and takes
 * what is autoreleased until it is destroyed.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/autorelease_pool.h"
#include "engine/ref_vector.h"

using namespace engine;

namespace {
struct CountedRef : Ref {
  static inline int alive = 0;
  CountedRef() { ++alive; }
  ~CountedRef() override { --alive; }
  // Hands the creator's reference to the current pool, so the object dies at the next drain unless
  // somebody retained it.
  static CountedRef* make() {
    auto* c = new CountedRef();
    c->autorelease();
    return c;
  }
};
}  // namespace

TEST(AutoreleasePool, DrainFreesUnclaimedAndKeepsRetained) {
  AutoreleasePool pool;
  CountedRef* dropped = CountedRef::make();
  CountedRef* kept = CountedRef::make();
  // Now two references: the drain gives back the pool's, and this one remains to be released by
  // hand.
  kept->retain();
  EXPECT_TRUE(pool.contains(dropped));
  EXPECT_EQ(CountedRef::alive, 2);
  pool.drain();
  EXPECT_EQ(CountedRef::alive, 1);
  EXPECT_EQ(kept->referenceCount(), 1u);
  kept->release();
  EXPECT_EQ(CountedRef::alive, 0);
}

TEST(AutoreleasePool, NestedPoolTakesAutoreleasesUntilDestroyed) {
  AutoreleasePool outer;
  {
    AutoreleasePool inner;
    CountedRef::make();
    EXPECT_EQ(&AutoreleasePool::current(), &inner);
    EXPECT_EQ(outer.size(), 0u);
  }
  EXPECT_EQ(CountedRef::alive, 0);
  EXPECT_EQ(&AutoreleasePool::current(), &outer);
}

TEST_F(CoreTest, DirectorDrainsThePoolAfterEachFrame) {
  Scene* scene = runScene();
  Node* child = Node::create();
  scene->addChild(child);
  CountedRef* loose = CountedRef::make();
  (void)loose;
  ASSERT_EQ(CountedRef::alive, 1);
  // The end of the frame drains the pool, which frees loose and takes the creation reference of
  // child.
  frames(1);
  EXPECT_EQ(CountedRef::alive, 0);
  EXPECT_EQ(child->referenceCount(), 1u);  // the parent's reference only
  EXPECT_EQ(scene->getChildren().front(), child);
}

TEST(RefVector, RetainsWhileHeldAndToleratesBadInput) {
  AutoreleasePool pool;
  CountedRef* a = CountedRef::make();
  CountedRef* b = CountedRef::make();
  {
    RefVector<CountedRef> list;
    list.pushBack(a);
    list.pushBack(nullptr);
    list.insert(0, b);
    list.insert(99, a);  // past the end appends
    // The list is now b, a, a, since the null was ignored. Draining here leaves the list as the
    // only holder.
    pool.drain();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0), b);
    EXPECT_EQ(list.index(a), 1);
    EXPECT_EQ(list.at(7), nullptr);
    list.erase(7);
    EXPECT_TRUE(list.eraseObject(a, /*all=*/true));
    EXPECT_FALSE(list.contains(a));
    EXPECT_EQ(list.index(a), RefVector<CountedRef>::npos);
    EXPECT_EQ(CountedRef::alive, 1);  // a went with its last reference

    // The copy retains b for itself, so clearing the first list takes one of two references.
    RefVector<CountedRef> copy = list;
    list.clear();
    EXPECT_EQ(CountedRef::alive, 1);  // the copy still holds b
  }
  EXPECT_EQ(CountedRef::alive, 0);
}
