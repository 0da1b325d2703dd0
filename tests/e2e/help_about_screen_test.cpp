// The help pages and the credits, reached from the main menu through the
// routes the start registers.
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/plist.h"
#include "screen_fixture.h"
#include "screens/AboutScreen.h"
#include "screens/HelpScreen.h"
#include "ui/MyScrollView.h"

namespace screentest {
namespace {

// Each test opens one of the two screens through the real main menu, steps the run by hand, and
// reads the results from the screen's single instance.
class HelpAboutTest : public ScreenTest {
 protected:
  // A test that stops early can leave its screen open, and the instance is shared by the whole
  // process. It is destroyed here, while the base fixture is still up, so that the next test
  // starts without it.
  void TearDown() override {
    if (auto* s = HelpScreen::getInstance()) s->destroy();
    if (auto* s = AboutScreen::getInstance()) s->destroy();
    ScreenTest::TearDown();
  }
  // Tapping a menu button replaces the main menu, so the wait gives the new screen a second to
  // come in before a test reads its instance.
  void openFromMenu(int tag) {
    startAtMainMenu();
    tapTag(tag);
    waitSeconds(1.0f);
  }
  // Needs an open help screen: the instance is used without a null check.
  engine::Node* arrow(int tag) { return findByTag(HelpScreen::getInstance()->getMenu(), tag); }
};

TEST_F(HelpAboutTest, HelpTurnsItsFourPagesByArrowsAndHidesTheArrowAtEachEnd) {
  openFromMenu(MainMenuScreen::kTagHelp);
  HelpScreen* help = HelpScreen::getInstance();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(MainMenuScreen::getInstance(), nullptr);
  EXPECT_EQ(audio().music(), SoundManager::shareInstance()->getCurrentMusic());
  EXPECT_EQ(help->getPageView()->getPages().size(), 4u);
  EXPECT_EQ(help->getCurrentPage(), 0);
  // The settle on page 0 sent its turn event: no way further left.
  EXPECT_FALSE(arrow(HelpScreen::kTagLeftArrow)->isVisible());
  EXPECT_TRUE(arrow(HelpScreen::kTagRightArrow)->isVisible());
  screenshot("help_page_1.png");

  // From page 0, three taps lead to pages 1, 2 and 3. Each turn gets 0.6 s to settle, because the
  // page number is compared afterwards both in the screen and in its page view, which must agree.
  for (int page = 1; page < 4; ++page) {
    runner_->tap(centreOf(arrow(HelpScreen::kTagRightArrow)));
    waitSeconds(0.6f);
    EXPECT_EQ(help->getCurrentPage(), page);
    EXPECT_EQ(help->getPageView()->getCurPageIndex(), page);
  }
  EXPECT_TRUE(arrow(HelpScreen::kTagLeftArrow)->isVisible());
  EXPECT_FALSE(arrow(HelpScreen::kTagRightArrow)->isVisible());
  screenshot("help_page_4.png");
  // One step back from page 3 gives page 2, which is no longer an end, so the right arrow has to
  // return.
  runner_->tap(centreOf(arrow(HelpScreen::kTagLeftArrow)));
  waitSeconds(0.6f);
  EXPECT_EQ(help->getCurrentPage(), 2);
  EXPECT_TRUE(arrow(HelpScreen::kTagRightArrow)->isVisible());
}

TEST_F(HelpAboutTest, BackKeyAndBackButtonReturnToTheMainMenuOnce) {
  for (int tag : {MainMenuScreen::kTagHelp, MainMenuScreen::kTagAbout}) {
    SCOPED_TRACE(tag);
    // Only the first round starts the program. The second goes on from the main menu that the
    // first round came back to, which also proves that menu still works.
    if (runner_->frames() == 0) {
      openFromMenu(tag);
    } else {
      waitSeconds(1.0f);  // the menu's buttons drop in
      tapTag(tag);
      waitSeconds(1.0f);
    }
    ASSERT_TRUE(HelpScreen::getInstance() || AboutScreen::getInstance());
    // Two releases with no frame between them: the second must not disturb the return that the
    // first one asked for.
    runner_->keyRelease(engine::kKeyBack);
    runner_->keyRelease(engine::kKeyBack);
    ASSERT_TRUE(waitFor(
        [] { return MainMenuScreen::getInstance() && MainMenuScreen::getInstance()->isRunning(); }, 2.0f));
    EXPECT_EQ(HelpScreen::getInstance(), nullptr);
    EXPECT_EQ(AboutScreen::getInstance(), nullptr);
    waitSeconds(0.3f);
  }
}

TEST_F(HelpAboutTest, CreditsFollowTheFileLineByLineAndClimbOnTheirOwn) {
  openFromMenu(MainMenuScreen::kTagAbout);
  AboutScreen* about = AboutScreen::getInstance();
  ASSERT_NE(about, nullptr);
  const engine::Value credits = engine::loadPlist("aboutInfo.plist");
  const int count = static_cast<int>(credits.asMap().size());
  ASSERT_GT(count, 0);
  EXPECT_EQ(about->getLineCount(), count);
  // The height is one line step more than the number of lines: 20 lines give 21 steps, each
  // kLineStep of 768.
  EXPECT_FLOAT_EQ(about->getTotalHeight(), (count + 1) * AboutScreen::kLineStep * 768.0f);

  // One label per line of a known type; the version follows a type-4 line.
  int shown = 0;
  std::string versionLine;
  for (int k = 0; k < count; ++k) {
    const engine::Value& line = credits["Line " + std::to_string(k)];
    const int type = line["type"].asInt();
    // The condition adds 1 or 0, so a line of another type counts in the file's total but is not
    // expected as a child of the content layer.
    shown += type >= 1 && type <= 4;
    if (type == 4) versionLine = line["text"].asString() + "1.2.3";
  }
  EXPECT_EQ(static_cast<int>(about->getContentLayer()->getChildren().size()), shown);
  if (!versionLine.empty()) {
    bool found = false;
    for (engine::Node* child : about->getContentLayer()->getChildren())
      if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) found |= label->getString() == versionLine;
    EXPECT_TRUE(found) << versionLine;
  }

  // The climb is measured as a difference, so it does not matter how far the list has already
  // moved.
  const float y0 = about->getContentLayer()->getPositionY();
  runner_->step(10);
  EXPECT_NEAR(about->getContentLayer()->getPositionY() - y0, 10 * AboutScreen::kClimbPerFrame, 0.01f);
  screenshot("about_credits.png");
}

TEST_F(HelpAboutTest, AFlungCreditListGlidesThenTheClimbResumes) {
  openFromMenu(MainMenuScreen::kTagAbout);
  AboutScreen* about = AboutScreen::getInstance();
  ASSERT_NE(about, nullptr);
  const engine::Vec2 centre{512, 384};
  runner_->touchDown(centre);
  const float held = about->getContentLayer()->getPositionY();
  runner_->step(5);
  EXPECT_FLOAT_EQ(about->getContentLayer()->getPositionY(), held);  // a held finger stops the climb
  // Six moves of 20 units, one per frame, make a drag of 120 that is still moving at the release,
  // which is what starts the glide.
  for (int i = 1; i <= 6; ++i) {
    runner_->touchMove({centre.x, centre.y + 20.0f * i});
    runner_->step();
  }
  runner_->touchUp({centre.x, centre.y + 120});
  EXPECT_TRUE(about->getScrollView()->getIsStillScrolling());
  // Read before the next step, since every gliding frame changes the speed: after one frame it
  // must be this value times kGlideDecay once.
  const float speed = about->getScrollView()->getGlideSpeed().y;
  runner_->step();
  EXPECT_NEAR(about->getScrollView()->getGlideSpeed().y, speed * MyScrollView::kGlideDecay, 0.01f);
  // The glide moves the same layer as the climb, so the climb can be measured only after the glide
  // has ended.
  ASSERT_TRUE(waitFor([about] { return !about->getScrollView()->getIsStillScrolling(); }, 5.0f));
  const float stopped = about->getContentLayer()->getPositionY();
  runner_->step(4);
  EXPECT_NEAR(about->getContentLayer()->getPositionY() - stopped, 4 * AboutScreen::kClimbPerFrame, 0.01f);
}

}  // namespace
}  // namespace screentest
