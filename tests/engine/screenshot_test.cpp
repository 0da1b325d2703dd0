// Screenshots and touch scripts: PNG round trip, script lines good and bad,
// a scripted run that taps, presses back and saves frames.
#include "engine/application.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/headless_runner.h"
#include "engine/layer.h"
#include "engine/touch_script.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using Kind = TouchScriptCommand::Kind;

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
  EXPECT_FALSE(saveScreenshot((root_ / "no/such/folder/x.png").string()));
}

TEST(TouchScript, ReadsEveryCommandAndSkipsBadLinesByNumber) {
  std::vector<std::string> lines;
  setLogSink([&](LogLevel, std::string_view, std::string_view m) { lines.emplace_back(m); });
  auto commands = parseTouchScript(
      "# a comment\n"
      "frames 30\n"
      "tap 512 384   # trailing comment\n"
      "down 1.5 2\nmove 3 4\nup 5 6\n"
      "key 6\n"
      "screenshot menu-1.png\n"
      "background\nforeground\n"
      "\n"
      "frames -1\n"                 // 12
      "frames 99999999999\n"        // 13
      "tap 1\n"                     // 14
      "tap 1 2 3\n"                 // 15
      "tap nan 2\n"                 // 16
      "screenshot ../escape.png\n"  // 17
      "screenshot /tmp/abs.png\n"   // 18
      "screenshot shot.txt\n"       // 19
      "jump 1 2\n"                  // 20
      "background now\n",           // 21
      "test.script");
  setLogSink({});
  std::vector<Kind> kinds;
  for (const auto& c : commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Frames, Kind::Tap, Kind::Down, Kind::Move, Kind::Up, Kind::Key,
                                      Kind::Screenshot, Kind::Background, Kind::Foreground}));
  EXPECT_EQ(commands[0].count, 30);
  EXPECT_EQ(commands[1].point, Vec2(512, 384));
  EXPECT_EQ(commands[2].point, Vec2(1.5f, 2));
  EXPECT_EQ(commands[5].keyCode, 6);
  EXPECT_EQ(commands[6].fileName, "menu-1.png");
  ASSERT_EQ(lines.size(), 10u);
  for (int i = 0; i < 10; ++i)
    EXPECT_NE(lines[i].find("test.script:" + std::to_string(12 + i) + ":"), std::string::npos) << lines[i];
  resetDiagnostics();
}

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

TEST_F(RenderTest, ScriptedRunTapsPressesBackAndSavesFrames) {
  Tapping app;
  HeadlessRunner runner(app);
  ASSERT_TRUE(runner.start());
  renderer_ = createOffscreenRenderer({1024, 768});
  Director::instance().setRenderer(renderer_.get());
  auto commands = parseTouchScript("frames 2\ntap 100 200\nkey 6\nbackground\nscreenshot a.png\n", "run");
  EXPECT_EQ(runTouchScript(runner, commands, root_.string()), 0);
  EXPECT_EQ(app.taps, std::vector<Vec2>{Vec2(100, 200)});
  EXPECT_EQ(app.released, std::vector<int>{6});
  EXPECT_EQ(app.backgrounds, 1);
  EXPECT_EQ(runner.frames(), 3u);
  EXPECT_TRUE(std::filesystem::exists(root_ / "a.png"));
  // A folder that is not there fails the screenshot and says so in the count.
  EXPECT_EQ(runTouchScript(runner, parseTouchScript("screenshot b.png", "run"), (root_ / "nope").string()),
            1);
}

}  // namespace
}  // namespace render_test
