/*
 * Checks in which order the engine's event dispatcher calls its listeners and who is left out.
 * Listeners hang on nodes of a running scene, touch phases and keys are fed straight into the
 * dispatcher, and the calls are mostly written to a log of strings that is compared with an exact
 * list, so a missing, extra or misplaced call fails the test. The fixture owns that log and the
 * listeners hold it by reference.
 */
#include "engine/event_dispatcher.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/autorelease_pool.h"
#include "engine/touch.h"

using namespace engine;

namespace {
// Adds a touch listener on `node` that logs "<name> <phase>" and claims
// touches when `claims` says so.
EventListenerTouchOneByOne* listen(Node* node, std::vector<std::string>& log, const std::string& name,
                                   bool claims, bool swallows) {
  // The handlers keep a reference to the log but copies of the name and of `claims`, since those
  // two parameters end with this call while the listener lives on. The vector passed in must
  // therefore outlive the listener's last call.
  auto* l = EventListenerTouchOneByOne::create();
  l->setSwallowTouches(swallows);
  l->onTouchBegan = [&log, name, claims](Touch*, Event*) {
    log.push_back(name + " began");
    return claims;
  };
  l->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + " moved"); };
  l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + " ended"); };
  l->onTouchCancelled = [&log, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
  Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
  return l;
}

class EventsTest : public CoreTest {
 public:
  // Some tests call this by hand after TearDown() to get a fresh scene inside a loop, so it has to
  // replace every node pointer and empty the log itself.
  void SetUp() override {
    CoreTest::SetUp();
    log.clear();
    scene = runScene();
    back = Node::create();
    front = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
  }
  // Every phase goes out under the same touch number 0, which makes a second Began a restart of
  // the same finger and ties a later Ended to it.
  void touch(TouchPhase phase, Vec2 at = {10, 10}) {
    director().getEventDispatcher()->dispatchTouch(phase, 0, at);
  }
  void tap() {
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
  }
  Scene* scene = nullptr;
  Node* back = nullptr;
  Node* front = nullptr;
  std::vector<std::string> log;
};
}  // namespace

TEST_F(EventsTest, FrontMostFirstAndSwallowingStops) {
  listen(back, log, "back", true, false);
  listen(front, log, "front", true, true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front ended"}));
}

TEST_F(EventsTest, ClaimedTouchGoesOnlyToClaimers) {
  listen(back, log, "back", true, false);
  listen(front, log, "front", false, false);
  touch(TouchPhase::Began);
  touch(TouchPhase::Moved, {12, 12});
  touch(TouchPhase::Cancelled);
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "back moved", "back cancelled"}));
}

TEST_F(EventsTest, ATouchThatBeginsAgainCancelsTheLostOne) {
  listen(front, log, "front", true, true);
  touch(TouchPhase::Began);
  touch(TouchPhase::Began);  // the end of the first one never arrived
  touch(TouchPhase::Ended);
  // The cancel has to come before the second beginning, or a listener that follows one finger at a
  // time would be handed a new touch while still holding the old one.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front cancelled", "front began", "front ended"}));
}

TEST_F(EventsTest, TouchReportsDesignLocations) {
  Vec2 start, previous, delta;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    previous = t->getPreviousLocation();
    delta = t->getDelta();
  };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, front);
  touch(TouchPhase::Began, {1, 2});
  touch(TouchPhase::Moved, {5, 2});
  touch(TouchPhase::Moved, {6, 4});
  // Each move overwrites the three values, so these belong to the last one, from (5, 2) to (6, 4):
  // the delta is (6 - 5, 4 - 2) = (1, 2). That the start is also (1, 2) is chance.
  EXPECT_EQ(start, Vec2(1, 2));
  EXPECT_EQ(previous, Vec2(5, 2));
  EXPECT_EQ(delta, Vec2(1, 2));
}

TEST_F(EventsTest, WhoIsSkipped) {
  struct Case {
    const char* what;
    std::function<void(EventsTest&, EventListener*)> arrange;
  };
  const Case cases[] = {
      {"disabled listener", [](EventsTest&, EventListener* l) { l->setEnabled(false); }},
      {"hidden node", [](EventsTest& t, EventListener*) { t.front->setVisible(false); }},
      {"hidden ancestor", [](EventsTest& t, EventListener*) { t.scene->setVisible(false); }},
      {"paused node", [](EventsTest& t, EventListener*) { t.front->pause(); }},
      {"node out of the scene",
       [](EventsTest& t, EventListener*) {
         // The extra reference keeps the node alive through its removal, and autorelease() hands
         // that reference to the pool. The tap thus meets a listener whose node still exists but
         // is in no scene.
         t.front->retain();
         t.front->removeFromParentAndCleanup(false);
         t.front->autorelease();
       }},
      {"dispatcher off",
       [](EventsTest& t, EventListener*) { t.director().getEventDispatcher()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already run SetUp() once, so each pass first tears that scene down.
    // The node hidden by one case is not the node of the next, and the last scene is left for the
    // framework's own TearDown().
    TearDown();
    SetUp();
    EventListener* l = listen(front, log, "front", true, true);
    c.arrange(*this, l);
    tap();
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(EventsTest, FixedPrioritiesSurroundTheSceneGraph) {
  auto fixed = [&](int priority, const std::string& name) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name](Touch*, Event*) {
      log.push_back(name);
      return false;
    };
    director().getEventDispatcher()->addEventListenerWithFixedPriority(l, priority);
  };
  fixed(5, "late");
  listen(front, log, "graph", false, false);
  fixed(-5, "early");
  fixed(-10, "earliest");
  touch(TouchPhase::Began);
  // Lower numbers go first: -10, -5, then the scene graph, then 5. The listeners were added as 5,
  // graph, -5, -10, so the order of adding plays no part.
  EXPECT_EQ(log, (std::vector<std::string>{"earliest", "early", "graph began", "late"}));
}

TEST_F(EventsTest, ListenersChangedDuringDispatchAreSafe) {
  EventDispatcher& dispatcher = *director().getEventDispatcher();
  Node* doomed = Node::create();
  scene->addChild(doomed, 3);  // in front: hears the touch first
  Node* newcomer = Node::create();
  scene->addChild(newcomer, 4);
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("doomed began");
    doomed->removeFromParent();  // frees the node and drops its listener mid-dispatch
    // Z-order 4 would put the newcomer ahead of everyone, but a listener added during a dispatch
    // is not told of the touch under way; it is first heard in the tap below.
    listen(newcomer, log, "newcomer", true, false);
    return true;
  };
  dispatcher.addEventListenerWithSceneGraphPriority(l, doomed);
  EventListener* backListener = listen(back, log, "back", true, false);
  listen(front, log, "front", true, false);
  // Draining drops the pool's references to the new nodes, so the scene's hold on the doomed one
  // is the last, and its removal in the handler destroys it there and then.
  AutoreleasePool::current().drain();

  touch(TouchPhase::Began);
  dispatcher.removeEventListener(backListener);  // between phases
  touch(TouchPhase::Ended);
  EXPECT_EQ(log, (std::vector<std::string>{"doomed began", "front began", "back began", "front ended"}));
  log.clear();
  tap();
  EXPECT_EQ(log,
            (std::vector<std::string>{"newcomer began", "front began", "newcomer ended", "front ended"}));
}

TEST_F(EventsTest, TouchesForgottenByAHandlerStayReadableToTheRest) {
  auto* forgetting = EventListenerTouchOneByOne::create();
  forgetting->onTouchBegan = [&](Touch*, Event*) {
    // Clears the dispatcher's touches while one of them is being handed round. Returning false
    // lets that same touch go on to the reading listener, which must still find (30, 40) in it.
    director().getEventDispatcher()->clearTouches();
    return false;
  };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(forgetting, front);
  Vec2 seen;
  auto* reading = EventListenerTouchOneByOne::create();
  reading->onTouchBegan = [&](Touch* t, Event*) {
    seen = t->getLocation();
    return true;
  };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(reading, back);
  touch(TouchPhase::Began, {30, 40});
  EXPECT_EQ(seen, Vec2(30, 40));
  touch(TouchPhase::Ended);  // the touch was forgotten: nothing to end, nothing breaks
}

// A transition switches dispatch off while a finger is down: the claimer must
// hear the touch end, or (like a menu) it waits for it and refuses every
// later touch.
TEST_F(EventsTest, SwitchingOffCancelsTouchesInProgress) {
  listen(front, log, "front", true, false);
  EventDispatcher& dispatcher = *director().getEventDispatcher();
  touch(TouchPhase::Began);
  dispatcher.setEnabled(false);
  touch(TouchPhase::Moved);
  touch(TouchPhase::Ended);
  dispatcher.setEnabled(false);  // already off: nothing more to cancel
  dispatcher.setEnabled(true);
  touch(TouchPhase::Moved);  // the finger from before: forgotten
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front cancelled", "front began", "front ended"}));

  // Switched off from inside a handler: nobody behind it claims the touch.
  log.clear();
  auto* off = EventListenerTouchOneByOne::create();
  off->onTouchBegan = [&](Touch*, Event*) {
    // At z-order 9 this handler runs first, so the dispatcher is already off when front's turn
    // comes. The end sent after switching on again finds no claim of front's to reach.
    dispatcher.setEnabled(false);
    return true;
  };
  Node* top = Node::create();
  scene->addChild(top, 9);
  dispatcher.addEventListenerWithSceneGraphPriority(off, top);
  touch(TouchPhase::Began);
  dispatcher.setEnabled(true);
  touch(TouchPhase::Ended);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, ATouchThatEndsWhileItsClaimerIsPausedReachesItAsACancel) {
  struct Case {
    TouchPhase last;
    // When false, the node is still paused as the touch finishes, and even an ordinary Ended has
    // to arrive as a cancel.
    bool resumedBeforeTheEnd;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {TouchPhase::Ended, false, {"front began", "front cancelled"}},
      {TouchPhase::Cancelled, false, {"front began", "front cancelled"}},
      // Back before the finger lifts: an ordinary end.
      {TouchPhase::Ended, true, {"front began", "front ended"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resumedBeforeTheEnd ? "resumed" : "still paused");
    TearDown();
    SetUp();
    listen(front, log, "front", true, true);
    touch(TouchPhase::Began);
    front->pause();
    touch(TouchPhase::Moved, {12, 12});  // a paused node hears no moves
    if (c.resumedBeforeTheEnd) front->resume();
    touch(c.last);
    EXPECT_EQ(log, c.expected);
    // And the next touch is its own, not a leftover of this one.
    front->resume();
    log.clear();
    // Had the earlier claim survived, this Began would first log a "front cancelled" for it, as
    // for a touch that begins twice.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front ended"}));
  }
}

TEST_F(EventsTest, BackKeyArrivesAsCodeSixOnRelease) {
  std::vector<int> released, pressed;
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [&](int code, Event*) { released.push_back(code); };
  keys->onKeyPressed = [&](int code, Event*) { pressed.push_back(code); };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, front);
  front->setVisible(false);  // keys have no position: visibility does not matter
  director().getEventDispatcher()->dispatchKeyPressed(kKeyBack);
  director().getEventDispatcher()->dispatchKeyReleased(kKeyBack);
  EXPECT_EQ(released, std::vector<int>{6});
  EXPECT_EQ(pressed, std::vector<int>{6});
  // Pausing the node, unlike hiding it, does silence its keys, so the count of releases stays at
  // one.
  front->pause();
  director().getEventDispatcher()->dispatchKeyReleased(kKeyBack);
  EXPECT_EQ(released.size(), 1u);
}

// Every backend shares one rule: a touch that starts outside the 1024 x 768
// picture touches nothing, from its beginning to its end; one that starts on
// it is followed wherever the finger goes.
TEST_F(EventsTest, ATouchStartingOutsideThePictureTouchesNothing) {
  struct Case {
    Vec2 start;
    bool heard;
  } cases[] = {
      {{0, 0}, true},          {{1024, 768}, true}, {{512, 384}, true},  {{-0.5f, 384}, false},
      {{1024.5f, 384}, false}, {{512, -1}, false},  {{512, 816}, false}, {{1072, 800}, false},
  };
  listen(front, log, "front", true, true);
  for (const Case& c : cases) {
    log.clear();
    touch(TouchPhase::Began, c.start);
    // The move and the end lie inside the picture in every case, so silence can only come from
    // where the touch began.
    touch(TouchPhase::Moved, {512, 384});
    touch(TouchPhase::Ended, {512, 384});
    const std::vector<std::string> heard{"front began", "front moved", "front ended"};
    EXPECT_EQ(log, c.heard ? heard : std::vector<std::string>{}) << c.start.x << "," << c.start.y;
  }
  log.clear();
  touch(TouchPhase::Began, {1000, 700});
  touch(TouchPhase::Moved, {1100, 800});  // dragged off the picture: still the same finger
  touch(TouchPhase::Ended, {1100, 800});
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}
