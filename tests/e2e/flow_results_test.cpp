// Leaving a battle: home, retry and next from both result boards and from
// the pause board, each to where it leads, with the stage it leaves behind.
#include "data/DataUser.h"
#include "engine/event_listener.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "flow_fixture.h"
#include "screens/MainMenuScreen.h"

namespace flowtest {
namespace {

enum class Board { Won, Lost, Paused };
enum class Button { Home, Retry, Next };

struct Case {
  Board board;
  Button button;
  const char* lands;  // the screen it ends on
  int levelAfter;     // the stage's level then
};

class ResultRoutesTest : public FlowTest {
 protected:
  // Enters level 1-2 straight from the start, as the development start does.
  void startLevelTwo() {
    DataUser::shareInstance()->setStageUnlocked(0, 1, true);
    app_.setStartStage(0, 1);
    start();
    ASSERT_TRUE(playUntil([] { return showing("MainGameScreen"); }, 10));
  }

  // Gets the board up: the bot wins, an idle player loses, the back key pauses.
  void reach(Board board) {
    if (board == Board::Won) {
      ASSERT_TRUE(playUntil([] { return LevelCompleteScreen::getInstance() != nullptr; }, 400));
    } else if (board == Board::Lost) {
      ASSERT_TRUE(idleUntilLost());
    } else {
      ASSERT_TRUE(waitFor([] { return MainGameScreen::getInstance()->getIsBattleStarted(); }, 5));
      runner_->keyRelease(engine::kKeyBack);
      runner_->step();
      ASSERT_TRUE(PauseScreen::getInstance()->isVisible());
    }
    waitSeconds(3.5f);  // the board drops in and counts
  }

  // A player who fights not at all: only the new-monster board's OK, which
  // the battle waits for, is pressed.
  bool idleUntilLost() {
    for (int frame = 0; frame < 600 * 60; ++frame) {
      if (GameOverScreen::getInstance()) return true;
      MainGameScreen* battle = MainGameScreen::getInstance();
      if (battle && battle->getIsShowingNewZoombie() && frame % 120 == 0)
        if (engine::Node* board = battle->getZombieBoard())
          if (engine::Node* ok = findButton(board)) runner_->tap(screentest::centreOf(ok));
      runner_->step();
    }
    return false;
  }
  static engine::Node* findButton(engine::Node* root) {
    for (engine::Node* child : root->getChildren()) {
      if (dynamic_cast<engine::MenuItem*>(child)) return child;
      if (engine::Node* found = findButton(child)) return found;
    }
    return nullptr;
  }

  engine::Node* button(Board board, Button which) {
    if (board == Board::Paused) {
      engine::Menu* menu = PauseScreen::getInstance()->getMenu();
      // Resume, home, retry, collections, in that order.
      return menu->getChildren()[which == Button::Home ? 1 : 2];
    }
    ResultBoard* result = board == Board::Won ? static_cast<ResultBoard*>(LevelCompleteScreen::getInstance())
                                              : static_cast<ResultBoard*>(GameOverScreen::getInstance());
    switch (which) {
      case Button::Home:
        return result->getHomeButton();
      case Button::Retry:
        return result->getRetryButton();
      case Button::Next:
        return result->getNextButton();
    }
    return nullptr;
  }
};

TEST_F(ResultRoutesTest, EachButtonLeavesTheBattleForItsScreen) {
  const Case cases[] = {
      {Board::Won, Button::Home, "MainMenuScreen", 1},    {Board::Won, Button::Retry, "UpgradeScreen", 1},
      {Board::Won, Button::Next, "UpgradeScreen", 2},     {Board::Lost, Button::Home, "MainMenuScreen", 1},
      {Board::Lost, Button::Retry, "UpgradeScreen", 1},   {Board::Paused, Button::Home, "MainMenuScreen", 1},
      {Board::Paused, Button::Retry, "UpgradeScreen", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "board " << int(c.board) << " button " << int(c.button));
    TearDown();
    SetUp();
    startLevelTwo();
    reach(c.board);
    engine::Node* pressed = button(c.board, c.button);
    ASSERT_NE(pressed, nullptr);
    const engine::Vec2 at = screentest::centreOf(pressed);
    runner_->tap(at);
    runner_->tap(at);  // a second tap during the fade finds nothing
    ASSERT_TRUE(waitFor([&] { return showing(c.lands); }, 5)) << RunReport::screenOf(running());
    EXPECT_EQ(MainGameScreen::getInstance(), nullptr);
    EXPECT_EQ(PauseScreen::getInstance(), nullptr);
    EXPECT_EQ(LevelCompleteScreen::getInstance(), nullptr);
    EXPECT_EQ(GameOverScreen::getInstance(), nullptr);
    EXPECT_EQ(store("CurrentLevelInWorld", -1), c.levelAfter);
  }
}

TEST_F(ResultRoutesTest, TheResultBoardsCountTheLevelsFiguresAndPayTheBonusOnce) {
  startLevelTwo();
  DataUser* user = DataUser::shareInstance();
  // The cash as the level ends, before the board pays its bonus.
  int cashAtBoard = 0;
  ASSERT_TRUE(playUntil(
      [&] {
        if (LevelCompleteScreen::getInstance()) return true;
        cashAtBoard = user->getCurMoneyMc();
        return false;
      },
      400));
  LevelCompleteScreen* board = LevelCompleteScreen::getInstance();
  const int stars = user->getRewardStage(0, 1);
  EXPECT_EQ(board->getStarsToShow(), stars);
  EXPECT_EQ(board->getBonus(), DataWareHouse::shareInstance()->getBonusAtLevel(0, 1, stars));
  waitSeconds(1.0f + stars * LevelCompleteScreen::kStarSeconds + 2.5f);
  EXPECT_EQ(board->getStarsShown(), stars);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(board->getGoldStar(i)->isVisible(), i < stars) << i;
  EXPECT_EQ(user->getCurMoneyMc(), cashAtBoard + board->getBonus());
  EXPECT_EQ(board->getBonusValue()->getString(), std::to_string(board->getBonus()));
  EXPECT_EQ(board->getTotalValue()->getString(), std::to_string(user->getCurMoneyMc()));
  EXPECT_EQ(board->getCollectValue()->getString(), std::to_string(user->getMoneyCollect()));
  EXPECT_EQ(board->getGateValue()->getString(), std::to_string(int(user->getPercentGateBlood())) + " %");
  shoot("level_complete.png");
}

TEST_F(ResultRoutesTest, ALostLevelShowsHomeAndRetryOnlyAndNoBonus) {
  startLevelTwo();
  const int cash = DataUser::shareInstance()->getCurMoneyMc();
  reach(Board::Lost);
  GameOverScreen* board = GameOverScreen::getInstance();
  EXPECT_EQ(board->getNextButton(), nullptr);
  EXPECT_EQ(board->getMenu()->getChildren().size(), 2u);
  EXPECT_EQ(board->getBonusValue()->getString(), "0");
  EXPECT_EQ(board->getStarsShown(), 0);
  EXPECT_EQ(DataUser::shareInstance()->getCurMoneyMc(), cash + DataUser::shareInstance()->getMoneyCollect());
  // The back key does nothing on a result board.
  runner_->keyRelease(engine::kKeyBack);
  waitSeconds(0.5f);
  EXPECT_EQ(GameOverScreen::getInstance(), board);
  shoot("game_over.png");
}

}  // namespace
}  // namespace flowtest
