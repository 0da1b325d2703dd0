// Screenshots and touch scripts: PNG round trip, script lines good and bad,
// a scripted run that taps, presses back and saves frames.
#include "engine/application.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/headless_runner.h"
#include "engine/layer.h"
#include "engine/scheduler.h"
#include "engine/screenshot_plan.h"
#include "engine/touch_script.h"
#include "render_fixture.h"
#include "support/log_capture.h"

namespace render_test {
namespace {

using Kind = TouchScriptCommand::Kind;

// The layer covers 512 of the 1024 design units, so it should fill x 0 to 160 of the 320 pixel
// frame. Pixel 40 stands for design x 128, inside the layer, and pixel 280 for design x 896,
// outside it. The tolerance of 0 means the saved colours must match exactly, with no loss on the
// way through PNG.
TEST_F(RenderTest, ScreenshotIsTheLastFrameAsPng) {
  Scene* scene = startScene({320, 240});
  scene->addChild(LayerColor::create({10, 200, 30, 255}, 512, 768));  // left half of the design
  frame();
  std::string path = (root_ / "shot.png").string();
  ASSERT_TRUE(saveScreenshot(path));
  std::string bytes;
  ASSERT_TRUE(FileLookup::readPath(path, bytes));
  Image shot;
  ASSERT_TRUE(decodeImage(bytes, shot));
  EXPECT_EQ(shot.width, 320);
  EXPECT_EQ(shot.height, 240);
  EXPECT_TRUE(near(shot.pixelAt(40, 120), {10, 200, 30, 255}, 0));
  EXPECT_TRUE(near(shot.pixelAt(280, 120), kBlack, 0));
  // Saving does not create folders: a path whose folder is missing must come back as false, which
  // callers rely on to count failed screenshots.
  EXPECT_FALSE(saveScreenshot((root_ / "no/such/folder/x.png").string()));
}

// The same pattern is written once opaque and once with varying alpha, because a writer may treat
// the two differently. The odd 7 by 5 size makes rows of 28 bytes in RGBA, so mixed-up width and
// height or a wrong row length would show in the comparison.
TEST_F(RenderTest, PngKeepsEveryPixelWithAndWithoutAlpha) {
  for (bool translucent : {false, true}) {
    Image picture;
    picture.width = 7;
    picture.height = 5;
    // Each channel follows its own formula, so swapped channels are noticed. Values wrap at 256:
    // pixel 34 has blue 34 * 13 = 442, stored as 186. In the translucent pass pixel 0 is (0, 255,
    // 0, 0), so a fully transparent pixel must still keep its green.
    for (int i = 0; i < picture.width * picture.height; ++i)
      for (uint8_t v :
           {uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 13), uint8_t(translucent ? i * 5 : 255)})
        picture.pixels.push_back(v);
    const std::string path = (root_ / (translucent ? "alpha.png" : "opaque.png")).string();
    ASSERT_TRUE(writePng(picture, path));
    std::string bytes;
    Image back;
    ASSERT_TRUE(FileLookup::readPath(path, bytes) && decodeImage(bytes, back));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, picture.pixels) << path;
  }
  // The picture itself is valid, one pixel with its four bytes, so the missing folder is what
  // makes this write fail.
  Image one{1, 1, {1, 2, 3, 4}};
  EXPECT_FALSE(writePng(one, (root_ / "no/such/folder/x.png").string()));
}

// One script line and the command it should become. The defaults matter as much as the values set:
// each case compares every field, so a field left out here must also be left at its default by the
// parser. An at of -1 stands for a line without an "at" prefix, which keeps it apart from "at 0".
struct GoodLine {
  const char* text;
  Kind kind;
  long long at = -1;
  int count = 0;
  Vec2 point{}, to{};
  int keyCode = 0;
  const char* fileName = "";
};

TEST(TouchScript, ReadsEveryKindOfLine) {
  const GoodLine cases[] = {
      {.text = "frames 30", .kind = Kind::Frames, .count = 30},
      {.text = "tap 512 384   # trailing comment", .kind = Kind::Tap, .point = {512, 384}},
      {.text = "down 1.5 2", .kind = Kind::Down, .point = {1.5f, 2}},
      {.text = "move 3 4", .kind = Kind::Move, .point = {3, 4}},
      {.text = "up 5 6", .kind = Kind::Up, .point = {5, 6}},
      {.text = "key 6", .kind = Kind::Key, .keyCode = 6},
      {.text = "key back", .kind = Kind::Key, .keyCode = 6},
      {.text = "screenshot menu-1.png", .kind = Kind::Screenshot, .fileName = "menu-1.png"},
      {.text = "background", .kind = Kind::Background},
      {.text = "foreground", .kind = Kind::Foreground},
      {.text = "swipe 10 20 300 400 12",
       .kind = Kind::Swipe,
       .count = 12,
       .point = {10, 20},
       .to = {300, 400}},
      {.text = "at 120 tap 512 384", .kind = Kind::Tap, .at = 120, .point = {512, 384}},
      {.text = "at 0 key back", .kind = Kind::Key, .at = 0, .keyCode = 6},
      {.text = "at 200 swipe 1 2 3 4 5",
       .kind = Kind::Swipe,
       .at = 200,
       .count = 5,
       .point = {1, 2},
       .to = {3, 4}},
      {.text = "\tat  300   key 27 ", .kind = Kind::Key, .at = 300, .keyCode = 27},
      {.text = "at 400 screenshot shot_2.png", .kind = Kind::Screenshot, .at = 400, .fileName = "shot_2.png"},
      {.text = "at 5 background", .kind = Kind::Background, .at = 5},
      {.text = "at 9 end", .kind = Kind::End, .at = 9},
      {.text = "end", .kind = Kind::End},
      {.text = "at 7 frames 3", .kind = Kind::Frames, .at = 7, .count = 3},
  };
  // Captures what the parser logs for all the good lines together, since a line can give the right
  // command and still cause an unwanted message.
  testsupport::LogCapture log;
  for (const GoodLine& g : cases) {
    auto commands = parseTouchScript(std::string("# comment\n\n") + g.text, "good");
    // Stops the test here if the count is wrong, because the next line indexes the first command.
    ASSERT_EQ(commands.size(), 1u) << g.text;
    const TouchScriptCommand& c = commands[0];
    EXPECT_EQ(c.kind, g.kind) << g.text;
    EXPECT_EQ(c.at, g.at) << g.text;
    EXPECT_EQ(c.count, g.count) << g.text;
    EXPECT_EQ(c.point, g.point) << g.text;
    EXPECT_EQ(c.to, g.to) << g.text;
    EXPECT_EQ(c.keyCode, g.keyCode) << g.text;
    EXPECT_EQ(c.fileName, g.fileName) << g.text;
    EXPECT_EQ(c.line, 3) << g.text;
  }
  const std::vector<std::string> lines = log.messages();
  // The part after << is evaluated only when the check fails, that is when there is at least one
  // message, so front() is not called on an empty vector.
  EXPECT_TRUE(lines.empty()) << lines.front();
  resetDiagnostics();
}

// All the bad lines go into one script, so this also shows that a bad line does not stop the
// parser from reading the ones after it. Each must give exactly one message and no command, which
// lets message i be matched with table row i.
TEST(TouchScript, SkipsBadLinesSayingWhy) {
  struct Bad {
    const char* line;
    // A fragment is enough, and some are cut short on purpose of the check: "(1 to" ends before
    // the upper limit, so that limit can change without touching this table.
    const char* why;  // part of the message
  } bad[] = {
      {"frames -1", "\"-1\" is out of range"},
      {"frames 99999999999", "is not a whole number"},
      {"frames", "frames is missing a value"},
      {"tap 1", "tap is missing a value (it is \"tap X Y\")"},
      {"tap 1 2 3", "tap has too many values"},
      {"tap nan 2", "\"nan\" is not a number"},
      {"tap 1e9 2", "\"1e9\" is too far off the screen"},
      {"screenshot ../escape.png", "is not a plain file name ending in .png"},
      {"screenshot /tmp/abs.png", "is not a plain file name"},
      {"screenshot shot.txt", "is not a plain file name"},
      {"screenshot .png.png", "is not a plain file name"},
      {"jump 1 2", "unknown command \"jump\""},
      {"background now", "background has too many values"},
      {"key forward", "\"forward\" is not a key"},
      {"key -1", "\"-1\" is not a key"},
      {"key 70000", "\"70000\" is not a key"},
      {"swipe 1 2 3 4", "swipe is missing a value (it is \"swipe X1 Y1 X2 Y2 FRAMES\")"},
      {"swipe 1 2 3 4 0", "\"0\" is out of range (1 to"},
      {"swipe 1 2 3 4 -2", "is out of range"},
      {"swipe 1 2 3 4 1.5", "\"1.5\" is not a whole number"},
      {"swipe 1 2 3 x 5", "\"x\" is not a number"},
      {"at", "at wants a frame number"},
      {"at 5", "at 5 has no command after it"},
      {"at -1 tap 1 2", "not \"-1\""},
      {"at x tap 1 2", "not \"x\""},
      {"at 5 at 6 tap 1 2", "unknown command \"at\""},
      {"at 5 jump", "unknown command \"jump\""},
      {"at 2000000000 end", "not \"2000000000\""},
  };
  std::string script;
  for (const Bad& b : bad) script += std::string(b.line) + "\n";
  testsupport::LogCapture log;
  auto commands = parseTouchScript(script, "bad.script");
  const std::vector<std::string> lines = log.messages();
  EXPECT_TRUE(commands.empty());
  // This has to be an ASSERT: the loop below uses the message index on the table too, and one
  // extra message would read past its end.
  ASSERT_EQ(lines.size(), std::size(bad));
  for (size_t i = 0; i < lines.size(); ++i) {
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the script name and its line number, counted from 1. Row 0 must begin with
    // "bad.script:1: ".
    EXPECT_EQ(lines[i].rfind("bad.script:" + std::to_string(i + 1) + ": ", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(bad[i].why), std::string::npos) << bad[i].line << " -> " << lines[i];
    EXPECT_NE(lines[i].find("line skipped"), std::string::npos) << lines[i];
  }
  resetDiagnostics();
}

// An "end" with extra words is treated more gently than other lines with too many values: it is
// reported but kept, because dropping it would let the script run on. The tap at 20 is still
// parsed, giving two commands, but the length stays 10 since nothing after the end counts.
TEST(TouchScript, WordsAfterEndAreReportedAndTheScriptStillEnds) {
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  auto commands = parseTouchScript("at 10 end now please\nat 20 tap 1 2\n", "end.script");
  // The sink holds a reference to the local vector, so it is taken out before the first ASSERT,
  // which could otherwise leave the function with the sink still pointing at a destroyed vector.
  setLogSink({});
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, Kind::End);
  EXPECT_EQ(commands[0].at, 10);
  EXPECT_EQ(scriptLength(commands), 10);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "end.script:1: the words after end are ignored");
  resetDiagnostics();
}

// The parser keeps a running frame count. The tap at 10 takes one frame, so it moves on to 11, and
// the hundred frames take it to 111. An "at" is compared with the start of the command before it,
// not its finish: 120 is accepted after a swipe that starts at 111 and finishes at 131. Skipped
// lines do not move the count.
TEST(TouchScript, LinesGoingBackInTimeAreSkipped) {
  testsupport::LogCapture log;
  auto commands = parseTouchScript(
      "at 10 tap 1 1\n"     // 1
      "at 10 key back\n"    // 2: the same frame is fine
      "at 5 tap 2 2\n"      // 3: before 10
      "frames 100\n"        // 4: waits until 111
      "at 50 key 3\n"       // 5: before 111
      "swipe 0 0 9 9 20\n"  // 6: starts at 111
      "at 120 end\n",       // 7: after the swipe's start, runs once it is done
      "order.script");
  const std::vector<std::string> lines = log.messages();
  std::vector<int> kept;
  for (const auto& c : commands) kept.push_back(c.line);
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 4, 6, 7}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("order.script:3:"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("order.script:5:"), std::string::npos) << lines[1];
  // The swipe starts at 111 and lasts 20 frames, and the end at 120 has to wait for it, so the
  // script is 131 frames long.
  EXPECT_EQ(scriptLength(commands), 131);
  resetDiagnostics();
}

// The runner uses this list to decide which frames to draw, so a missing number would lose a
// picture. A tap takes one frame, hence 121 after "at 120 tap"; two screenshots of one frame give
// one entry; a screenshot at 3 during a four-frame swipe waits until 4; and a screenshot behind an
// end asks for nothing. Frame 0 is listed when a script saves before running any frame.
TEST(TouchScript, KnowsWhichFramesScreenshotsSave) {
  struct Case {
    const char* script;
    std::vector<long long> frames;
    long long length;
  } cases[] = {
      {"frames 5\nscreenshot a.png", {5}, 5},
      {"at 120 tap 1 1\nscreenshot a.png\nscreenshot b.png", {121}, 121},
      {"screenshot a.png\nframes 2\nscreenshot b.png\nkey back", {0, 2}, 2},
      {"swipe 0 0 10 10 4\nat 3 screenshot a.png\nat 9 screenshot b.png", {4, 9}, 9},
      {"at 10 end\nframes 5\nscreenshot a.png", {}, 10},
      {"frames 3\nat 8 screenshot a.png\ndown 1 1\nframes 0\nscreenshot b.png", {8}, 8},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    auto commands = parseTouchScript(c.script, "plan");
    EXPECT_EQ(framesNeedingDraw(commands), c.frames) << c.script;
    EXPECT_EQ(scriptLength(commands), c.length) << c.script;
  }
}

// A small game that notes where touches begin, which keys are released and how often it went to
// the background. The listeners capture this, so the object must live as long as the dispatcher
// can call them; the test therefore creates it before the runner.
class Tapping : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director& director = Director::instance();
    View* view = View::createWithTitle("script");
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    director.setView(view);
    Scene* scene = Scene::create();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      taps.push_back(t->getLocation());
      return true;
    };
    director.getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event*) { released.push_back(code); };
    director.getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { ++backgrounds; }
  void applicationWillEnterForeground() override {}
  std::vector<Vec2> taps;
  std::vector<int> released;
  int backgrounds = 0;
};

// Runs a script through the runner directly, with a renderer set on the director, so no plan
// chooses which frames are drawn. The return value is the number of screenshots that failed.
TEST_F(RenderTest, ScriptedRunTapsPressesBackAndSavesFrames) {
  Tapping app;
  HeadlessRunner runner(app);
  ASSERT_TRUE(runner.start());
  // The renderer is set after start(), once the application has made its view, and the fixture
  // keeps ownership while the director gets a plain pointer.
  renderer_ = createOffscreenRenderer({1024, 768});
  Director::instance().setRenderer(renderer_.get());
  auto commands = parseTouchScript("frames 2\ntap 100 200\nkey 6\nbackground\nscreenshot a.png\n", "run");
  EXPECT_EQ(runTouchScript(runner, commands, root_.string()), 0);
  EXPECT_EQ(app.taps, std::vector<Vec2>{Vec2(100, 200)});
  EXPECT_EQ(app.released, std::vector<int>{6});
  EXPECT_EQ(app.backgrounds, 1);
  // Two frames from "frames 2" and one for the tap. The key, the background command and the
  // screenshot take no frames of their own.
  EXPECT_EQ(runner.frames(), 3u);
  EXPECT_TRUE(std::filesystem::exists(root_ / "a.png"));
  // A folder that is not there fails the screenshot and says so in the count.
  EXPECT_EQ(runTouchScript(runner, parseTouchScript("frames 1\nscreenshot b.png", "run"),
                           (root_ / "nope").string()),
            1);
}

// Paints the whole frame red at ten times the frame number, so a saved
// picture tells which frame it shows; records touches with their frame.
class FramePainter : public Application {
 public:
  // The frame is the count of updates already run when the touch arrives. The defaulted comparison
  // lets whole vectors of these be checked at once, which covers order as well as content.
  struct Seen {
    TouchPhase phase;
    Vec2 where;
    int frame;
    bool operator==(const Seen&) const = default;
  };

  bool applicationDidFinishLaunching() override {
    Director& director = Director::instance();
    View* view = View::createWithTitle("painter");
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    director.setView(view);
    Scene* scene = Scene::create();
    LayerColor* paint = LayerColor::create({0, 0, 0, 255});
    scene->addChild(paint);
    // The count goes up before the colour is set, so frame 1 is painted with red 10 and frame 12
    // with red 120. Red is a byte and wraps from frame 26 on (260 becomes 4), so a test that reads
    // frame numbers from pictures must stay at 25 frames or fewer.
    director.getScheduler()->scheduleUpdate(this, 0, false, [this, paint](float) {
      ++frame;
      paint->setColor({uint8_t(frame * 10), 0, 0});
    });
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      seen.push_back({TouchPhase::Began, t->getLocation(), frame});
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) {
      seen.push_back({TouchPhase::Moved, t->getLocation(), frame});
    };
    touches->onTouchEnded = [this](Touch* t, Event*) {
      seen.push_back({TouchPhase::Ended, t->getLocation(), frame});
    };
    director.getEventDispatcher()->addEventListenerWithFixedPriority(touches, -1);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event*) { keysAt.push_back({code, frame}); };
    director.getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

  int frame = 0;
  std::vector<Seen> seen;
  std::vector<std::pair<int, int>> keysAt;
};

// Returns the red value at the centre of a saved picture, or -1 when the file cannot be read or
// decoded. Since a real value is 0 to 255, a missing file can never pass for a black one.
int redOf(const std::filesystem::path& png) {
  std::string bytes;
  Image shot;
  if (!FileLookup::readPath(png.string(), bytes) || !decodeImage(bytes, shot)) return -1;
  return shot.pixelAt(shot.width / 2, shot.height / 2).r;
}

// Follows one script through a plan. The swipe begins at 3, moves by a quarter of (100, 200) on
// each of frames 4 to 7 and ends on 7 with the last move. The screenshot at 12 plus three frames
// gives the next at 15, and the end at 20 keeps the last fifty frames from running.
TEST_F(RenderTest, AbsoluteScriptDrawsOnlyTheFramesItSaves) {
  FramePainter app;
  HeadlessRunner runner(app);
  ASSERT_TRUE(runner.start());
  renderer_ = createOffscreenRenderer({64, 48});
  // The renderer goes to the plan and not to the director, because the plan decides frame by frame
  // whether to draw. That is why the director is expected to have none once the run is over.
  ScreenshotPlan plan(runner, renderer_.get());
  auto commands = parseTouchScript(
      "at 3 swipe 100 100 200 300 4\n"
      "at 10 key back\n"
      "at 12 screenshot twelve.png\n"
      "frames 3\n"
      "screenshot fifteen.png\n"
      "at 20 end\n"
      "frames 50\n",
      "run");
  TouchScriptResult result = runTouchScript(plan, commands, root_.string());
  EXPECT_EQ(result.failedScreenshots, 0);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(runner.frames(), 20u);
  using P = TouchPhase;
  EXPECT_EQ(app.seen, (std::vector<FramePainter::Seen>{{P::Began, {100, 100}, 3},
                                                       {P::Moved, {125, 150}, 4},
                                                       {P::Moved, {150, 200}, 5},
                                                       {P::Moved, {175, 250}, 6},
                                                       {P::Moved, {200, 300}, 7},
                                                       {P::Ended, {200, 300}, 7}}));
  EXPECT_EQ(app.keysAt, (std::vector<std::pair<int, int>>{{6, 10}}));
  EXPECT_EQ(redOf(root_ / "twelve.png"), 120);
  EXPECT_EQ(redOf(root_ / "fifteen.png"), 150);
  // The two saved frames and the last one; the other seventeen ran logic only.
  EXPECT_EQ(plan.framesDrawn(), 3u);
  EXPECT_EQ(Director::instance().getRenderer(), nullptr);
  // The last frame was drawn, so it can still be saved; a frame run logic only cannot.
  EXPECT_TRUE(plan.saveLastFrame((root_ / "last.png").string()));
  EXPECT_EQ(redOf(root_ / "last.png"), 200);
  // Frame 21 runs without being asked for as a picture, so what the renderer holds is now one
  // frame old. Saving must refuse and write no file, rather than hand out frame 20 under a new
  // name.
  plan.step();
  EXPECT_FALSE(plan.saveLastFrame((root_ / "undrawn.png").string()));
  EXPECT_FALSE(std::filesystem::exists(root_ / "undrawn.png"));
}

// Here the plan's limit of 8 comes before the script's own finish at 12. The tap at 3 is
// delivered, the key at 10 and the screenshot at 12 are not, and the result says stopped instead
// of ended, since no "end" line was reached.
TEST_F(RenderTest, ScriptStopsAtThePlansLastFrame) {
  FramePainter app;
  HeadlessRunner runner(app);
  ASSERT_TRUE(runner.start());
  renderer_ = createOffscreenRenderer({64, 48});
  ScreenshotPlan plan(runner, renderer_.get());
  plan.endAt(8);
  // Asks for frame 8 explicitly, as the script itself wants no picture there. This lets
  // saveLastFrame work after the stop.
  plan.drawFrame(8);
  auto commands = parseTouchScript("at 3 tap 10 10\nat 10 key back\nat 12 screenshot late.png\n", "cut");
  TouchScriptResult result = runTouchScript(plan, commands, root_.string());
  EXPECT_TRUE(result.stopped);
  EXPECT_FALSE(result.ended);
  EXPECT_EQ(runner.frames(), 8u);
  EXPECT_EQ(app.seen.size(), 2u);  // the tap, down and up
  EXPECT_TRUE(app.keysAt.empty());
  EXPECT_FALSE(std::filesystem::exists(root_ / "late.png"));
  // The limit holds for direct steps as well as for scripts: asking for five more frames leaves
  // the count at 8, and frame 8 can still be saved.
  plan.step(5);
  EXPECT_EQ(runner.frames(), 8u);
  EXPECT_TRUE(plan.saveLastFrame((root_ / "eight.png").string()));
  EXPECT_EQ(redOf(root_ / "eight.png"), 80);
}

// One runner is shared by everything in this test, so frame numbers carry on from part to part: 10
// stepped, 11 captured, 12 a failed save, 13 and 14 without a renderer, 15 a failed capture, 16
// the lone capture. A capture runs a frame of its own, even when it cannot save it.
TEST_F(RenderTest, PlanSavesEveryNthFrameAndCapturesOnDemand) {
  FramePainter app;
  HeadlessRunner runner(app);
  ASSERT_TRUE(runner.start());
  renderer_ = createOffscreenRenderer({64, 48});
  {
    // The inner block ends this plan before another one is made for the same runner.
    ScreenshotPlan plan(runner, renderer_.get());
    plan.saveEvery(4, root_.string());
    plan.step(10);
    EXPECT_EQ(plan.framesDrawn(), 2u);
    EXPECT_EQ(plan.failedSaves(), 0);
    EXPECT_TRUE(plan.capture((root_ / "eleven.png").string()));
    // This replaces the earlier setting instead of adding to it. Frame 12 is a multiple of both 4
    // and 3, yet only one failure is counted and no frame-000012.png appears in the first folder.
    plan.saveEvery(3, (root_ / "missing-folder").string());
    plan.step(1);
    EXPECT_EQ(plan.failedSaves(), 1);
  }
  EXPECT_EQ(redOf(root_ / "frame-000004.png"), 40);
  EXPECT_EQ(redOf(root_ / "frame-000008.png"), 80);
  EXPECT_FALSE(std::filesystem::exists(root_ / "frame-000012.png"));
  EXPECT_EQ(redOf(root_ / "eleven.png"), 110);

  // Without a renderer nothing is drawn and every save fails, without a crash.
  ScreenshotPlan blind(runner, nullptr);
  blind.saveEvery(1, root_.string());
  blind.step(2);
  EXPECT_EQ(blind.failedSaves(), 2);
  EXPECT_FALSE(blind.capture((root_ / "blind.png").string()));
  EXPECT_EQ(blind.framesDrawn(), 0u);

  // A lone capture leaves the director's renderer as it found it.
  Director::instance().setRenderer(nullptr);
  EXPECT_TRUE(captureFrame(runner, *renderer_, (root_ / "sixteen.png").string()));
  EXPECT_EQ(redOf(root_ / "sixteen.png"), 160);
  EXPECT_EQ(Director::instance().getRenderer(), nullptr);
}

}  // namespace
}  // namespace render_test
