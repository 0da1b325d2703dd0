// How window events reach the application: going out of sight and coming
// back are sent once per transition, and a close goes to the background first.
#include "sdl/window_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"

namespace {

using namespace engine;

class Transitions : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls += 'B'; }
  void applicationWillEnterForeground() override { calls += 'F'; }
  std::string calls;
};

using Kind = WindowInput::Kind;

WindowInput input(Kind kind) { return {kind, {}}; }

class WindowSessionTest : public ::testing::Test {
 protected:
  void TearDown() override { Director::instance().reset(); }
};

TEST_F(WindowSessionTest, SendsEachTransitionOnce) {
  // Window managers send focus and minimise events in pairs; each pair is one transition.
  const WindowInput away = input(Kind::OutOfSight), back = input(Kind::BackInSight),
                    quit = input(Kind::Close);
  struct Case {
    const char* name;
    std::vector<WindowInput> events;
    const char* calls;
    bool quits;
  } cases[] = {
      {"minimise, then restore", {away, away, back, back}, "BF", false},
      {"coming back while in front", {back}, "", false},
      {"away and back twice", {away, back, away, back}, "BFBF", false},
      {"close", {quit}, "B", true},
      {"close after losing focus", {away, quit}, "B", true},
      {"focus events after the close", {quit, back}, "B", true},
  };
  for (const Case& c : cases) {
    Transitions app;
    WindowSession session(app, nullptr);
    for (const WindowInput& e : c.events) session.handle(e);
    EXPECT_EQ(app.calls, c.calls) << c.name;
    EXPECT_EQ(session.quit(), c.quits) << c.name;
  }
}

TEST_F(WindowSessionTest, FingerHeldWhenTheWindowGoesAwayIsCancelled) {
  Transitions app;
  std::string phases;
  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [&](Touch*, Event*) {
    phases += 'b';
    return true;
  };
  touches->onTouchEnded = [&](Touch*, Event*) { phases += 'e'; };
  touches->onTouchCancelled = [&](Touch*, Event*) { phases += 'c'; };
  Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
  WindowSession session(app, nullptr);
  for (Kind k : {Kind::PointerDown, Kind::OutOfSight,
                 Kind::PointerUp,  // released elsewhere: no end for a touch already gone
                 Kind::BackInSight, Kind::PointerDown, Kind::PointerUp})
    session.handle(input(k));
  EXPECT_EQ(phases, "bcbe");
  EXPECT_EQ(app.calls, "BF");
}

}  // namespace
