// The orc giant, the biohazard mutant and the armoured tank in the real
// battle: each fights through every skill it has, the tank's shield takes
// gunfire before its blood, the boss's death kills the field once, and a
// boss level left alone is never won. Pictures of every skill:
// screenshots/boss_<armature>_state<S>.png
// and boss_<armature>_skill<N>_state<S>.png.

#include <map>
#include <set>
#include <string>

#include "battle/GateLane.h"
#include "battle_fixture.h"
#include "data/MonsterKinds.h"
#include "enemies/BossAmored.h"
#include "enemies/BossMonster.h"
#include "engine/progress_timer.h"
#include "engine/screenshot.h"
#include "weapons/HandGun.h"
#include "weapons/MachineGun.h"
#include "weapons/ShotGun.h"

namespace battletest {
namespace {

// Puts one boss at a time into a running battle and judges it by its state, blood, shield and
// sounds. startBossLevel writes the wave and opens the player's arsenal before the battle starts;
// waitForBoss then steps frames until the boss is on the field and returns the pointer the test
// works on. Long waits run with no renderer attached, and the tests put it back before they end.
// Tests that loop over worlds call TearDown and SetUp themselves, so that each round gets a new
// battle.
DataUser& user() { return *DataUser::shareInstance(); }

// The boss alone, as the last wave of its world's boss level.
std::string bossAlone(TypeOfMonster boss) {
  // The fourth field is the kind as its enum number, the fifth how many of it come.
  return "0,0,1.0," + std::to_string(static_cast<int>(boss)) + ",1,0.5,0,0,0,0,0,0,0\n";
}

class BattleBosses : public BattleTest {
 protected:
  void TearDown() override {
    // An error line fails a test even when its own expectations held. The looping tests call
    // TearDown inside their SCOPED_TRACE, so the error is reported against the right boss or
    // world.
    for (const auto& line : log_->messages(engine::LogLevel::Error))
      ADD_FAILURE() << "error logged: " << line;
    BattleTest::TearDown();
  }

  // Every weapon in reach with plenty of ammunition, then the battle.
  void startBossLevel(int world, const std::string& waves) {
    app_.setFixedSeed(20270103);
    writeWaves(world, 5, waves);
    startOnEmptyScene();
    introduceAllKinds();
    user().setCurUserLevel(20);
    // 500 rounds cover the tank test, which taps at most 400 times at the shield and 20 more at
    // the blood.
    for (int kind = 0; kind < kWeaponCount; ++kind) {
      user().setWeaponUnlocked(kind, true);
      user().setCurrentWeaponAmmo(kind, 500);
      // No new-weapon board stands between the fight and its result.
      user().setWeaponPrepareUnlocked(kind, true);
    }
    startBattle(world, 5);
  }

  // Returns null when no boss turns up in time, so callers assert on it first. The boss is
  // recognised by its class, not its kind, which lets one helper serve all three.
  BossMonster* waitForBoss() {
    BossMonster* boss = nullptr;
    waitFor(
        [&] {
          for (Monster* monster : battle()->getMonsters())
            if (auto* found = dynamic_cast<BossMonster*>(monster)) boss = found;
          return boss != nullptr;
        },
        kAnnouncements + 5);
    return boss;
  }

  // Leaves the director without a renderer, whatever was set before, so it fits only into a
  // stretch that already runs without one.
  void picture(const std::string& name) {
    engine::Director::instance().setRenderer(renderer_.get());
    screenshot(name);
    engine::Director::instance().setRenderer(nullptr);
  }

  // Takes the first gun that passes both checks. A percentage of 0 would make every hit worth
  // nothing, and the shield would never go down. A failed ASSERT or FAIL leaves only this helper:
  // the caller runs on with gun_ unchanged.
  void chooseGunAgainst(TypeOfMonster kind) {
    const DataWareHouse& data = *DataWareHouse::shareInstance();
    for (int weapon : {HANDGUN, SHOTGUN, MACHINEGUN}) {
      if (data.getVulnerableWeapon(kind, weapon) && data.getPerApplyDameWeapon(kind, weapon) > 0) {
        ASSERT_TRUE(battle()->chooseWeaponByKind(weapon));
        gun_ = weapon;
        return;
      }
    }
    FAIL() << "no gun hurts kind " << kind;
  }

  // A shot of the chosen gun at the middle of the monster's hit rectangle;
  // the gun hangs below the finger.
  void shootAt(Monster* monster) {
    const engine::Rect box = monster->getMrect();
    engine::Node* gun = nullptr;
    if (gun_ == HANDGUN) gun = battle()->getHandGun();
    if (gun_ == SHOTGUN) gun = battle()->getShotGun();
    if (gun_ == MACHINEGUN) gun = battle()->getMachineGun();
    const float hang = gun ? gun->getBoundingBox().size.height / 2 : 0;
    runner_->tap({box.midX(), box.midY() - hang});
  }

  int gun_ = HANDGUN;
};

struct SkillCase {
  int world;
  TypeOfMonster boss;
  std::set<StateMonter> skills;
};

// Both maps hold the frame of the first sighting and use its sign as a flag: a state first seen at
// frame 100 is stored as 100, pictured at frame 130 and then stored as -100. This needs frames
// that count from 1, since a stored 0 has no sign.
TEST_F(BattleBosses, EachBossFightsThroughEverySkillItHasWithNothingMissing) {
  const SkillCase cases[] = {
      {0,
       BOSS_ORC_GAINT,
       {STATE_WALK, STATE_MOVE, STATE_CALL, STATE_PUNCH_AXE, STATE_PREPARE_AXE, STATE_CUT_AXE}},
      {1,
       BOSS_BIOHAZZAS,
       {STATE_WALK, STATE_STUN, STATE_MOVE, STATE_JUMP, STATE_ATTACK, STATE_PREPARE_ROCKET,
        STATE_SHOOT_ROCKET, STATE_CALL}},
      {3,
       BOSS_AMORED,
       {STATE_WALK, STATE_MOVE, STATE_CALL, STATE_SHOOT, STATE_GET_ENERGY, STATE_FINAL_SKILL, STATE_SHIELD}},
  };
  for (const SkillCase& c : cases) {
    const std::string name = monsterKindInfo(c.boss).armatureName;
    SCOPED_TRACE(name);
    startBossLevel(c.world, bossAlone(c.boss));
    engine::Director::instance().setRenderer(nullptr);
    BossMonster* boss = waitForBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getType(), c.boss);
    std::map<StateMonter, int> firstSeen;
    std::map<int, int> firstUsed;  // skill → frame it started, made negative once pictured
    int frame = 0;
    const bool done = waitFor(
        [&] {
          ++frame;
          // The gate holds out and the summons go, so that every skill comes.
          user().setCurGateBood(100000);
          // Every ten seconds at 60 frames a second. The boss is spared, since its death would end
          // the fight before every skill came.
          if (frame % 600 == 0) {
            for (Monster* monster : battle()->getMonsters())
              if (monster != boss) monster->setBlood(0);
          }
          const StateMonter state = boss->getState();
          if (c.skills.count(state) && !firstSeen.count(state)) firstSeen[state] = frame;
          // Whatever getLastSkill holds before the first skill turn is not taken for a used skill.
          if (boss->getSkillTurns() > 0 && !firstUsed.count(boss->getLastSkill()))
            firstUsed[boss->getLastSkill()] = frame;
          // A picture half a second into each state and each skill.
          for (auto& [seen, at] : firstSeen) {
            if (at > 0 && frame == at + 30) {
              picture("boss_" + name + "_state" + std::to_string(static_cast<int>(seen)) + ".png");
              at = -at;
            }
          }
          for (auto& [skill, at] : firstUsed) {
            if (at > 0 && frame == at + 30) {
              picture("boss_" + name + "_skill" + std::to_string(skill) + "_state" +
                      std::to_string(static_cast<int>(boss->getState())) + ".png");
              at = -at;
            }
          }
          // Seeing everything is not enough to stop: while an entry is still positive its picture
          // is outstanding, and ending now would lose it.
          if (firstSeen.size() < c.skills.size() ||
              static_cast<int>(firstUsed.size()) < boss->getProfile().skillCount)
            return false;
          for (const auto& [seen, at] : firstSeen)
            if (at > 0) return false;
          for (const auto& [skill, at] : firstUsed)
            if (at > 0) return false;
          return true;
        },
        600);
    EXPECT_TRUE(done) << firstSeen.size() << " of " << c.skills.size() << " states and " << firstUsed.size()
                      << " skills seen";
    EXPECT_FALSE(battle()->getIsShowingLevelCompleted());
    EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
    engine::Director::instance().setRenderer(renderer_.get());
    TearDown();
    SetUp();
  }
}

TEST_F(BattleBosses, TheTankShieldTakesGunfireBeforeItsBloodAndCracksWhenSpent) {
  startBossLevel(3, bossAlone(BOSS_AMORED));
  engine::Director::instance().setRenderer(nullptr);
  auto* tank = dynamic_cast<BossAmored*>(waitForBoss());
  ASSERT_NE(tank, nullptr);
  ASSERT_TRUE(waitFor(
      [&] {
        user().setCurGateBood(100000);
        for (Monster* monster : battle()->getMonsters())
          if (monster != tank) monster->setBlood(0);
        return tank->getIsShield();
      },
      600));
  // A tenth of the full blood: a tank with 5000 would raise a shield of 500.
  EXPECT_FLOAT_EQ(tank->getBloodShield(), 0.1f * static_cast<float>(tank->getMaxBlood()));
  chooseGunAgainst(BOSS_AMORED);
  const int blood = tank->getBlood();
  const int hits = tank->getCountHit();
  int shots = 0;
  // Shot after shot (a few miss while it drives across a lane): the shield
  // goes down, the blood stays, no hit counts.
  int landed = 0;
  while (tank->getIsShield() && shots < 400) {
    const float before = tank->getBloodShield();
    shootAt(tank);
    ++shots;
    landed += tank->getBloodShield() < before;
    // The breaking shot may pass its surplus to the blood, so the blood is held to its old value
    // only while some shield is left. The hit counter below has no such exception.
    if (tank->getBloodShield() > 0) {
      EXPECT_EQ(tank->getBlood(), blood) << "shot " << shots;
    }
    EXPECT_EQ(tank->getCountHit(), hits);
    runner_->step(4);
  }
  EXPECT_GT(landed, shots / 2);
  EXPECT_FALSE(tank->getIsShield()) << "spent after " << shots << " shots";
  EXPECT_FLOAT_EQ(tank->getBloodShield(), 0);
  EXPECT_FALSE(tank->getShieldBar()->isVisible());
  // The breaking shot's overflow and every later one reach the blood.
  const int afterBreak = tank->getBlood();
  EXPECT_LE(afterBreak, blood);
  // Stops at the first shot that costs blood, which is why the counter may stand only one higher
  // afterwards.
  for (int shot = 0; shot < 20 && tank->getBlood() == afterBreak; ++shot) {
    shootAt(tank);
    runner_->step(4);
  }
  EXPECT_LT(tank->getBlood(), afterBreak);
  EXPECT_EQ(tank->getCountHit(), hits + 1) << "the shot that reached the blood counts";
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
  engine::Director::instance().setRenderer(renderer_.get());
}

// The states alone cannot tell a first death from a second, so the test compares the number of
// death sounds before and after. The fourth worker must already be in STATE_DIE when the first
// count is taken, or its own death would be added to the three expected.
TEST_F(BattleBosses, TheBossDeathKillsEveryOtherMonsterOnceAndSpillsTheBag) {
  startBossLevel(0, "0,0,1.0,16,1,0.5,250,250,0,0,0,200,200\n");
  engine::Director::instance().setRenderer(nullptr);
  BossMonster* boss = waitForBoss();
  ASSERT_NE(boss, nullptr);
  waitSeconds(1);
  // Three walking and one already dying.
  for (int i = 0; i < 3; ++i) ASSERT_NE(battle()->createMonster(ZOOMBIE_WORKER), nullptr);
  Monster* dying = battle()->createMonster(ZOOMBIE_WORKER);
  ASSERT_NE(dying, nullptr);
  runner_->step(2);
  dying->setBlood(0);
  runner_->step(1);
  ASSERT_EQ(dying->getState(), STATE_DIE);
  // The references keep the four alive after the battle drops them from its list, so their states
  // can still be read.
  std::vector<engine::RefPtr<Monster>> others;
  for (Monster* monster : battle()->getMonsters())
    if (monster != boss) others.emplace_back(monster);
  ASSERT_EQ(others.size(), 4u);
  const int zombieDeaths = effectCount("Zombie die 1.wav") + effectCount("Zombie die 2.wav");
  boss->setBlood(0);
  runner_->step(2);
  EXPECT_EQ(boss->getState(), STATE_DIE);
  for (const auto& monster : others) EXPECT_EQ(monster->getState(), STATE_DIE) << monster->getType();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsters().empty(); }, 6));
  EXPECT_EQ(effectCount("Zombie die 1.wav") + effectCount("Zombie die 2.wav") - zombieDeaths, 3)
      << "the three walkers die once each; the one already dying is not killed again";
  EXPECT_EQ(effectCount("Ogre die.wav"), 1);
  // The number noted at filling outlasts the emptied list and so can be compared with the items on
  // the field.
  EXPECT_GT(boss->getNumberItemAtFilling(), 0) << "the bag was filled";
  EXPECT_TRUE(boss->getListItem().empty()) << "and spilled";
  EXPECT_GE(static_cast<int>(battle()->getItems().size()), boss->getNumberItemAtFilling());
  EXPECT_EQ(boss->getParent(), battle()) << "the body stays";
  // The fight is over: once the items are gone the level is won.
  EXPECT_TRUE(waitFor([this] { return battle()->getIsShowingLevelCompleted(); }, 20));
  engine::Director::instance().setRenderer(renderer_.get());
}

TEST_F(BattleBosses, ABossLevelLeftAloneIsNeverWon) {
  for (const int world : {0, 1, 3}) {
    SCOPED_TRACE(world);
    startBattle(world, 5);
    introduceAllKinds();
    engine::Director::instance().setRenderer(nullptr);
    bool everWon = false;
    EXPECT_TRUE(waitFor(
        [&] {
          // Latched on each poll, so a win that showed only for a moment would still fail the
          // test.
          everWon = everWon || battle()->getIsShowingLevelCompleted();
          return battle()->getIsShowingGameOver();
        },
        900));
    EXPECT_FALSE(everWon);
    EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
    engine::Director::instance().setRenderer(renderer_.get());
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace battletest
