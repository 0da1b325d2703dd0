// Both ends of a level: the gate falling into the game-over board, and the
// cleared field into the level-complete board (at once for a level without
// waves, after the last item, after the new-weapon boards), the stars, the
// gate bar, pickups and what reaches the player's progress.

#include "battle/GateLane.h"
#include "battle/Item.h"
#include "battle_fixture.h"
#include "enemies/Monster.h"
#include "engine/progress_timer.h"
#include "screens/GameOverScreen.h"
#include "screens/LevelCompleteScreen.h"

namespace battletest {
namespace {

// Drives a level to its end, won or lost, and checks the board that appears and what was written
// to the player's progress. A test writes the wave row first and then starts the battle, because
// the battle takes its monsters from it; after that it empties the gate, kills the field or drops
// items and waits for one of the battle's showing flags. DataUser is shared by the battle, the
// boards and the tests, so amounts are mostly compared with a value read beforehand.
DataUser& endUser() { return *DataUser::shareInstance(); }

std::string oneWorker() { return "0,0,0,0,1,0,0,0,0,0,0,0,0\n"; }

class EndTest : public BattleTest {
 protected:
  // A board is a child of the battle, so it is destroyed first; getInstance gives null when none
  // was shown.
  void TearDown() override {
    if (auto* board = LevelCompleteScreen::getInstance()) board->destroy();
    if (auto* board = GameOverScreen::getInstance()) board->destroy();
    BattleTest::TearDown();
  }
  // The coin goes into the scene and into the item list. pickItemAt works on the list, and its
  // order decides between overlapping items.
  Item* dropCoinAt(engine::Vec2 at) {
    Item* coin = Item::create(ITEM_CASH, 10);
    EXPECT_NE(coin, nullptr);
    coin->setPosition(at);
    battle()->addChild(coin, 0);
    battle()->getItems().pushBack(coin);
    return coin;
  }
};

// Up to and including half the total gives one star, above half two, and from 80 percent three: 50
// of 100 is still one, 50.5 is two and 80 is three. A score above the total or a total of 0 falls
// back to one star.
TEST(StarGrade, ScoreAgainstTheLevelTotal) {
  struct Case {
    float gained, total;
    int stars;
  };
  const Case cases[] = {
      {0, 100, 1},  {50, 100, 1},  {50.5f, 100, 2}, {79.9f, 100, 2},
      {80, 100, 3}, {100, 100, 3}, {101, 100, 1},  // more than the level holds
      {10, 0, 1},   {0, 0, 1},                     // a level without a total
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainGameScreen::gradeStars(c.gained, c.total), c.stars) << c.gained << " of " << c.total;
}

// The end is recognised in the first frame, but the board waits about two seconds: it is absent
// after 1.8 and due within 0.4 more.
TEST_F(EndTest, ALevelWithoutWavesIsWonAtOnce) {
  writeWaves(0, 1, "");
  startBattle(0, 1);
  runner_->step();
  EXPECT_TRUE(battle()->getIsEndGame());
  EXPECT_TRUE(battle()->isScheduled("showCompletePopUp"));
  waitSeconds(1.8f);
  EXPECT_FALSE(battle()->getIsShowingLevelCompleted());
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingLevelCompleted(); }, 0.4f));
  ASSERT_NE(LevelCompleteScreen::getInstance(), nullptr);
  EXPECT_EQ(LevelCompleteScreen::getInstance()->getParent(), battle());
  // With no monster to score on, the win is worth the lowest grade, yet it still opens the next
  // level.
  EXPECT_EQ(endUser().getRewardStage(0, 1), 1);
  EXPECT_TRUE(endUser().getStageUnlocked(0, 2));
  EXPECT_EQ(effectCount("win.mp3") >= 1, true);
  // Nothing of the battle runs on, and the back key stays off.
  EXPECT_FALSE(engine::Director::instance().getScheduler()->isUpdateScheduled(battle()));
  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  EXPECT_FALSE(battle()->getIsClickedPause());
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

// Waits for all three workers before emptying the gate, so that a full field is there to be
// frozen. The positions are noted after the stop and compared half a second later.
TEST_F(EndTest, GateBloodOutStopsEverythingAndEndsInTheGameOverBoard) {
  writeWaves(0, 1, "0,0,0,0,3,0.2,0,0,0,0,0,0,0\n");
  startBattle(0, 1);
  introduceAllKinds();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 3; }, kAnnouncements + 2));
  endUser().minusCurGateBlood(endUser().getCurGateBood());
  runner_->step(2);
  std::vector<float> xs;
  for (Monster* m : battle()->getMonsters()) xs.push_back(m->getPositionX());
  EXPECT_TRUE(battle()->getIsEndGame());
  EXPECT_FALSE(spawning());
  EXPECT_FALSE(engine::Director::instance().getScheduler()->isUpdateScheduled(battle()));
  EXPECT_EQ(effectCount("Dong dat.wav"), 1);
  waitSeconds(0.5f);
  // Matches positions by list order, which works because spawning has stopped and the list keeps
  // the same monsters.
  std::size_t i = 0;
  for (Monster* m : battle()->getMonsters())
    EXPECT_FLOAT_EQ(m->getPositionX(), xs[i++]) << "monsters stand still";
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingGameOver(); }, 10));
  ASSERT_NE(GameOverScreen::getInstance(), nullptr);
  EXPECT_EQ(GameOverScreen::getInstance()->getParent(), battle());
  EXPECT_EQ(effectCount("weapon_grenade.wav"), 1);
  EXPECT_FALSE(battle()->getIsShowingLevelCompleted());
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

TEST_F(EndTest, TheGateBarTurnsRedAtHalfBlood) {
  writeWaves(0, 1, oneWorker());
  startBattle(0, 1);
  const int max = DataWareHouse::shareInstance()->getGateBlood(endUser().getCurGateBoodLevel());
  ASSERT_GT(max, 0);
  struct Case {
    int percent;
    bool red;
  };
  // Goes below half and back up, so the warning has to clear again as well as appear. With a full
  // blood of 1000, 510 is not red and 500 is.
  for (const Case& c : {Case{51, false}, Case{50, true}, Case{20, true}, Case{51, false}, Case{100, false}}) {
    endUser().setCurGateBood(max * c.percent / 100);
    battle()->updateBloodGateBar();
    EXPECT_EQ(battle()->getIsRedWarning(), c.red) << c.percent << "%";
  }
}

// The fight counts as ended as soon as the field is empty, but an item left lying holds the board
// back. The two seconds start with the pick-up, not with the last kill.
TEST_F(EndTest, TheLastWaveClearedWithACoinOnTheFieldEndsTwoSecondsAfterThePickUp) {
  writeWaves(0, 1, oneWorker());
  startBattle(0, 1);
  introduceAllKinds();
  // No weapon becomes available with this kill: no new-weapon board first.
  for (int kind = 0; kind < kWeaponCount; ++kind) endUser().setWeaponPrepareUnlocked(kind, true);
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, kAnnouncements + 1));
  Item* coin = dropCoinAt({500, 300});
  const int cash = endUser().getCurMoneyMc();
  battle()->killAllMonster();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsters().empty(); }, 5));
  runner_->step(2);
  EXPECT_TRUE(battle()->getIsEndGame());
  // Longer than the two seconds of the delay, so a board that ignored the coin would be up by now.
  waitSeconds(3);
  EXPECT_FALSE(battle()->isScheduled("showCompletePopUp"));
  EXPECT_FALSE(battle()->getIsShowingLevelCompleted()) << "the coin still lies there";

  EXPECT_FALSE(battle()->pickItemAt({10, 10}));
  ASSERT_TRUE(battle()->pickItemAt(coin->getPosition()));
  EXPECT_TRUE(battle()->getItems().empty());
  EXPECT_EQ(endUser().getCurMoneyMc(), cash + 10);
  EXPECT_EQ(endUser().getMoneyCollect(), 10);
  const auto picked = runner_->frames();
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingLevelCompleted(); }, 3));
  // 120 frames are two seconds at 60 a second, with three frames of leeway.
  EXPECT_NEAR(static_cast<long>(runner_->frames() - picked), 120, 3);
}

// The item's 10 is a percentage of the full gate blood, not an amount: with 1000, a gate at 250
// rises by 100 to 350. The repair item entered the list first and is the one taken; the coin at
// the same place stays.
TEST_F(EndTest, AGateBloodItemRepairsTheGateAtOnceAndOnlyTheFirstOfTwoOverlappingItemsIsPicked) {
  writeWaves(0, 1, oneWorker());
  startBattle(0, 1);
  const int max = DataWareHouse::shareInstance()->getGateBlood(endUser().getCurGateBoodLevel());
  endUser().setCurGateBood(max / 4);
  battle()->updateBloodGateBar();
  Item* repair = Item::create(ITEM_GATE_BLOOD, 10);
  ASSERT_NE(repair, nullptr);
  repair->setPosition(400, 250);
  battle()->addChild(repair);
  battle()->getItems().pushBack(repair);
  Item* coin = dropCoinAt({400, 250});
  ASSERT_TRUE(battle()->pickItemAt({400, 250}));
  EXPECT_EQ(endUser().getCurGateBood(), max / 4 + max / 10);
  ASSERT_EQ(battle()->getItems().size(), 1u);
  EXPECT_EQ(battle()->getItems().front(), coin);
  EXPECT_EQ(effectCount("win.mp3"), 0);
}

// All weapons are first marked as handled and two are then reopened, so only these can be
// collected. updateWeaponAP runs twice to show that a weapon already in the list is not added
// again.
TEST_F(EndTest, WeaponsThatBecameAvailableGetTheirBoardsInOrderBeforeTheResult) {
  writeWaves(0, 1, oneWorker());
  startBattle(0, 1);
  introduceAllKinds();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, kAnnouncements + 1));
  for (int kind = 0; kind < kWeaponCount; ++kind) endUser().setWeaponPrepareUnlocked(kind, true);
  endUser().setWeaponPrepareUnlocked(SHOTGUN, false);
  endUser().setWeaponPrepareUnlocked(FIREGUN, false);
  endUser().setWeaponUnlocked(SHOTGUN, false);
  endUser().setWeaponUnlocked(FIREGUN, false);
  endUser().setCurUserLevel(40);
  battle()->updateWeaponAP();
  battle()->updateWeaponAP();
  EXPECT_EQ(battle()->getNewWeapons(), (std::vector<int>{SHOTGUN, FIREGUN}))
      << "collected once each, in kind order";

  battle()->killAllMonster();
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewWeapon(); }, 5));
  EXPECT_TRUE(endUser().getWeaponUnlocked(SHOTGUN));
  EXPECT_TRUE(endUser().getWeaponUnlocked(FIREGUN));
  EXPECT_EQ(endUser().getCurrentWeaponAmmo(SHOTGUN),
            DataWareHouse::shareInstance()->getMaxAmmoWeapon(SHOTGUN));
  // The list is turned round before the first board, because weapons are shown from its back and
  // removed there. That is why closing the shotgun's board leaves the flame gun's entry, FIREGUN.
  EXPECT_EQ(battle()->getNewWeapons(), (std::vector<int>{FIREGUN, SHOTGUN}))
      << "the first collected shows first";
  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  EXPECT_FALSE(battle()->getIsClickedPause()) << "back is ignored under the board";

  waitSeconds(0.6f);
  battle()->callBackToShowEffectWeapon(nullptr);
  waitSeconds(2.1f);
  EXPECT_EQ(battle()->getNewWeapons(), std::vector<int>{FIREGUN});
  EXPECT_FALSE(battle()->getIsShowingLevelCompleted());
  waitSeconds(1.1f);
  battle()->callBackToShowEffectWeapon(nullptr);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingLevelCompleted(); }, 2.2f));
  EXPECT_TRUE(battle()->getNewWeapons().empty());
  EXPECT_NE(LevelCompleteScreen::getInstance(), nullptr);
  EXPECT_TRUE(endUser().getStageUnlocked(0, 2));
  EXPECT_EQ(effectCount("upgrade.wav"), 2);
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

// Each result board is a save point of everything the battle earned: a kill
// while it is up loses nothing (the stars and the next stage are written at
// the same moment, see the run-stop tests).
TEST_F(EndTest, EachResultBoardSavesTheBattlesCashAndExperienceWhenItAppears) {
  // Cash and experience are first changed in memory only. Finding them in the store while the
  // board is up shows that the board did the saving, since the battle has not been left yet.
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    writeWaves(0, 1, won ? "" : "0,0,0,0,1,0,0,0,0,0,0,0,0\n");
    startBattle(0, 1);
    introduceAllKinds();
    const int cashBefore = endUser().getMoneyUserFromeData();
    endUser().increaseMoneyUser(345);
    endUser().setCurUserExp(0);
    endUser().increaseCurUserExp(17);
    if (!won) endUser().minusCurGateBlood(endUser().getCurGateBood());
    ASSERT_TRUE(
        waitFor([this] { return battle()->getIsShowingLevelCompleted() || battle()->getIsShowingGameOver(); },
                won ? 3 : 10));
    // A win without waves earns one star, so the bonus for one star is added; a loss adds nothing.
    const int bonus = won ? DataWareHouse::shareInstance()->getBonusAtLevel(0, 1, 1) : 0;
    EXPECT_EQ(endUser().getCurMoneyMc(), cashBefore + 345 + bonus);
    EXPECT_EQ(endUser().getMoneyUserFromeData(), cashBefore + 345 + bonus);
    EXPECT_EQ(endUser().getExpUserFromeData(), 17);
    if (auto* board = LevelCompleteScreen::getInstance()) board->destroy();
    if (auto* board = GameOverScreen::getInstance()) board->destroy();
    // The frame after destroy lets the battle go before the next round starts another.
    battle()->destroy();
    runner_->step();
  }
}

TEST_F(EndTest, LeavingTheBattleWritesTheProgressToTheStore) {
  writeWaves(0, 1, oneWorker());
  startBattle(0, 1);
  endUser().increaseMoneyUser(1234);
  const int cash = endUser().getCurMoneyMc();
  battle()->destroy();
  runner_->step();
  EXPECT_EQ(endUser().getMoneyUserFromeData(), cash);
  EXPECT_EQ(MainGameScreen::getInstance(), nullptr);
  EXPECT_EQ(BattleContext::getInstance(), nullptr);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// Plays the level's own waves, as no row is written here, and leaves the new kinds unintroduced,
// so their boards do come up and have to be closed.
TEST_F(EndTest, TheSecondLevelLeftAloneIsLostWithTheGameOverBoard) {
  startBattle(0, 1);
  for (int kind = 0; kind < kWeaponCount; ++kind) endUser().setWeaponPrepareUnlocked(kind, true);
  // Every new kind's board is closed as soon as it is up; nothing else is touched.
  ASSERT_TRUE(waitFor(
      [this] {
        // A board is closed only when its actions have finished, so the callback never cuts into
        // its entrance.
        if (battle()->getIsShowingNewZoombie() && battle()->getZombieBoard() &&
            battle()->getZombieBoard()->getNumberOfRunningActions() == 0)
          battle()->callBackCloseButton(nullptr);
        return battle()->getIsShowingGameOver();
      },
      400));
  EXPECT_FALSE(battle()->getIsShowingLevelCompleted());
  // The last blow may take the gate below zero.
  EXPECT_LE(endUser().getCurGateBood(), 0);
  EXPECT_FALSE(endUser().getStageUnlocked(0, 2));
  // front is evaluated only when the expectation fails, and then the list is not empty.
  EXPECT_TRUE(log_->messages(engine::LogLevel::Error).empty())
      << log_->messages(engine::LogLevel::Error).front();
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// Enters through the loading screen instead of startBattle, so the level's place is written to the
// store and its waves are loaded by hand before the scene is replaced.
TEST_F(EndTest, KillingTheWholeLevelQuicklyEarnsThreeStarsAndTheLoadingScreenLeadsIn) {
  writeWaves(0, 1, oneWorker());
  startOnEmptyScene();
  auto& store = engine::KeyValueStore::instance();
  store.setInteger("CurrentWorld", 0);
  store.setInteger("CurrentLevelInWorld", 1);
  DataWareHouse::shareInstance()->loadDataWave(0, 1);
  introduceAllKinds();
  for (int kind = 0; kind < kWeaponCount; ++kind) endUser().setWeaponPrepareUnlocked(kind, true);
  // The battle is reached through the loading screen's route, as from the upgrade screen.
  engine::Director::instance().replaceScene(LoadingScreen::scene(kScreenMainGame));
  // battle() is null until the loading screen has handed over, so it is tested before anything is
  // asked of it.
  ASSERT_TRUE(waitFor([this] { return battle() && battle()->isRunning() && battle()->getWaveBanner(); }, 60));
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, kAnnouncements + 1));
  battle()->killAllMonster();
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingLevelCompleted(); }, 6));
  // Above 80 percent of the level's total, the range in which gradeStars gives three.
  EXPECT_GT(GlobalObject::shareInstance()->getTotalGainScore(),
            0.8f * DataWareHouse::shareInstance()->getMaxScoreLevel());
  EXPECT_EQ(endUser().getRewardStage(0, 1), 3);
  EXPECT_TRUE(endUser().getStageUnlocked(0, 2));
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

}  // namespace
}  // namespace battletest
