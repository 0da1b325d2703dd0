// How the game goes from one screen to the next: each change is a cross-fade
// of its own length.

#include <functional>

#include "engine/scene.h"
#include "screen_fixture.h"

using namespace screentest;

namespace {

// A routed screen that lives elsewhere in the game.
ScreenFlow::Route plainRoute() {
  // Only the part that builds the scene is given; the check for whether the screen is up is left
  // empty.
  return {[] { return engine::Scene::create(); }, {}};
}

}  // namespace

TEST_F(ScreenTest, EachChangeOfScreenCrossFadesForItsOwnTime) {
  for (int screen : {kScreenHelp, kScreenAbout, kScreenCollection, kScreenSelectLevel})
    ScreenFlow::setRoute(screen, plainRoute());
  // Does nothing while the menu stands, as after the splash. Otherwise it cuts to a new menu
  // without a fade, so the next fade measured is the one under test.
  auto showMenu = [this] {
    if (MainMenuScreen::getInstance()) return;
    engine::Director::instance().replaceScene(MainMenuScreen::scene());
    runner_->step(2);
  };
  auto fromMenuTap = [this, showMenu](int tag) {
    return [this, showMenu, tag] {
      showMenu();
      tapTag(tag);
    };
  };
  struct Case {
    const char* change;
    float seconds;
    std::function<void()> leave;
  };
  // The order counts: the first case starts the game, and the loading screen's case waits for the
  // screen that the play case opened.
  const Case cases[] = {
      {"splash to main menu", 0.1f,
       [this] {
         start();
         ASSERT_TRUE(waitFor([] { return SplashScreen::getInstance() == nullptr; }, 3));
       }},
      {"play to the loading screen", 0.1f, fromMenuTap(MainMenuScreen::kTagPlay)},
      {"loading screen to the level map", 0.4f,
       [this] { ASSERT_TRUE(waitFor([] { return LoadingScreen::getInstance() == nullptr; }, 30)); }},
      {"help", 0.5f, fromMenuTap(MainMenuScreen::kTagHelp)},
      {"about", 0.1f, fromMenuTap(MainMenuScreen::kTagAbout)},
      {"monster collection", 0.5f, fromMenuTap(MainMenuScreen::kTagLibrary)},
      {"closing picture to main menu", 0.5f,
       [this] {
         engine::Director::instance().replaceScene(NextVersionScreen::scene());
         runner_->step(2);
         runner_->tap({300, 300});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.leave();
    // This has to be read at once, because a fade of 0.1 seconds lasts only six frames.
    EXPECT_FLOAT_EQ(fadeUnderWay(), c.seconds);
    // During a fade the running scene is the transition, so the next case must not look for
    // buttons yet.
    ASSERT_TRUE(waitForFadeEnd());
  }
}
