/*
 * Opens the popup over an empty scene and checks its layout, its drop, its answers to a delegate
 * and the reuse of its shared instance; the last test covers the closing picture instead. The
 * helper open fetches or builds the popup, hangs it on the running scene and steps past its drop.
 * Since an existing popup is handed back with its old text, a test that goes through several cases
 * destroys each popup before opening the next.
 */
#include "engine/actions.h"
#include "engine/label_bmfont.h"
#include "engine/sprite.h"
#include "screen_fixture.h"
#include "screens/PopupScreenDelegate.h"

using namespace screentest;

namespace {

// Keeps the answers in the order they come, so a test can check the sequence as well as the
// choice. The popup is given its address, so it has to outlive the popup's use of it.
struct Answers : PopupScreenDelegate {
  std::vector<std::string> heard;
  void popUpYesButton() override { heard.push_back("yes"); }
  void popUpNoButton() override { heard.push_back("no"); }
};

}  // namespace

class PopupTest : public ScreenTest {
 protected:
  PopupScreen* open(const char* message) {
    auto* popup = PopupScreen::shareInstance(message);
    running()->addChild(popup, 6);
    // Forty frames, two thirds of a second, see the board through its drop, so taps and positions
    // meet it at rest.
    runner_->step(40);
    return popup;
  }
  // Buttons sit in a menu at the board's centre; their heights are offsets from it.
  float heightOnBoard(PopupScreen* popup, int tag) {
    // A button 40 below the centre of a board 400 high gives -0.1.
    return findByTag(popup, tag)->getPositionY() / popup->getBoard()->getContentSize().height;
  }
  // Where a node placed directly on the board sits above the board's centre,
  // as fractions of the board's size.
  engine::Vec2 offsetOnBoard(PopupScreen* popup, engine::Node* node) {
    // Positions on the board count from its lower left corner, so half its size is taken off
    // first. On a board of 500 by 400, a node at (250, 280) gives (0, 0.2).
    const engine::Size board = popup->getBoard()->getContentSize();
    return {(node->getPositionX() - board.width / 2) / board.width,
            (node->getPositionY() - board.height / 2) / board.height};
  }
  void SetUp() override {
    // The base has to run first, because it makes the runner that the start below needs.
    ScreenTest::SetUp();
    startOnEmptyScene();
  }
};

TEST_F(PopupTest, TextAndButtonsSitByTheNumberOfLinesOfTheMessage) {
  struct Case {
    const char* message;
    bool severalLines;
    float text, buttons;
  };
  // A message that wraps moves text and buttons down together by a tenth of the board's height, so
  // they stay 0.3 apart in both cases.
  for (Case c : {Case{"Sure?", false, 0.2f, -0.1f},
                 Case{"There is no internet connection, please check it again.", true, 0.1f, -0.2f}}) {
    SCOPED_TRACE(c.message);
    auto* popup = open(c.message);
    auto* label = static_cast<engine::LabelBMFont*>(findByTag(popup, PopupScreen::kTagMessage));
    EXPECT_EQ(label->getLineCount() > 1, c.severalLines);
    EXPECT_NEAR(offsetOnBoard(popup, label).x, 0, 1e-4);
    EXPECT_NEAR(offsetOnBoard(popup, label).y, c.text, 1e-4);
    for (int tag : {PopupScreen::kTagYes, PopupScreen::kTagNo, PopupScreen::kTagOk})
      EXPECT_NEAR(heightOnBoard(popup, tag), c.buttons, 1e-4) << tag;
    EXPECT_TRUE(findByTag(popup, PopupScreen::kTagYes)->isVisible());
    EXPECT_FALSE(findByTag(popup, PopupScreen::kTagOk)->isVisible());
    // The board has dropped to the centre of the window.
    EXPECT_NEAR(popup->getBoard()->getPositionY(), 384, 0.5);
    // Without this, the next round would get this popup back with the first message.
    popup->destroy();
  }
}

// The board starts above the window and drops to its centre over the drop
// time with an elastic swing at both ends: it first lifts, then falls past
// the centre and settles on it.
TEST_F(PopupTest, BoardDropsInWithAnElasticInAndOutSwing) {
  // The popup is fetched directly and not through open, which would step past the very drop under
  // test.
  auto* popup = PopupScreen::shareInstance("Sure?");
  running()->addChild(popup, 6);
  auto* board = popup->getBoard();
  const float from = board->getPositionY(), to = 384;
  EXPECT_GT(from - board->getContentSize().height / 2, 768);  // wholly out of sight
  // Adding a half rounds to the nearest frame, where a plain cast could lose one to float error.
  const int frames = static_cast<int>(PopupScreen::kDropTime * 60 + 0.5f);
  std::vector<float> expected;
  // Only the curve's formula is used; the delay inside it is never run. The heights are all worked
  // out before the first step, while this unretained object is still at hand.
  const auto* curve = engine::EaseElasticInOut::create(engine::DelayTime::create(1), 0.5f);
  for (int frame = 1; frame <= frames; ++frame)
    expected.push_back(from + (to - from) * curve->ease(static_cast<float>(frame) / frames));
  for (int frame = 1; frame <= frames; ++frame) {
    runner_->step();
    // Frames count from 1 and the list from 0, so the first step is compared with expected[0].
    EXPECT_NEAR(board->getPositionY(), expected[frame - 1], 0.5) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(board->getPositionY(), to);
  EXPECT_FLOAT_EQ(board->getPositionX(), 512);
}

TEST_F(PopupTest, ButtonCountAndAnswersReachTheDelegate) {
  struct Case {
    int buttons;
    bool ok, yesNo;
  };
  // Only a count of 1 brings up the single Ok button; 0, 2 and 3 alike show Yes and No.
  for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, true}, Case{3, false, true}}) {
    SCOPED_TRACE(c.buttons);
    Answers answers;
    auto* popup = open("Sure?");
    popup->setDelegate(&answers);
    popup->setNumOfButtons(c.buttons);
    EXPECT_EQ(findByTag(popup, PopupScreen::kTagOk)->isVisible(), c.ok);
    EXPECT_EQ(findByTag(popup, PopupScreen::kTagYes)->isVisible(), c.yesNo);
    EXPECT_EQ(findByTag(popup, PopupScreen::kTagNo)->isVisible(), c.yesNo);
    // The hidden buttons are tapped as well, so a hidden one that still answered or clicked would
    // show up in the lists below.
    for (int tag : {PopupScreen::kTagOk, PopupScreen::kTagYes, PopupScreen::kTagNo}) tapTag(tag, popup);
    // The single Ok button answers through popUpNoButton, so "no" is what the delegate hears from
    // it.
    const std::vector<std::string> expected =
        c.ok ? std::vector<std::string>{"no"} : std::vector<std::string>{"yes", "no"};
    EXPECT_EQ(answers.heard, expected);
    EXPECT_EQ(effectCount("button_6.wav"), static_cast<int>(expected.size()));
    audio().clearHistory();
    popup->destroy();
  }
}

TEST_F(PopupTest, WithoutADelegateAnAnswerOnlyClicksAndTheBoardStays) {
  auto* popup = open("Sure?");
  tapTag(PopupScreen::kTagYes, popup);
  // An answer does not close the popup by itself; it stays until destroy is called.
  EXPECT_EQ(PopupScreen::getInstance(), popup);
  EXPECT_EQ(effectCount("button_6.wav"), 1);
}

TEST_F(PopupTest, PictureTitleTakesTheTextsPlaceOnTheBoardAndTheTextIsKept) {
  auto* popup = open("You will be rewarded");
  auto* title = engine::Sprite::create("click on ads.png");
  popup->addSpriteTitile(title);
  EXPECT_EQ(title->getParent(), popup->getBoard());
  EXPECT_NEAR(offsetOnBoard(popup, title).x, 0, 1e-4);
  EXPECT_NEAR(offsetOnBoard(popup, title).y, 0.1f, 1e-4);
  // The text label is hidden and not removed, and the message can still be read from the popup.
  EXPECT_FALSE(findByTag(popup, PopupScreen::kTagMessage)->isVisible());
  EXPECT_EQ(popup->getMessage(), "You will be rewarded");
}

TEST_F(PopupTest, AnOpenPopupKeepsItsTextAndADestroyedOneIsBuiltAfresh) {
  auto* first = open("first");
  // While a popup exists, the new message is ignored and the old one stays.
  EXPECT_EQ(PopupScreen::shareInstance("second"), first);
  EXPECT_EQ(first->getMessage(), "first");
  first->destroy();
  EXPECT_EQ(PopupScreen::getInstance(), nullptr);
  EXPECT_EQ(PopupScreen::shareInstance("second")->getMessage(), "second");
}

TEST_F(ScreenTest, ClosingPictureReturnsToTheMainMenuOnTheFirstTouchOnly) {
  start();
  engine::Director::instance().replaceScene(NextVersionScreen::scene());
  runner_->step(30);
  EXPECT_EQ(audio().music(), "Main menu 2.mp3");
  screenshot("next_version.png");

  runner_->touchDown({300, 300});
  // The picture gives way when the finger goes down, before it is lifted.
  EXPECT_EQ(NextVersionScreen::getInstance(), nullptr);
  runner_->touchUp({300, 300});
  runner_->step();
  runner_->tap({600, 300});  // another touch during the fade
  ASSERT_TRUE(waitFor([] { return MainMenuScreen::getInstance() != nullptr; }, 1));
  // The fade takes half a second, 30 frames, so a second change of screen begun by the extra touch
  // would have shown by now.
  runner_->step(40);
  EXPECT_NE(MainMenuScreen::getInstance(), nullptr);
  EXPECT_EQ(LoadingScreen::getInstance(), nullptr);
}
