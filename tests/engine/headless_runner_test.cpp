/*
 * Drives a small application through the headless runner, without a window: launch, taps, a key,
 * background and foreground, and loading pictures. The game writes its life cycle callbacks into a
 * journal and its touches into a list, and the tests compare these with the runner's frame count
 * and the director's. The runner must be started before it is stepped, since the launch creates
 * the view and the scene.
 */
#include "engine/headless_runner.h"

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/application.h"
#include "engine/event_dispatcher.h"
#include "engine/file_lookup.h"
#include "engine/texture_cache.h"

using namespace engine;

namespace {
// A tiny game: one scene with a full-screen touch listener and a back key.
class TinyGame : public Application {
 public:
  std::vector<std::string> journal;
  std::vector<Vec2> touches;
  Vec2 frameSize;

  void initSurfaceAttributes() override {
    SurfaceAttributes a;
    a.depth = 16;
    View::setSurfaceAttributes(a);
    journal.push_back("surface");
  }
  bool applicationDidFinishLaunching() override {
    Director& director = Director::instance();
    if (!director.getView()) director.setView(View::createWithTitle("My Game"));
    director.getView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    Scene* scene = Scene::create();
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event*) {
      touches.push_back(t->getLocation());
      return true;
    };
    touch->onTouchEnded = [this](Touch*, Event*) { journal.push_back("up"); };
    director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int code, Event*) { journal.push_back("key " + std::to_string(code)); };
    director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director.runWithScene(scene);
    journal.push_back("launched");
    return true;
  }
  void applicationDidEnterBackground() override {
    Director::instance().stopAnimation();
    journal.push_back("background");
  }
  void applicationWillEnterForeground() override {
    Director::instance().startAnimation();
    journal.push_back("foreground");
  }
};

class RunnerTest : public CoreTest {
 protected:
  void SetUp() override { Director::instance().reset(); }  // the game makes its own view
};
}  // namespace

TEST_F(RunnerTest, DrivesTheApplicationLifeCycle) {
  TinyGame game;
  EXPECT_EQ(Application::getInstance(), &game);
  HeadlessRunner runner(game, {1920, 1080});
  ASSERT_TRUE(runner.start());
  EXPECT_EQ(View::surfaceAttributes().depth, 16);
  EXPECT_EQ(director().getView()->getFrameSize(), Size(1920, 1080));
  EXPECT_EQ(director().getView()->getTitle(), "My Game");

  EXPECT_TRUE(runner.runUntil([] { return Director::instance().getRunningScene() != nullptr; }, 5));
  // One frame is enough: the scene given to runWithScene() at launch becomes the running one in
  // the first frame.
  EXPECT_EQ(runner.frames(), 1u);
  runner.tap({100, 200});
  runner.tap({1040, 200});  // beside the picture: headless runs obey the window's rule
  runner.keyRelease(kKeyBack);
  ASSERT_EQ(game.touches.size(), 1u);
  EXPECT_EQ(game.touches[0], Vec2(100, 200));
  // 1 frame until the scene ran plus 2 taps makes 3. The tap beside the picture uses up its frame
  // although the game hears nothing, and the key release uses none.
  EXPECT_EQ(runner.frames(), 3u);  // a tap lasts one frame

  runner.enterBackground();
  unsigned long long drawn = director().getTotalFrames();
  runner.step(10);
  // The game stopped the animation on entering the background, so ten steps of the runner add
  // nothing to the frames the director counts.
  EXPECT_EQ(director().getTotalFrames(), drawn);
  runner.enterForeground();
  runner.step(1);
  EXPECT_EQ(director().getTotalFrames(), drawn + 1);
  EXPECT_EQ(game.journal,
            (std::vector<std::string>{"surface", "launched", "up", "key 6", "background", "foreground"}));
  // With a condition that cannot come true, the runner gives up after its limit of 3 frames and
  // says so.
  EXPECT_FALSE(runner.runUntil([] { return false; }, 3));
  // The attributes belong to the View class and outlive this game, so its depth of 16 is taken
  // back for later tests.
  View::setSurfaceAttributes({});
}

// Game time in a headless run does not wait for the disk, so each frame first
// waits for the texture loader: a picture asked for in one frame has arrived
// by the next, however busy the machine.
TEST_F(RunnerTest, APictureAskedForInOneFrameHasArrivedByTheNext) {
  TinyGame game;
  HeadlessRunner runner(game);
  ASSERT_TRUE(runner.start());
  FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
  for (const char* name :
       {"1024x768 Tiny/UI/ending screen 01.png", "1024x768 Tiny/UI/UI_MainMenu/backgrondmainmenu.jpg",
        "1024x768 Tiny/UI/UI_Splash/splash_background.png"}) {
    SCOPED_TRACE(name);
    bool arrived = false;
    // The callback writes to a variable of this pass of the loop, so it has to run before the pass
    // ends. A load that fails hands over null and leaves `arrived` false, which fails the check
    // too.
    TextureCache::instance().addImageAsync(name,
                                           [&arrived](Texture* texture) { arrived = texture != nullptr; });
    runner.step();
    EXPECT_TRUE(arrived);
  }
  TextureCache::instance().removeAllTextures();
  FileLookup::instance().setAssetRoot("");
}
