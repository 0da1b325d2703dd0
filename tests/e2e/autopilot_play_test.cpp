// The bot on the field, watched from outside: it gets a paused battle going
// again from the board's own button, never taps an item through the pause
// button lying over it, and bursts the ninja's bombs before they land.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/Item.h"
#include "data/DataUser.h"
#include "e2e/flow_fixture.h"
#include "enemies/BoomNinja.h"
#include "engine/menu_item.h"
#include "engine/ref_ptr.h"
#include "ui/MyMenu.h"
#include "unlock_all.h"

namespace flowtest {
namespace {

class BotOnTheField : public FlowTest {
 protected:
  void startLevelTwo() {
    app_.setFixedSeed(1);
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

TEST_F(BotOnTheField, EveryNinjaBombIsBurstBeforeItsCountdownEnds) {
  // The ninja's level, on the development start every weapon is open on,
  // on a fixed seed (the ninja's skills are drawn at random).
  desktop::unlockAll();
  app_.setFixedSeed(1);
  app_.setStartStage(2, 5);
  start();
  ASSERT_TRUE(playUntil([] { return showing("MainGameScreen"); }, 30))
      << RunReport::screenOf(engine::Director::instance().getRunningScene());
  // Every bomb the ninja throws, kept so that one gone from the field can
  // still be asked whether the player burst it or it blew on the gate.
  std::vector<engine::RefPtr<BoomNinja>> bombs;
  auto watch = [&bombs] {
    MainGameScreen* battle = MainGameScreen::getInstance();
    if (!battle) return;
    for (engine::Node* child : battle->getChildren())
      if (auto* bomb = dynamic_cast<BoomNinja*>(child);
          bomb &&
          std::none_of(bombs.begin(), bombs.end(), [bomb](const auto& seen) { return seen.get() == bomb; }))
        bombs.emplace_back(bomb);
  };
  const bool ended = playUntil(
      [&] {
        watch();
        return LevelCompleteScreen::getInstance() || GameOverScreen::getInstance();
      },
      400);
  ASSERT_TRUE(ended);
  EXPECT_NE(LevelCompleteScreen::getInstance(), nullptr) << "the ninja's level is lost";
  ASSERT_GE(bombs.size(), 3u) << "the ninja threw too few bombs to judge";
  // A bomb that blows on the gate leaves the field without being burst.
  for (std::size_t i = 0; i < bombs.size(); ++i)
    EXPECT_TRUE(bombs[i]->getIsDestroy()) << "bomb " << i << " of " << bombs.size() << " blew on the gate";
}

}  // namespace
}  // namespace flowtest
