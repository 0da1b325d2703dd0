// The retaining pointer: one reference per holder, given back when the holder
// lets go, whatever order the holders come and go in.
#include "engine/ref_ptr.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ref.h"

using namespace engine;

namespace {

struct Counted : Ref {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};

// A fresh object whose creator's reference the test gives up once a
// pointer holds it; from then on only pointers keep it.
Counted* fresh() { return new Counted(); }

TEST(RefPtr, EachHolderRetainsAndTheLastOneFrees) {
  Counted* object = fresh();
  {
    RefPtr<Counted> first(object);
    EXPECT_EQ(object->referenceCount(), 2u);
    RefPtr<Counted> copy = first;
    RefPtr<Counted> assigned;
    assigned = object;
    EXPECT_EQ(object->referenceCount(), 4u);
    object->release();  // the creator's reference
    copy.reset();
    EXPECT_FALSE(copy);
    EXPECT_EQ(object->referenceCount(), 2u);
    assigned = nullptr;
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(first.get(), object);
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(RefPtr, ResettingToWhatItHoldsNeverFreesIt) {
  RefPtr<Counted> only(fresh());
  only->release();  // the pointer holds the last reference
  Counted* object = only.get();
  only.reset(object);
  only = object;
  RefPtr<Counted>& alias = only;
  only = alias;  // copy-assigned to itself
  only = std::move(alias);
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(only.get(), object);
  EXPECT_EQ(object->referenceCount(), 1u);
  only.reset();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(RefPtr, MovingHandsTheReferenceOverWithoutCounting) {
  RefPtr<Counted> from(fresh());
  from->release();
  Counted* object = from.get();
  RefPtr<Counted> to(std::move(from));
  EXPECT_EQ(from.get(), nullptr);
  EXPECT_EQ(object->referenceCount(), 1u);
  RefPtr<Counted> other(fresh());
  other->release();
  other = std::move(to);  // the object other held goes
  EXPECT_EQ(Counted::alive, 1);
  EXPECT_EQ(other.get(), object);
  EXPECT_EQ(object->referenceCount(), 1u);
  // Pointers in a growing vector move, never drop or double their references.
  std::vector<RefPtr<Counted>> many;
  for (int i = 0; i < 100; ++i) many.emplace_back(object);
  EXPECT_EQ(object->referenceCount(), 101u);
  many.clear();
  EXPECT_EQ(object->referenceCount(), 1u);
  other.reset();
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
