// Programmer errors: a reference released once too often or retained after
// its object is gone, and misuse at the engine's API. Debug and sanitizer
// builds abort on each with the check's message; release builds compile the
// checks out and keep the logged, ignored fallback.
#include "engine/checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "core_fixture.h"
#include "engine/action_manager.h"
#include "engine/actions.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"

using namespace engine;

namespace {

// A counted object whose storage stays readable after its last release, so
// that the checks can be watched without touching freed heap memory (which
// the sanitizer build would report before the check could).
class Kept : public Ref {
 public:
  static Ref* make() { return new (storage()) Kept(); }
  static void* operator new(std::size_t, void* where) { return where; }
  static void operator delete(void*) {}

 private:
  static void* storage() {
    alignas(Kept) static unsigned char bytes[sizeof(Kept)];
    return bytes;
  }
};

// Calls on an object already destroyed. The sanitizer build checks every
// member call's dynamic type and would report these itself; that check is
// off here so that the count's own check is the one seen.
ENGINE_NO_TYPE_CHECK void releaseGone(Ref* r) { r->release(); }
ENGINE_NO_TYPE_CHECK void retainGone(Ref* r) { r->retain(); }
ENGINE_NO_TYPE_CHECK void autoreleaseGone(Ref* r) { r->autorelease(); }

class ChecksTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The engine may have started threads (the texture loader).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(ChecksTest, TheReferenceCountCatchesAFreedObject) {
  if (!ENGINE_CHECKS) GTEST_SKIP() << "checks are compiled out of release builds";
  struct Case {
    const char* what;
    void (*misuse)(Ref*);
    const char* message;
  } cases[] = {
      {"released once too often", releaseGone, "release below zero"},
      {"retained after it went", retainGone, "retain of a freed object"},
      {"autoreleased after it went", autoreleaseGone, "autorelease of a freed object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(
        {
          Ref* object = Kept::make();
          object->retain();
          object->release();
          object->release();  // the last reference: the object is gone
          c.misuse(object);
        },
        c.message);
  }
}

TEST_F(ChecksTest, BalancedUseLeavesTheObjectAlive) {
  Ref* object = Kept::make();
  for (int i = 0; i < 3; ++i) object->retain();
  for (int i = 0; i < 3; ++i) object->release();
  EXPECT_EQ(object->referenceCount(), 1u);
  object->release();
}

// Each misuse returns whether the release fallback left things as they were.
struct Misuse {
  const char* what;
  std::function<bool()> misuse;
  const char* message;
};

TEST_F(ChecksTest, MisuseAtTheApiAbortsInCheckedBuildsAndIsIgnoredInRelease) {
  const Misuse cases[] = {
      {"a second parent",
       [] {
         Node *a = Node::create(), *b = Node::create(), *child = Node::create();
         a->addChild(child);
         b->addChild(child, 3, 7);
         return child->getParent() == a && child->getTag() != 7 && b->getChildrenCount() == 0;
       },
       "already has a parent"},
      {"a node as its own child",
       [] {
         Node* a = Node::create();
         a->addChild(a, 0, "self");
         return a->getParent() == nullptr && a->getChildrenCount() == 0;
       },
       "already has a parent or is the node"},
      {"reordering another node's child",
       [] {
         Node *a = Node::create(), *b = Node::create(), *child = Node::create();
         a->addChild(child, 1);
         b->reorderChild(child, 5);
         return child->getLocalZOrder() == 1;
       },
       "not a child of this node"},
      {"no scene to run",
       [] {
         Director::instance().pushScene(nullptr);
         return Director::instance().getRunningScene() == nullptr;
       },
       "no scene"},
      {"a listener registered twice",
       [] {
         auto* listener = EventListenerTouchOneByOne::create();
         Node* node = Node::create();
         EventDispatcher& events = *Director::instance().getEventDispatcher();
         events.addEventListenerWithSceneGraphPriority(listener, node);
         events.addEventListenerWithSceneGraphPriority(listener, Node::create());
         return listener->referenceCount() == 2;  // the pool's and the first registration's
       },
       "listener already registered"},
      {"a fixed priority of 0 (the scene graph's own)",
       [] {
         auto* listener = EventListenerTouchOneByOne::create();
         Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 0);
         return listener->referenceCount() == 1 && !listener->isRegistered();
       },
       "priority 0"},
      {"an action without a target",
       [] {
         ActionManager actions;
         Action* wait = DelayTime::create(1);
         actions.addAction(wait, nullptr, false);
         return wait->referenceCount() == 1;
       },
       "without a target"},
  };
  for (const Misuse& c : cases) {
    SCOPED_TRACE(c.what);
    if (ENGINE_CHECKS)
      EXPECT_DEATH(c.misuse(), c.message);
    else
      EXPECT_TRUE(c.misuse());
  }
}

TEST_F(ChecksTest, NullsThatMissingAssetsYieldStayHarmless) {
  // Factories answer a missing picture or frame with null, already logged;
  // handing that on is outside data, not a programmer error.
  Node* parent = Node::create();
  parent->addChild(nullptr);
  parent->addChild(nullptr, 1, 2);
  parent->runAction(nullptr);
  parent->reorderChild(nullptr, 3);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
