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
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/view.h"
#include "recording_renderer.h"

namespace {

using namespace engine;

// Writes one letter per callback into a single string, so a test checks both the number of calls
// and their order with one comparison.
class Transitions : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { calls += 'B'; }
  void applicationWillEnterForeground() override { calls += 'F'; }
  std::string calls;
};

using Kind = WindowInput::Kind;

// The position stays at its default, which will do where no view is set or the event is not about
// the pointer.
WindowInput input(Kind kind) { return {kind, {}}; }

class WindowSessionTest : public ::testing::Test {
 protected:
  // Every test here works on the one shared Director, so it is reset after each test, while the
  // fixture that some listeners point to still exists.
  void TearDown() override { Director::instance().reset(); }
};

TEST_F(WindowSessionTest, SendsEachTransitionOnce) {
  // Window managers send focus and minimise events in pairs; each pair is one transition.
  const WindowInput away = input(Kind::OutOfSight), back = input(Kind::BackInSight),
                    quit = input(Kind::Close);
  // In the first case the second away and the second back add no letter, so four events give "BF".
  // In the last case, coming back after the close must not add an F.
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
    // A new application and session for each case, so neither the letters nor the quit state carry
    // over.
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
  // The listeners hold references to the local string, so no touch may be dispatched once the test
  // body has ended.
  touches->onTouchBegan = [&](Touch*, Event*) {
    phases += 'b';
    return true;
  };
  touches->onTouchEnded = [&](Touch*, Event*) { phases += 'e'; };
  touches->onTouchCancelled = [&](Touch*, Event*) { phases += 'c'; };
  Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
  WindowSession session(app, nullptr);
  // The first press gives b and going out of sight gives c. The release that follows adds nothing,
  // and the second press and release give b and e, hence "bcbe".
  for (Kind k : {Kind::PointerDown, Kind::OutOfSight,
                 Kind::PointerUp,  // released elsewhere: no end for a touch already gone
                 Kind::BackInSight, Kind::PointerDown, Kind::PointerUp})
    session.handle(input(k));
  EXPECT_EQ(phases, "bcbe");
  EXPECT_EQ(app.calls, "BF");
}

}  // namespace

namespace {

// A window of a given size showing a 1024 x 768 view.
class FakeWindow : public SessionWindow {
 public:
  explicit FakeWindow(Size size) : size_(size) {}
  Size windowSize() const override { return size_; }
  void toggleFullScreen() override { ++toggles; }
  int toggles = 0;

 private:
  Size size_;
};

// Touches and keys go into one list, so the tests also check their order relative to each other.
class TouchesAndKeys : public WindowSessionTest {
 protected:
  void SetUp() override {
    auto* view = HeadlessView::create("window", {1024, 768});
    // The design size equals the view size, so touch positions come out in picture pixels with no
    // further scaling.
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Director::instance().setView(view);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      seen.push_back("b " + where(t));
      return true;
    };
    touches->onTouchEnded = [this](Touch* t, Event*) { seen.push_back("e " + where(t)); };
    Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
    auto* keys = EventListenerKeyboard::create();
    // Only releases are recorded; a key press leaves no entry in the list.
    keys->onKeyReleased = [this](int code, Event*) { seen.push_back("key " + std::to_string(code)); };
    Director::instance().getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
  }
  // Cuts the coordinates to whole numbers. Here y grows upwards from the bottom, while window
  // positions grow downwards from the top.
  static std::string where(Touch* t) {
    return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y));
  }
  std::vector<std::string> seen;
};

WindowInput at(Kind kind, float x, float y) { return {kind, {x, y}}; }
WindowInput key(Kind kind, int code) { return {kind, {}, code}; }

}  // namespace

// The smaller of the two ratios sets the scale. For 1280 x 720 they are 1.25 and 0.9375, so the
// picture is 960 x 720 and (1280 - 960) / 2 leaves 160 on each side. An empty content or target
// gives an empty rectangle.
TEST(Letterbox, FitsThePictureWholeAndCentred) {
  struct Case {
    Size content, target;
    Rect fit;
  } cases[] = {
      {{1024, 768}, {1280, 720}, {160, 0, 960, 720}},    // wide: bars left and right
      {{1024, 768}, {1024, 1024}, {0, 128, 1024, 768}},  // tall: bars above and below
      {{1024, 768}, {2048, 1536}, {0, 0, 2048, 1536}},   // same shape, twice the pixels
      {{1024, 768}, {0, 0}, {}},
      {{0, 0}, {800, 600}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(letterbox(c.content, c.target), c.fit);
}

TEST_F(TouchesAndKeys, PointerIsMappedThroughTheLetterboxAndBarsTouchNothing) {
  Transitions app;
  FakeWindow window({1280, 720});  // the picture spans x 160 to 1120 at a scale of 0.9375
  WindowSession session(app, &window);
  for (const WindowInput& e : {at(Kind::PointerDown, 100, 360),  // in the left bar
                               at(Kind::PointerUp, 100, 360), at(Kind::PointerDown, 640, 360),
                               at(Kind::PointerUp, 160, 0)})  // released at the picture's top left
    session.handle(e);
  // The press at 640,360 becomes (640 - 160) / 0.9375 = 512 and 360 / 0.9375 = 384, which is 384
  // from the bottom too. The release at the picture's top edge gives y 768. The press in the bar
  // leaves neither a beginning nor an end.
  EXPECT_EQ(seen, (std::vector<std::string>{"b 512,384", "e 0,768"}));
}

TEST_F(TouchesAndKeys, InTheBackgroundNoTouchOrKeyGetsThrough) {
  Transitions app;
  // The window has the picture's size, so there are no bars and only y is flipped: 668 from the
  // top is 100 from the bottom.
  FakeWindow window({1024, 768});
  WindowSession session(app, &window);
  for (const WindowInput& e :
       {input(Kind::OutOfSight), at(Kind::PointerDown, 100, 100), at(Kind::PointerUp, 100, 100),
        key(Kind::KeyPressed, kKeyBack), key(Kind::KeyReleased, kKeyBack), key(Kind::KeyReleased, '3'),
        input(Kind::ToggleFullScreen), input(Kind::BackInSight), at(Kind::PointerDown, 100, 668),
        at(Kind::PointerUp, 100, 668), key(Kind::KeyReleased, kKeyBack), key(Kind::KeyReleased, '7')})
    session.handle(e);
  // Key 55 is the character '7'. The '3' released in the background would have shown as 51.
  EXPECT_EQ(seen, (std::vector<std::string>{"b 100,100", "e 100,100", "key 6", "key 55"}));
  EXPECT_EQ(app.calls, "BF");
  EXPECT_EQ(window.toggles, 1);  // the window itself still answers
}

namespace {

TEST_F(WindowSessionTest, AWindowUncoveredInTheBackgroundIsShownItsFrameAgain) {
  Transitions app;
  RecordingRenderer renderer;
  Director& director = Director::instance();
  director.setRenderer(&renderer);
  director.runWithScene(Scene::create());
  WindowSession session(app, nullptr);
  // The cases share one session and depend on their order: the second leaves it in the background,
  // where the third begins, and the fourth brings it back.
  struct Case {
    const char* what;
    std::vector<WindowInput> events;
    int frames;  // drawn by the session itself
  } cases[] = {
      {"uncovered in front: the running loop draws it", {input(Kind::Exposed)}, 0},
      {"uncovered behind another window", {input(Kind::OutOfSight), input(Kind::Exposed)}, 1},
      {"uncovered twice", {input(Kind::Exposed), input(Kind::Exposed)}, 2},
      {"back in front", {input(Kind::BackInSight), input(Kind::Exposed)}, 0},
  };
  for (const Case& c : cases) {
    // The renderer counts through all cases, so each one compares only the frames it added. No
    // main loop runs here, so those frames come from handling the events.
    const int before = renderer.frames;
    for (const WindowInput& e : c.events) session.handle(e);
    EXPECT_EQ(renderer.frames - before, c.frames) << c.what;
  }
  // The renderer is a local that is gone before TearDown runs, so the Director must let go of its
  // pointer here.
  director.setRenderer(nullptr);
}

}  // namespace
