// The ninja, the predator and the ultimate queen in the real battle: each
// of their levels left alone is lost, never won; the queen's shield takes
// the player's hits before her blood; and her death ends the story on the
// closing screen, from which a touch leads to the main menu.
// Pictures: screenshots/battle_boss_<kind>.png, and of each at its own work:
// battle_ninja_bombs.png, battle_predator_laser.png, battle_queen_bubbles.png.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/RandomSource.h"
#include "app/SoundManager.h"
#include "e2e/battle_fixture.h"
#include "enemies/BoomNinja.h"
#include "enemies/BossPredator.h"
#include "enemies/BossUltimate.h"
#include "engine/log.h"
#include "screens/MainMenuScreen.h"
#include "screens/NextVersionScreen.h"
#include "screens/PauseScreen.h"
#include "weapons/HandGun.h"

namespace battletest {
namespace {

// Both indices count from zero and go unchanged into the script's path, so this pair makes
// writeWaves fill Data/Waves/World4/Level5.csv.
constexpr int kLastWorld = 4;
constexpr int kBossLevel = 5;

// The boss at once, then its summons' kind in a wave that never comes.
std::string bossFirst(int boss, int summon) {
  // The columns follow kWaveHeader. The first row is wave 0: one boss, with group and monster
  // delays of half a second. The second is wave 1, whose group delay of 1000 s is longer than the
  // longest waits here (20 + 12 + 400 s), so the script adds no monster beside the boss.
  return "0,0,0.5," + std::to_string(boss) + ",1,0.5,0,0,0,0,0,0,0\n1,0,1000," + std::to_string(summon) +
         ",1,1,0,0,0,0,0,0,0\n";
}

// Returns null until the boss has spawned, so it serves as a waitFor condition as well as a
// lookup. The battle itself must exist.
Monster* bossOf(MainGameScreen* battle, int kind) {
  for (Monster* monster : battle->getMonsters())
    if (monster->getType() == kind) return monster;
  return nullptr;
}

class LastBossesBattle : public BattleTest {
 protected:
  // These checks cover every test of the class and come before the base TearDown, which takes the
  // battle down. Each logged error becomes its own failure, so one run reports them all.
  void TearDown() override {
    EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
    for (const auto& line : log_->messages(engine::LogLevel::Error))
      ADD_FAILURE() << "error logged: " << line;
    BattleTest::TearDown();
  }

  // The queen alone on the last level, the handgun ready, the gate too
  // strong to fall while the test looks on; her entrance is over.
  BossUltimate* startQueen() {
    // The steps of startBattle are written out because gtest's ASSERT macros need a void function;
    // this one returns null on failure and the caller asserts on it.
    writeWaves(kLastWorld, kBossLevel, bossFirst(BOSS_ULTIMATE, ZOOMBIE_LAVA_SWORM));
    startOnEmptyScene();
    introduceAllKinds();
    RandomSource::shared().seed(4);
    DataUser::shareInstance()->setWeaponUnlocked(HANDGUN, true);
    auto& store = engine::KeyValueStore::instance();
    store.setInteger("CurrentWorld", kLastWorld);
    store.setInteger("CurrentLevelInWorld", kBossLevel);
    DataWareHouse::shareInstance()->loadDataWave(kLastWorld, kBossLevel);
    engine::Director::instance().replaceScene(MainGameScreen::scene());
    runner_->step();
    // The null check must stay first, as the condition dereferences the battle. The 20 s cover the
    // banners (kAnnouncements, 6.65 s) and the script's short delays.
    if (!battle() || !waitFor([this] { return bossOf(battle(), BOSS_ULTIMATE) != nullptr; }, 20))
      return nullptr;
    DataUser::shareInstance()->setCurGateBood(1000000);
    auto* queen = dynamic_cast<BossUltimate*>(bossOf(battle(), BOSS_ULTIMATE));
    if (queen && !waitFor([queen] { return queen->getTypeApply() == APPLY_NORMAL; }, 6)) return nullptr;
    return queen;
  }
};

TEST_F(LastBossesBattle, EachBossLevelLeftAloneIsLostAndNeverWon) {
  const struct {
    int world;
    int boss;
    int summon;
  } levels[] = {{2, BOSS_NINJA, ZOOMBIE_POLICE},
                {kLastWorld, BOSS_PREDATOR, ZOOMBIE_LAVA_SWORM},
                {kLastWorld, BOSS_ULTIMATE, ZOOMBIE_LAVA_SWORM}};
  for (const auto& level : levels) {
    SCOPED_TRACE(level.boss);
    // The last two rounds write the same file, World4/Level5.csv; the purge inside writeWaves
    // makes the later script count.
    writeWaves(level.world, kBossLevel, bossFirst(level.boss, level.summon));
    startBattle(level.world, kBossLevel);
    introduceAllKinds();
    engine::Director::instance().setRenderer(nullptr);
    ASSERT_TRUE(waitFor([&] { return bossOf(battle(), level.boss) != nullptr; }, 20));
    waitSeconds(12);
    // Drawing is on for the picture only; the long wait after it runs on logic alone.
    engine::Director::instance().setRenderer(renderer_.get());
    screenshot("battle_boss_" + std::to_string(level.boss) + ".png");
    engine::Director::instance().setRenderer(nullptr);
    bool won = false;
    ASSERT_TRUE(waitFor(
        [&] {
          // Latched at every poll, so a victory that shows and vanishes before the game over still
          // fails the test.
          won = won || battle()->getIsShowingLevelCompleted();
          return battle()->getIsShowingGameOver();
        },
        400));
    EXPECT_FALSE(won);
    EXPECT_FALSE(battle()->getIsShowingLevelCompleted());
    EXPECT_EQ(NextVersionScreen::getInstance(), nullptr);
    engine::Director::instance().setRenderer(renderer_.get());
    // The fixture's own TearDown runs only after the last round, so each round clears up in the
    // same order. startBattle merely checks that some battle exists, and a leftover one would
    // satisfy it.
    if (auto* pause = PauseScreen::getInstance()) pause->destroy();
    battle()->destroy();
    runner_->step();
  }
}

TEST_F(LastBossesBattle, PicturesOfEachBossAtItsOwnWork) {
  const struct {
    int world;
    int boss;
    int summon;
    const char* picture;
    // Polled until the boss is caught in the act: a bomb whose countdown stands at 2, a laser body
    // among the boss's children, or at least four bubbles at once.
    std::function<bool(MainGameScreen*, Monster*)> atWork;
  } scenes[] = {
      {2, BOSS_NINJA, ZOOMBIE_POLICE, "battle_ninja_bombs.png",
       [](MainGameScreen* battle, Monster*) {
         for (BoomNinja* bomb : battle->getBoomNinjas())
           if (bomb->getCountdown() == 2) return true;
         return false;
       }},
      {kLastWorld, BOSS_PREDATOR, ZOOMBIE_LAVA_SWORM, "battle_predator_laser.png",
       [](MainGameScreen*, Monster* boss) {
         return boss->getChildByTag(BossPredator::kTagLaserBody) != nullptr;
       }},
      {kLastWorld, BOSS_ULTIMATE, ZOOMBIE_LAVA_SWORM, "battle_queen_bubbles.png",
       [](MainGameScreen* battle, Monster*) { return battle->getBubblePoisons().size() >= 4; }},
  };
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene.picture);
    // Seeded anew for each scene, so its course does not hang on how many numbers the scene before
    // it drew.
    RandomSource::shared().seed(8);
    writeWaves(scene.world, kBossLevel, bossFirst(scene.boss, scene.summon));
    startBattle(scene.world, kBossLevel);
    introduceAllKinds();
    engine::Director::instance().setRenderer(nullptr);
    ASSERT_TRUE(waitFor([&] { return bossOf(battle(), scene.boss) != nullptr; }, 20));
    // The gate holds while the picture is awaited.
    DataUser::shareInstance()->setCurGateBood(1000000);
    // A plain pointer is enough while nothing here hurts the boss; a test that hits it should hold
    // a RefPtr, as the shield test does.
    Monster* boss = bossOf(battle(), scene.boss);
    ASSERT_TRUE(waitFor([&] { return scene.atWork(battle(), boss); }, 300));
    engine::Director::instance().setRenderer(renderer_.get());
    screenshot(scene.picture);
    if (auto* pause = PauseScreen::getInstance()) pause->destroy();
    battle()->destroy();
    runner_->step();
  }
}

TEST_F(LastBossesBattle, TheQueensShieldTakesTheHandgunsHitsBeforeHerBlood) {
  BossUltimate* queen = startQueen();
  ASSERT_NE(queen, nullptr);
  // Keeps the queen alive for the checks even if the battle lets go of her.
  engine::RefPtr<Monster> keep(queen);
  ASSERT_TRUE(waitFor([&] { return queen->getIsShield(); }, 300)) << "she raises her shield in time";
  const float full = queen->getBloodShield();
  EXPECT_FLOAT_EQ(full, queen->getMaxBlood() * 0.1f);
  HandGun* gun = battle()->getHandGun();
  ASSERT_NE(gun, nullptr);
  const int blood = queen->getBlood();
  battle()->hitMonster(gun, queen);
  EXPECT_EQ(queen->getBlood(), blood) << "the shield took it";
  EXPECT_LT(queen->getBloodShield(), full);
  // What one handgun hit costs, measured on the shield and used below to bound the overflow.
  const float taken = full - queen->getBloodShield();

  // The hit that breaks it spills its overflow into her blood.
  queen->setBloodShield(1);
  battle()->hitMonster(gun, queen);
  EXPECT_FLOAT_EQ(queen->getBloodShield(), 0);
  EXPECT_LT(queen->getBlood(), blood);
  // The bound is loose. If the first hit took 30, an equal one spends 1 on the shield and 29 on
  // her blood, while up to 60 is accepted.
  EXPECT_GE(queen->getBlood(), blood - static_cast<int>(2 * taken)) << "only the overflow";
  runner_->step();
  EXPECT_FALSE(queen->getIsShield()) << "drained, it cracks on the next update";
}

TEST_F(LastBossesBattle, TheQueensDeathEndsTheBattleOnTheClosingScreenAndATouchLeadsToTheMainMenu) {
  BossUltimate* queen = startQueen();
  ASSERT_NE(queen, nullptr);
  // No weapon is involved: her blood is emptied directly, and the updates run by waitFor must
  // notice it and carry the battle to its end.
  queen->setBlood(0);
  ASSERT_TRUE(waitFor([] { return NextVersionScreen::getInstance() != nullptr; }, 10));
  // The closing screen replaces the battle, so neither it nor its pause screen may outlive the
  // change.
  EXPECT_EQ(MainGameScreen::getInstance(), nullptr);
  EXPECT_EQ(PauseScreen::getInstance(), nullptr);
  EXPECT_EQ(SoundManager::shareInstance()->getCurrentMusic(), "Main menu 2.mp3");
  EXPECT_EQ(effectCount("Xeno Queen die.wav"), 1);
  waitSeconds(0.5f);
  runner_->tap({512, 384});
  ASSERT_TRUE(waitFor([] { return MainMenuScreen::getInstance() != nullptr; }, 5));
  EXPECT_EQ(NextVersionScreen::getInstance(), nullptr);
}

}  // namespace
}  // namespace battletest
