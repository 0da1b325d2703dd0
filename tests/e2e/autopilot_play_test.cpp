// The bot on the field, watched from outside: it gets a paused battle going
// again from the board's own button, and never taps an item through the
// pause button lying over it.
#include <gtest/gtest.h>

#include "battle/Item.h"
#include "data/DataUser.h"
#include "e2e/flow_fixture.h"
#include "engine/menu_item.h"
#include "ui/MyMenu.h"

namespace flowtest {
namespace {

class BotOnTheField : public FlowTest {
 protected:
  void startLevelTwo() {
    DataUser::shareInstance()->setStageUnlocked(0, 1, true);
    app_.setStartStage(0, 1);
    start();
    ASSERT_TRUE(playUntil([] { return showing("MainGameScreen"); }, 10));
    ASSERT_TRUE(playUntil([] { return MainGameScreen::getInstance()->getIsBattleStarted(); }, 10));
  }
  static bool paused() {
    PauseScreen* board = PauseScreen::getInstance();
    return board && board->isVisible() && board->getBoard() && board->getBoard()->isVisible();
  }
};

TEST_F(BotOnTheField, APausedBattleIsResumedAndThenWon) {
  startLevelTwo();
  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  ASSERT_TRUE(paused());
  EXPECT_TRUE(playUntil([] { return !paused(); }, 10)) << "the bot stays on the pause board";
  EXPECT_TRUE(playUntil([] { return LevelCompleteScreen::getInstance() != nullptr; }, 400));
}

TEST_F(BotOnTheField, AnItemUnderThePauseButtonIsLeftWhereItLies) {
  startLevelTwo();
  MainGameScreen* battle = MainGameScreen::getInstance();
  // The pause button: the battle's one button outside the tray, top right.
  engine::MenuItem* pause = nullptr;
  for (engine::Node* child : battle->getChildren())
    for (engine::Node* item : child->getChildren())
      if (auto* button = dynamic_cast<engine::MenuItem*>(item);
          button && child != static_cast<engine::Node*>(battle->getWeaponMenu()) &&
          button->getBoundingBox().minY() > 0.9f * 768)
        pause = button;
  ASSERT_NE(pause, nullptr);
  Item* item = Item::create(ITEM_CASH, 10);
  ASSERT_NE(item, nullptr);
  // Smaller than the button, so that all of it lies under the button.
  item->setScale(0.5f * pause->getContentSize().width / item->getContentSize().width);
  item->setPosition(pause->getParent()->convertToWorldSpace(pause->getPosition()));
  battle->addChild(item, 0);
  battle->getItems().pushBack(item);
  for (int frame = 0; frame < 5 * 60; ++frame) {
    playFrame();
    ASSERT_FALSE(paused()) << "frame " << frame;
  }
}

}  // namespace
}  // namespace flowtest
