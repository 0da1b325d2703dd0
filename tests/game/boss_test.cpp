// The orc giant, the biohazard mutant and the armoured tank alone on the
// stand-in battle: their skill cycle, the wind-up stun, the shield, the
// frame-event handlers of their volleys, the gate hits and the bag.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/RandomSource.h"
#include "app/SoundManager.h"
#include "data/EncodedText.h"
#include "data/MonsterKinds.h"
#include "enemies/BossAmored.h"
#include "enemies/BossBiohazas.h"
#include "enemies/BossNinja.h"
#include "enemies/BossOrcGaint.h"
#include "enemies/BossPredator.h"
#include "enemies/BossUltimate.h"
#include "engine/armature_data.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "monster_fixture.h"

namespace {

using namespace monstertest;

class BossTest : public MonsterTest {
 protected:
  // The boss on lane 1 just inside its entrance line, with its summons
  // loaded, on a fixed seed.
  BossMonster* startBoss(TypeOfMonster kind, long seed, float x = 0.75f * kW) {
    // Seeding comes before the battle and the boss are made, so whatever they draw from the shared
    // source while being set up already belongs to the fixed sequence.
    RandomSource::shared().seed(seed);
    std::vector<TypeOfMonster> kinds{kind};
    for (TypeOfMonster summon : monsterKindInfo(kind).summons) kinds.push_back(summon);
    startBattle(kinds);
    gateAtStart_ = user().getCurGateBood();
    // The cast gives null when the spawned monster is no BossMonster or there is none, which is
    // why the tests check the result before they use it.
    return dynamic_cast<BossMonster*>(spawn(kind, LANE_1, x));
  }

  // Every other monster loses its blood, as a player's weapons would take it.
  void clearField(Monster* boss) {
    // Monsters already in STATE_DIE are passed over, so a death under way is not started over. The
    // others have just their blood set to 0 here; the tests let the battle run on before they
    // expect the effect.
    for (Monster* monster : battle_->monsters)
      if (monster != boss && monster->getState() != STATE_DIE) monster->setBlood(0);
  }

  int gateLost() const { return gateAtStart_ - user().getCurGateBood(); }

  // Frame events of a movement in the boss's own animation file.
  static int eventsIn(Monster* boss, const std::string& movement) {
    // Counts key frames with a named event over the tracks of all bones, so two bones with an
    // event on the same frame count as two. A movement the file lacks gives 0, and a caller that
    // multiplies by this number must make sure it is not 0.
    const engine::MovementData* data = boss->getArmatureData().movement(movement);
    int count = 0;
    if (data)
      for (const auto& frames : data->boneFrames)
        for (const engine::KeyFrame& key : frames) count += !key.event.empty();
    return count;
  }

  int gateAtStart_ = 0;
};

// What one boss may choose after what, beyond "a flagged skill is never
// chosen twice running".
struct ChoiceCase {
  TypeOfMonster kind;
  // The number of different skills that must turn up within one run of the choice test.
  int skills;
  // The skill that summons others, which may be chosen just when the boss is alone. The predator
  // has none and carries kNoSkill here.
  int call;
  std::set<int> setNoFlag;  // skills whose completion blocks nothing
  // The boss's own rule for choosing `next` after `previous` in board row
  // `row`; null when it has none beyond the above.
  bool (*allowed)(int previous, int next, int row) = nullptr;
};

// The ninja never leaps or smokes twice running; after its bombs come no
// bombs, kunai or call; it slashes from the front row only and throws from
// the others.
bool ninjaMayChoose(int previous, int next, int row) {
  using N = BossNinja;
  // Leap and smoke count as one group: a smoke right after a leap is refused although the two
  // skills differ. On the first choice of a fight previous is kNoSkill, so just the row rules
  // below decide.
  const bool moves = next == N::SKILL_JUMP || next == N::SKILL_INVISIBLE;
  if ((previous == N::SKILL_JUMP || previous == N::SKILL_INVISIBLE) && moves) return false;
  if (previous == N::SKILL_BOOM && (next == N::SKILL_BOOM || next == N::SKILL_KUNAI || next == N::SKILL_CALL))
    return false;
  // The row is the one the ninja stood in when it chose, with 0 in front. After a slash, bombs are
  // allowed from row 1 and refused from row 0.
  if (next == N::SKILL_CUT) return row == 0;
  if (next == N::SKILL_BOOM || next == N::SKILL_KUNAI) return row != 0;
  return true;
}

// After a walk or a teleport the predator attacks: the saw in front, the
// gun or the laser behind.
bool predatorMayChoose(int previous, int next, int row) {
  using P = BossPredator;
  // Walk and teleport also block each other, so a walk must be followed by one of the attacks. The
  // row then narrows it: the saw from row 0, the gun or the laser from the rows behind.
  const bool moves = next == P::SKILL_MOVE || next == P::SKILL_TELEPORT;
  if ((previous == P::SKILL_MOVE || previous == P::SKILL_TELEPORT) && moves) return false;
  if (next == P::SKILL_SAW) return row == 0;
  if (next == P::SKILL_SHOOT || next == P::SKILL_LASER) return row != 0;
  return true;
}

// Plays each boss on two seeds and notices a choice by the rise of getSkillTurns(). Each choice is
// held against the one before it, against the row the boss stood in, and against whether the field
// was empty or the shield up.
TEST_F(BossTest, TheSkillChoiceNeverRepeatsABlockedSkillNorCallsWhileOthersLive) {
  const ChoiceCase cases[] = {
      {BOSS_ORC_GAINT, BossOrcGaint::SKILL_COUNT, BossOrcGaint::SKILL_CALL, {}},
      {BOSS_BIOHAZZAS, BossBiohazas::SKILL_COUNT, BossBiohazas::SKILL_CALL, {BossBiohazas::SKILL_MOVE}},
      {BOSS_AMORED,
       BossAmored::SKILL_COUNT,
       BossAmored::SKILL_CALL,
       {BossAmored::SKILL_MOVE, BossAmored::SKILL_SHIELD}},
      {BOSS_NINJA, BossNinja::SKILL_COUNT, BossNinja::SKILL_CALL, {}, ninjaMayChoose},
      {BOSS_PREDATOR, BossPredator::SKILL_COUNT, BossMonster::kNoSkill, {}, predatorMayChoose},
      // The lasers set the bubbles' flag, so the wind-up may come again at once.
      {BOSS_ULTIMATE,
       BossUltimate::SKILL_COUNT,
       BossUltimate::SKILL_CALL,
       {BossUltimate::SKILL_POISON, BossUltimate::SKILL_ENERGY, BossUltimate::SKILL_SHIELD}},
  };
  for (const ChoiceCase& c : cases) {
    for (long seed : {3L, 11L}) {
      SCOPED_TRACE(std::string(monsterKindInfo(c.kind).armatureName) + " seed " + std::to_string(seed));
      BossMonster* boss = startBoss(c.kind, seed);
      ASSERT_NE(boss, nullptr);
      auto* tank = dynamic_cast<BossAmored*>(boss);
      auto* queen = dynamic_cast<BossUltimate*>(boss);
      // The tank and the queen share the shield interface of BossHitReceiver; the cast gives both
      // arms of the expression that type. For a boss that is neither, the pointer ends up null and
      // the shield steps below are skipped.
      BossHitReceiver* shielded = tank ? static_cast<BossHitReceiver*>(tank) : queen;
      std::set<int> seen;
      std::vector<int> order;
      int turns = 0;
      int previous = BossMonster::kNoSkill;
      bool orcReachedFront = false;
      bool shieldWasUp = false;
      int row = boss->getBoardRow();
      // 240 * 60 is 14400 frames, four minutes of fighting at 60 frames a second, long enough for
      // the rare skills to come up as well.
      for (int frame = 0; frame < 240 * 60; ++frame) {
        // Now and then the player clears the field and breaks the shield.
        if (frame % (12 * 60) == 0) clearField(boss);
        // Falls on frames 0, 1200, 2400 and so on. A standing shield may not be raised again, so
        // without this the shield skill could stay out of reach for the rest of the run.
        if (shielded && frame % (20 * 60) == 0) shielded->setBloodShield(0);
        // Shield and row are read before the frame runs, because the choice made inside that frame
        // can change them at once: an orc that chooses to walk already reports its new row
        // afterwards.
        shieldWasUp = shielded && shielded->getIsShield();
        row = boss->getBoardRow();  // where it stands when it chooses
        frames(1);
        if (boss->getSkillTurns() == turns) continue;
        // Two choices within one frame would hide the first of them, and the comparison with
        // previous would then be made against the wrong skill.
        ASSERT_EQ(boss->getSkillTurns(), turns + 1) << "one choice per skill boundary";
        turns = boss->getSkillTurns();
        const int next = boss->getLastSkill();
        seen.insert(next);
        order.push_back(next);
        // The orc keeps walking forward while it may not call.
        const bool mayRepeat = c.setNoFlag.count(previous) ||
                               (c.kind == BOSS_ORC_GAINT && previous == BossOrcGaint::SKILL_MOVE && row != 0);
        // The first choice has nothing before it to repeat. From then on a repeat is accepted
        // after the skills listed in setNoFlag, and for an orc still behind the front row, which
        // may walk from row 2 to 1 and on to 0.
        if (previous != BossMonster::kNoSkill && !mayRepeat) {
          EXPECT_NE(next, previous) << "after " << previous;
        }
        // Read right after the frame of the choice, so the boss must be the one monster on the
        // roster: the field was empty and the summoned ones have not joined yet.
        if (next == c.call) {
          EXPECT_EQ(battle_->monsters.size(), 1u) << "called while others were alive";
        }
        if (c.kind == BOSS_ORC_GAINT) {
          if (orcReachedFront) {
            EXPECT_NE(next, BossOrcGaint::SKILL_MOVE) << "an orc in front moves no more";
          }
          if (next == BossOrcGaint::SKILL_MOVE) {
            EXPECT_EQ(boss->getBoardRow(), row - 1) << "it advances one row at a time";
          }
          // Updated after the checks, so it guards from the second choice made in row 0 onward. A
          // walk chosen on the first one is caught above, since the orc would have to reach row
          // -1.
          orcReachedFront = orcReachedFront || row == 0;
        }
        if (c.kind == BOSS_BIOHAZZAS && previous == BossBiohazas::SKILL_JUMP) {
          EXPECT_NE(next, BossBiohazas::SKILL_JUMP);
          EXPECT_NE(next, BossBiohazas::SKILL_MOVE);
        }
        if (tank && next == BossAmored::SKILL_FLAME) {
          EXPECT_EQ(row, 0) << "flame from row 0 only";
        }
        if ((tank && next == BossAmored::SKILL_SHIELD) || (queen && next == BossUltimate::SKILL_SHIELD)) {
          EXPECT_FALSE(shieldWasUp) << "a standing shield raised again";
        }
        if (c.allowed) {
          EXPECT_TRUE(c.allowed(previous, next, row)) << next << " after " << previous << " in row " << row;
        }
        previous = next;
      }
      // The sequence of choices is put into the message so that a missing skill can be traced to
      // the order that kept it out.
      std::ostringstream skills;
      for (int skill : order) skills << skill << ' ';
      EXPECT_EQ(static_cast<int>(seen.size()), c.skills) << "every skill turns up: " << skills.str();
      if (c.kind == BOSS_ORC_GAINT) {
        EXPECT_TRUE(orcReachedFront);
      }
      EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
      EXPECT_TRUE(errors().empty()) << errors().front();
      // The framework calls SetUp() once before the test body and TearDown() once after it. A
      // round therefore closes its own battle and opens a fresh one, and the last SetUp() leaves a
      // battle for the framework to close. The checks on assets and errors come first, while the
      // trace still names this boss and seed.
      TearDown();
      SetUp();
    }
  }
}

// The tank starts inside its entrance line, so a single frame brings its first choice. Checking
// that the call is blocked makes the rule hold whatever the seed picked; checking the last skill
// alone could pass by luck.
TEST_F(BossTest, RightAfterItsArrivalTheTankCannotCall) {
  BossMonster* tank = startBoss(BOSS_AMORED, 5);
  ASSERT_NE(tank, nullptr);
  frames(1);
  ASSERT_EQ(tank->getSkillTurns(), 1);
  EXPECT_TRUE(tank->isSkillBlocked(BossAmored::SKILL_CALL));
  EXPECT_NE(tank->getLastSkill(), BossAmored::SKILL_CALL);
  EXPECT_FALSE(tank->getIsShield());
}

// A wind-up and the skill it leads to; the boss's sound of that skill.
struct WindUpCase {
  TypeOfMonster kind;
  StateMonter windUp;
  // Hits the wind-up survives; the next one breaks it. With 20 for the orc, the 20th hit leaves it
  // winding up and the 21st stuns it.
  int hitsTolerated;
  StateMonter heavy;
  const char* stunMovement;
  const char* heavySound;
  // Whether the hit count is back at 0 once the boss has left the stun and the idle that follows
  // it.
  bool idleResetsCount;
};

// Takes each boss to its wind-up twice. Both rounds deal the tolerated hits; the first then lets
// the heavy skill come, the second adds one more hit and watches that it stays away.
TEST_F(BossTest, AWindUpIsBrokenByOneHitMoreThanItsCountAndNotBefore) {
  const WindUpCase cases[] = {
      {BOSS_ORC_GAINT, STATE_PREPARE_AXE, 20, STATE_CUT_AXE, "stuned", "cut.mp3", true},
      // The mutant keeps its count until its next wind-up starts one.
      {BOSS_BIOHAZZAS, STATE_PREPARE_ROCKET, 10, STATE_SHOOT_ROCKET, "Stun", "weapon_grenade.wav", false},
      {BOSS_AMORED, STATE_GET_ENERGY, 15, STATE_FINAL_SKILL, "stuned", "weapon_grenade.wav", true},
      {BOSS_PREDATOR, STATE_GET_ENERGY, 15, STATE_LASER, "Stun", "drone.wav", true},
      {BOSS_ULTIMATE, STATE_GET_ENERGY, 15, STATE_FINAL_SKILL, "Stun", "banlaser_3.wav", true},
  };
  for (const WindUpCase& c : cases) {
    for (const bool breakIt : {false, true}) {
      SCOPED_TRACE(std::string(monsterKindInfo(c.kind).armatureName) + (breakIt ? " broken" : " endured"));
      BossMonster* boss = startBoss(c.kind, 7);
      ASSERT_NE(boss, nullptr);
      // Counts the checks made by the condition below, so the field is cleared on every 600th of
      // them. The wait may last 600 * 60 frames, ten minutes of play, and summoned monsters would
      // otherwise hold back the boss's calls.
      int frame = 0;
      ASSERT_TRUE(until(
          [&] {
            if (++frame % (10 * 60) == 0) clearField(boss);
            return boss->getState() == c.windUp;
          },
          600 * 60));
      // One hit a frame, as the battle counts them.
      for (int hit = 0; hit < c.hitsTolerated; ++hit) {
        // The state is checked after each hit, not just after the last, so a stun that comes too
        // early is reported with the number of hits that caused it. The wind-up has to outlast
        // these frames, 20 of them for the orc.
        boss->updateCountHit();
        frames(1);
        ASSERT_EQ(boss->getState(), c.windUp) << "stunned after " << hit + 1 << " hits";
      }
      if (!breakIt) {
        // The first state after the wind-up must be the heavy one; an idle or another skill
        // slipped in between would fail here.
        ASSERT_TRUE(until([&] { return boss->getState() != c.windUp; }, 3 * 60));
        EXPECT_EQ(boss->getState(), c.heavy);
        TearDown();
        SetUp();
        continue;
      }
      // The sound may have been heard in earlier turns while waiting for the wind-up, and the
      // grenade sound is shared by other things, so what counts is that the number does not grow
      // from here.
      const int heavySounds = effectCount(c.heavySound);
      boss->updateCountHit();
      frames(1);
      EXPECT_EQ(boss->getState(), STATE_STUN);
      EXPECT_EQ(movementOf(boss), c.stunMovement);
      // Through the stun and the idle after it the heavy skill never comes.
      ASSERT_TRUE(until(
          [&] {
            // Checked each time the condition is asked, so a heavy skill that shows up for a
            // single frame between the stun and the idle is noticed as well.
            EXPECT_NE(boss->getState(), c.heavy);
            return boss->getState() != STATE_STUN && boss->getState() != STATE_BOSS_IDLE;
          },
          10 * 60));
      EXPECT_EQ(effectCount(c.heavySound), heavySounds) << "the broken skill struck";
      // The orc was hit 21 times and is back at 0; the mutant was hit 11 times and still shows 11.
      EXPECT_EQ(boss->getCountHit(), c.idleResetsCount ? 0 : c.hitsTolerated + 1);
      TearDown();
      SetUp();
    }
  }
}

TEST_F(BossTest, TheTankShieldHoldsATenthOfItsBloodShowsWhatIsLeftAndCracksWhenDrained) {
  auto* tank = dynamic_cast<BossAmored*>(startBoss(BOSS_AMORED, 2));
  ASSERT_NE(tank, nullptr);
  // Maximum and current blood are made equal before the shield goes up, so a tenth is 500
  // whichever of the two it is taken from.
  tank->setMaxBlood(5000);
  tank->setBlood(5000);
  ASSERT_NE(tank->getShieldBar(), nullptr);
  EXPECT_FALSE(tank->getShieldBar()->isVisible());
  int frame = 0;
  ASSERT_TRUE(until(
      [&] {
        if (++frame % (10 * 60) == 0) clearField(tank);
        return tank->getIsShield();
      },
      600 * 60));
  EXPECT_FLOAT_EQ(tank->getBloodShield(), 500);
  EXPECT_TRUE(tank->getShieldSprite()->isVisible());
  EXPECT_TRUE(tank->getShieldBar()->isVisible());
  EXPECT_EQ(effectCount("Shield active.wav"), 1);
  // One update with the shield up, so that the rectangle read below has had the chance to follow
  // it.
  frames(1);
  // While it stands the shield is what weapons hit.
  const engine::Size shield = tank->getShieldSprite()->getContentSize();
  EXPECT_FLOAT_EQ(tank->getMrect().size.width, shield.width);
  // The shield's rectangle is centred on the tank: with a shield 100 wide and the tank at x 300 it
  // would begin at 250.
  EXPECT_FLOAT_EQ(tank->getMrect().origin.x, tank->getPositionX() - shield.width / 2);

  tank->setBloodShield(250);  // what the battle leaves after 250 points of damage
  frames(1);
  // 250 left of 500 is half, so the bar stands at 50 percent.
  EXPECT_FLOAT_EQ(tank->getShieldBar()->getPercentage(), 50);
  EXPECT_TRUE(tank->getIsShield());

  tank->setBloodShield(0);
  frames(1);
  EXPECT_FALSE(tank->getIsShield()) << "drained to exactly 0, it cracks on the next update";
  EXPECT_FALSE(tank->getShieldBar()->isVisible());
  EXPECT_TRUE(tank->getShieldBarFrame()->getChildByTag(1)->isVisible()) << "the broken-shield picture";
  // With the shield gone the weapons hit the tank's own outline again.
  EXPECT_EQ(tank->getMrect().size.width, tank->getContentSize().width);
  // The shield stops protecting on the next update, but its picture may linger while it cracks, so
  // the sprite is looked at a second later.
  seconds(1);
  EXPECT_FALSE(tank->getShieldSprite()->isVisible());
  EXPECT_EQ(tank->getBlood(), 5000);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(BossTest, AnEveryHandlerKeepsShootingUntilTheNextSkillRegistersItsOwn) {
  BossMonster* boss = startBoss(BOSS_BIOHAZZAS, 9);
  ASSERT_NE(boss, nullptr);
  // The expected number of shots is taken from the animation file, not written down here. More
  // than one is needed, or a burst could not be told from a single shot.
  const int shotsPerBurst = eventsIn(boss, "Attack");
  ASSERT_GT(shotsPerBurst, 1);
  // Whole-number division: one bullet costs the gate an eighth of the table's damage with the
  // fraction dropped.
  const int shot = DataWareHouse::shareInstance()->getDamgeBoss(1, 0) / 8;
  int frame = 0;
  // A burst, then a walk, which brings no handler of its own.
  int previous = BossMonster::kNoSkill;
  // A new choice is seen by the change of the turn counter. The wait stops at the first walk
  // chosen right after a burst; by then the bursts counted are over, so with 2 bursts of 3 events
  // exactly 6 shots must have been heard.
  int turns = 0;
  int bursts = 0;
  ASSERT_TRUE(until(
      [&] {
        if (++frame % (10 * 60) == 0) clearField(boss);
        if (boss->getSkillTurns() != turns) {
          turns = boss->getSkillTurns();
          const int next = boss->getLastSkill();
          bursts += next == BossBiohazas::SKILL_MACHINE_GUN;
          if (previous == BossBiohazas::SKILL_MACHINE_GUN && next == BossBiohazas::SKILL_MOVE) return true;
          previous = next;
        }
        return false;
      },
      900 * 60));
  EXPECT_EQ(effectCount("aka.wav"), bursts * shotsPerBurst) << "every burst fires once per frame event";
  // Takes the blood of the others away, so that what the gate loses below comes from the boss's
  // bullets.
  clearField(boss);
  const int shotsBefore = effectCount("aka.wav");
  const int gateBefore = user().getCurGateBood();
  // Any later frame event still fires the burst's handler.
  boss->getAnimation()->play("Attack", -1, 0);
  // Half a second need not match whole rounds of the movement, so no fixed number of shots is
  // expected. The shots heard are counted instead, and each must have cost the gate one bullet's
  // damage.
  seconds(0.5f);
  EXPECT_GT(effectCount("aka.wav"), shotsBefore);
  EXPECT_EQ(gateBefore - user().getCurGateBood(), (effectCount("aka.wav") - shotsBefore) * shot);

  // Once the rockets register theirs, a volley fires rockets and no bullets.
  ASSERT_TRUE(until(
      [&] {
        clearField(boss);
        return boss->getState() == STATE_SHOOT_ROCKET;
      },
      900 * 60));
  const int shotsAtRockets = effectCount("aka.wav");
  const int rocketSounds = effectCount("weapon_grenade.wav");
  ASSERT_TRUE(until([&] { return boss->getState() != STATE_SHOOT_ROCKET; }, 5 * 60));
  EXPECT_EQ(effectCount("aka.wav"), shotsAtRockets);
  seconds(0.6f);  // the last rockets on their way
  // Launch and blast play the same sound, so the count makes sense just after the last rockets
  // have landed. With 4 events in the movement, 8 sounds are due.
  EXPECT_EQ(effectCount("weapon_grenade.wav") - rocketSounds, 2 * eventsIn(boss, "Attack_Musle"))
      << "one launch and one blast per frame event";
}

// Replaces the mutant's damage by a round 100, then watches the gate's blood from frame to frame
// and sorts each loss into bullets or rockets.
TEST_F(BossTest, TheBiohazardShotsAndRocketsCutTheirShareOfTheTableDamage) {
  std::ifstream plain(std::string(GD_TEST_SOURCE_DIR) + "/assets/data/DamgeBoss.csv");
  std::stringstream table;
  table << plain.rdbuf();
  std::string text = table.str();
  const std::string row = "17,160,300,0";
  // Without this check a table whose row had changed would make find() return npos, and replace()
  // would throw on it.
  ASSERT_NE(text.find(row), std::string::npos);
  // 100 divides evenly by neither 8 nor 6, so the hits expected at the end show that fractions are
  // dropped: 100 / 8 gives 12 and 100 / 6 gives 16.
  text.replace(text.find(row), row.size(), "17,100,100,0");
  overlayData({{"DamgeBoss.csv", encodeText(text, 1)}});
  BossMonster* boss = startBoss(BOSS_BIOHAZZAS, 9);
  ASSERT_NE(boss, nullptr);
  int gate = user().getCurGateBood();
  std::set<int> bulletHits, rocketHits;
  // A rocket still flying when the next skill starts lands during it.
  const engine::Texture* rocket = engine::TextureCache::instance().addImage("musle.png");
  ASSERT_NE(rocket, nullptr);
  auto rocketsFlying = [&] {
    return std::any_of(battle_->layer->getChildren().begin(), battle_->layer->getChildren().end(),
                       [rocket](engine::Node* node) {
                         auto* sprite = dynamic_cast<engine::Sprite*>(node);
                         return sprite && sprite->getTexture() == rocket;
                       });
  };
  int frame = 0;
  bool rocketWasFlying = false;  // a landing rocket is gone by the frame's end
  // The result of the wait is not looked at: if the time runs out, one of the two sets is still
  // empty and the comparison after it fails.
  until(
      [&] {
        if (++frame % (10 * 60) == 0) clearField(boss);
        const int now = user().getCurGateBood();
        // Last frame's answer is kept before the new one replaces it. A rocket that lands takes
        // itself off the layer in the same frame as the gate is hit, so asking just now would
        // blame its damage on a bullet.
        const bool rocketLanding = rocketWasFlying;
        rocketWasFlying = rocketsFlying();
        // Losses are sorted only while the boss is alone, since a summoned monster's blow would
        // bring a third number into the sets.
        if (now != gate && battle_->monsters.size() == 1) {
          if (boss->getState() == STATE_ATTACK && !rocketLanding) bulletHits.insert(gate - now);
          // The last skill is asked as well as the state, because rockets can still land after the
          // boss has left STATE_SHOOT_ROCKET and before it chooses again.
          if (boss->getState() == STATE_SHOOT_ROCKET || boss->getLastSkill() == BossBiohazas::SKILL_ROCKET)
            rocketHits.insert(gate - now);
        }
        gate = now;
        return !bulletHits.empty() && !rocketHits.empty();
      },
      900 * 60);
  EXPECT_EQ(bulletHits, std::set<int>{12});
  EXPECT_EQ(rocketHits, std::set<int>{16});
}

// The mutant is set further out than usual, at 0.84 of the width, to catch it in its stand. That
// stand runs under STATE_STUN but plays a movement of its own, so both are checked before the
// kill.
TEST_F(BossTest, ABiohazardKilledDuringItsStandDiesOnceAndChoosesNothing) {
  BossMonster* boss = startBoss(BOSS_BIOHAZZAS, 4, 0.84f * kW);
  ASSERT_NE(boss, nullptr);
  frames(2);
  ASSERT_EQ(boss->getState(), STATE_STUN);
  EXPECT_EQ(movementOf(boss), "Stand by me");
  seconds(1);
  boss->setBlood(0);
  // Time enough for anything left over from the stand to go off; a skill chosen by the dead boss
  // would show in getSkillTurns().
  seconds(3);
  EXPECT_EQ(boss->getState(), STATE_DIE);
  EXPECT_EQ(boss->getSkillTurns(), 0);
  EXPECT_EQ(effectCount("Nemesys die.wav"), 1);
  EXPECT_EQ(battle_->kills, (std::vector<TypeOfMonster>{BOSS_BIOHAZZAS}));
}

TEST_F(BossTest, TheBagFallsOnceASecondAfterTheDeathMovementAndTheBodyStays) {
  overlayData({{"Waves/World0/Level0.csv", waveWithRates(BOSS_ORC_GAINT, {250, 250, 0, 0, 0, 150, 150})}});
  // The wave table is replaced and loaded before the boss is made, so that its drop rates are in
  // place when the bag is filled.
  DataWareHouse::shareInstance()->loadDataWave(0, 0);
  BossMonster* boss = startBoss(BOSS_ORC_GAINT, 6);
  ASSERT_NE(boss, nullptr);
  frames(1);
  boss->setBlood(0);
  frames(1);
  ASSERT_EQ(boss->getState(), STATE_DIE);
  EXPECT_EQ(movementOf(boss), "Die_Copy1");
  const int death = boss->getArmatureData().movement("Die_Copy1")->duration;
  // The duration is used as a number of frames. The bag is due 60 frames after the movement ends,
  // so the test looks at 54 and then at 66, six frames to either side.
  frames(death + 54);
  EXPECT_TRUE(battle_->items.empty()) << "not before the second is up";
  frames(12);
  const int bag = boss->getNumberItemAtFilling();
  // An empty bag would let the comparisons below pass without anything having fallen.
  ASSERT_GT(bag, 3);
  EXPECT_EQ(static_cast<int>(battle_->items.size()), bag);
  EXPECT_TRUE(boss->getListItem().empty());
  EXPECT_FALSE(inRoster(boss));
  EXPECT_EQ(boss->getParent(), battle_->layer) << "the body stays on the field";
  seconds(4);
  EXPECT_EQ(static_cast<int>(battle_->items.size()), bag) << "the bag falls once";
  // A set drops repeats: if one item of eight were listed twice, the list would still hold eight
  // but the set seven.
  std::set<Item*> distinct(battle_->items.begin(), battle_->items.end());
  EXPECT_EQ(static_cast<int>(distinct.size()), bag);
  EXPECT_EQ(effectCount("Ogre die.wav"), 1);
}

// The orc is set beyond its usual starting place and slowed down, so that its timer and not its
// arrival must start the skills. The two looks lie 0.1 seconds before and after kCallSeconds.
TEST_F(BossTest, TheOrcStartsItsSkillsWhenItsTimerFindsItStillWalkingIn) {
  BossMonster* orc = startBoss(BOSS_ORC_GAINT, 8, 1.2f * kW);
  ASSERT_NE(orc, nullptr);
  orc->setSpeedMonster(1000);  // it would take ages to reach its line
  seconds(BossOrcGaint::kCallSeconds - 0.1f);
  EXPECT_EQ(orc->getState(), STATE_WALK);
  EXPECT_EQ(orc->getSkillTurns(), 0);
  seconds(0.2f);
  EXPECT_EQ(orc->getSkillTurns(), 1);
  EXPECT_NE(orc->getState(), STATE_WALK);
}

}  // namespace

namespace {

using namespace monstertest;

// Adds runUntil() to the shared fixture, for tests that wait for a state several times in a row.
class LastBossTest : public BossTest {
 protected:
  // Runs the boss's cycle, clearing the field now and then, until `done`.
  template <class Done>
  bool runUntil(BossMonster* boss, Done done, int maxSeconds = 600) {
    // Starts from 0 on each call, so the first clearing comes with the 600th check of that wait.
    // The field is cleared before done() is asked, and the result of until() is passed on for the
    // caller to assert.
    int frame = 0;
    return until(
        [&] {
          if (++frame % (10 * 60) == 0) clearField(boss);
          return done();
        },
        maxSeconds * 60);
  }
};

// Eight seeds are tried because the ninja's point depends on chance. Row 2 is the back one, and
// the position must equal the target exactly, as the ninja appears there without walking.
TEST_F(LastBossTest, TheNinjasFirstAppearanceIsNeverInTheBackRow) {
  for (long seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    BossMonster* ninja = startBoss(BOSS_NINJA, seed);
    ASSERT_NE(ninja, nullptr);
    frames(1);
    EXPECT_EQ(ninja->getState(), STATE_ADVENT);
    EXPECT_EQ(movementOf(ninja), "Appear");
    EXPECT_NE(ninja->getBoardRow(), 2);
    EXPECT_EQ(ninja->getPosition(), ninja->getTargetPoint()) << "it shows up right on its point";
    TearDown();
    SetUp();
  }
}

// Unlike the other bosses' wind-ups, this one ends in a new choice and not in a stun, so the
// broken round looks for one more skill turn in the very frame after the 16th hit.
TEST_F(LastBossTest, SixteenHitsDuringTheNinjasWindUpCallItsVolleyOffAndFifteenDoNot) {
  for (const bool breakIt : {false, true}) {
    SCOPED_TRACE(breakIt ? "broken" : "endured");
    BossMonster* ninja = startBoss(BOSS_NINJA, 12);
    ASSERT_NE(ninja, nullptr);
    ASSERT_TRUE(runUntil(ninja, [&] { return ninja->getState() == STATE_GET_ENERGY; }));
    for (int hit = 0; hit < 15; ++hit) {
      ninja->updateCountHit();
      frames(1);
      ASSERT_EQ(ninja->getState(), STATE_GET_ENERGY) << "called off after " << hit + 1;
    }
    if (!breakIt) {
      ASSERT_TRUE(until([&] { return ninja->getState() != STATE_GET_ENERGY; }, 3 * 60));
      EXPECT_EQ(ninja->getState(), STATE_THROW_KUNAI);
    } else {
      const int turns = ninja->getSkillTurns();
      ninja->updateCountHit();
      frames(1);
      EXPECT_EQ(ninja->getSkillTurns(), turns + 1) << "it picks another skill at once";
      EXPECT_NE(ninja->getState(), STATE_STUN) << "the ninja is never stunned";
      // One second of play, checked before each frame, shows that the volley was dropped and not
      // merely put off.
      for (int frame = 0; frame < 60; ++frame) {
        ASSERT_NE(ninja->getState(), STATE_THROW_KUNAI);
        frames(1);
      }
    }
    TearDown();
    SetUp();
  }
}

TEST_F(LastBossTest, TheNinjasBombsGoToTheBattleAndItsKunaiHitTheGateForATenthEach) {
  BossMonster* ninja = startBoss(BOSS_NINJA, 4);
  ASSERT_NE(ninja, nullptr);
  ASSERT_TRUE(runUntil(ninja, [&] { return ninja->getState() == STATE_THROW_BOOM; }));
  ASSERT_TRUE(until([&] { return ninja->getState() != STATE_THROW_BOOM; }, 3 * 60));
  // A bomb stays on the battle's list through its flight and its countdown, so those thrown are
  // still listed when the throwing ends and can be compared with the frame events.
  EXPECT_EQ(static_cast<int>(battle_->bombs.size()), eventsIn(ninja, "Burst Bom"));
  for (BoomNinja* bomb : battle_->bombs) EXPECT_EQ(bomb->getParent(), battle_->layer);

  ASSERT_TRUE(runUntil(ninja, [&] { return ninja->getState() == STATE_THROW_KUNAI; }));
  // Only the kunai strike the gate now.
  for (BoomNinja* bomb : engine::RefVector<BoomNinja>(battle_->bombs)) bomb->burst();
  clearField(ninja);
  // Read after the bombs are burst and the field is cleared, so that the loss measured from here
  // belongs to the kunai.
  const int gate = user().getCurGateBood();
  const float takeOff = ninja->getPositionX();
  ASSERT_TRUE(until([&] { return ninja->getState() != STATE_THROW_KUNAI; }, 3 * 60));
  EXPECT_NEAR(ninja->getPositionX(), takeOff + 0.146f * kW, 0.5f) << "the volley carries it back";
  seconds(0.4f);  // the last kunai on its way
  // The share is rounded down for each kunai before it is multiplied. With a damage of 155, three
  // kunai would cost 45 and not the 46 that dividing the total would give.
  EXPECT_EQ(gate - user().getCurGateBood(),
            eventsIn(ninja, "Throw Kunai") * (DataWareHouse::shareInstance()->getDamgeBoss(2, 2) / 10));
}

TEST_F(LastBossTest, ANinjaKilledInMidLeapComesDownWhereItWasGoing) {
  BossMonster* ninja = startBoss(BOSS_NINJA, 5);
  ASSERT_NE(ninja, nullptr);
  ASSERT_TRUE(runUntil(ninja, [&] { return ninja->getState() == STATE_JUMP; }));
  const engine::Vec2 takeOff = ninja->getPosition();
  // The two distance checks pin the ninja between take-off and landing: more than 20 away from the
  // one, more than 1 from the other. A kill before or after the leap would prove nothing.
  ASSERT_TRUE(until([&] { return ninja->getPosition().distance(takeOff) > 20; }, 60)) << "off the ground";
  ASSERT_GT(ninja->getPosition().distance(ninja->getTargetPoint()), 1) << "still on its way";
  ninja->setBlood(0);
  frames(2);
  EXPECT_EQ(ninja->getState(), STATE_DIE);
  EXPECT_EQ(ninja->getPosition(), ninja->getTargetPoint());
  // If the movement of the leap were still running on the dead ninja, it would shift the body
  // during this second.
  seconds(1);
  EXPECT_EQ(ninja->getPosition(), ninja->getTargetPoint()) << "and stays down";
}

TEST_F(LastBossTest, ThePredatorCannotBeHurtFromTheEndOfItsTeleportToTheEndOfItsAppearance) {
  BossMonster* predator = startBoss(BOSS_PREDATOR, 3);
  ASSERT_NE(predator, nullptr);
  // The teleport shares STATE_JUMP with other bosses' leaps, so the movement's name is checked as
  // well.
  ASSERT_TRUE(runUntil(predator, [&] { return predator->getState() == STATE_JUMP; }));
  EXPECT_EQ(movementOf(predator), "Teleport");
  EXPECT_EQ(predator->getTypeApply(), APPLY_NORMAL) << "while it fades it can be hit";
  // Vulnerability changes at the moment the predator vanishes, not when the teleport begins. From
  // there it stays off through the hidden time and the appearance, and comes back with the next
  // state.
  ASSERT_TRUE(until([&] { return !predator->isVisible(); }, 2 * 60));
  EXPECT_EQ(predator->getTypeApply(), APPLY_NONE);
  ASSERT_TRUE(until([&] { return predator->getState() == STATE_ADVENT; }, 3 * 60));
  EXPECT_TRUE(predator->isVisible());
  EXPECT_EQ(movementOf(predator), "Appear");
  EXPECT_EQ(predator->getTypeApply(), APPLY_NONE);
  EXPECT_EQ(predator->getPosition(), predator->getTargetPoint());
  ASSERT_TRUE(until([&] { return predator->getState() != STATE_ADVENT; }, 2 * 60));
  EXPECT_EQ(predator->getTypeApply(), APPLY_NORMAL);
}

TEST_F(LastBossTest, APredatorKilledDuringItsLaserLeavesNoBeamSparesTheOthersAndLeavesTheField) {
  BossMonster* predator = startBoss(BOSS_PREDATOR, 5);
  ASSERT_NE(predator, nullptr);
  // Waits for the beam itself and not just for STATE_LASER, since the beam is added by a frame
  // event within that movement.
  ASSERT_TRUE(
      runUntil(predator, [&] { return predator->getChildByTag(BossPredator::kTagLaserBody) != nullptr; }));
  EXPECT_EQ(predator->getState(), STATE_LASER);
  // Relies on the tags of the beam's pieces being consecutive numbers from the start piece to the
  // glow.
  for (int tag = BossPredator::kTagLaserStart; tag <= BossPredator::kTagLaserGlow; ++tag)
    EXPECT_NE(predator->getChildByTag(tag), nullptr) << tag;
  // startBoss() loads the boss and its summons, so the worker's resources are loaded here before
  // one is spawned.
  DataResourceManager::shareInstance()->loadResourceMonster(ZOOMBIE_WORKER);
  Monster* worker = spawn(ZOOMBIE_WORKER, LANE_0, kW);
  ASSERT_NE(worker, nullptr);
  predator->setBlood(0);
  frames(1);
  EXPECT_EQ(predator->getState(), STATE_DIE);
  for (int tag = BossPredator::kTagLaserStart; tag <= BossPredator::kTagLaserGlow; ++tag)
    EXPECT_EQ(predator->getChildByTag(tag), nullptr) << tag;
  const int death = predator->getArmatureData().movement("Die_2")->duration;
  // Keeps the predator alive for the checks below: once the battle and the layer have let go of
  // it, the plain pointer could be left dangling.
  engine::RefPtr<BossMonster> body(predator);
  frames(death + 66);
  EXPECT_FALSE(inRoster(predator));
  EXPECT_EQ(predator->getParent(), nullptr) << "its body leaves the field";
  EXPECT_GT(worker->getBlood(), 0) << "the others live on";
  EXPECT_EQ(effectCount("Predator die.wav"), 1);
}

TEST_F(LastBossTest, TheQueenArrivesWithAFiveSecondEarthquakeDuringWhichNothingHurtsHer) {
  BossMonster* queen = startBoss(BOSS_ULTIMATE, 2);
  ASSERT_NE(queen, nullptr);
  frames(1);
  EXPECT_EQ(queen->getState(), STATE_ENTRANCE);
  EXPECT_EQ(queen->getTypeApply(), APPLY_NONE);
  EXPECT_EQ(effectCount("Dong dat.wav"), 1);
  EXPECT_EQ(battle_->shakes, std::vector<int>{120});
  // She was spawned at 0.75 of the width, so this also shows that her entrance puts her on a place
  // of her own.
  EXPECT_EQ(queen->getPosition(), engine::Vec2(0.7f * kW, 0.31f * kH));
  EXPECT_EQ(queen->getLaneOfMonster(), LANE_1);
  EXPECT_EQ(queen->getDisplayedOpacity(), 0);
  // Together with the single frame above this stops just short of five seconds, and the 0.2
  // seconds further down go just past them.
  seconds(4.9f);
  EXPECT_EQ(queen->getTypeApply(), APPLY_NONE);
  EXPECT_EQ(queen->getDisplayedOpacity(), 255) << "blinked in after 1 + 3 seconds";
  seconds(0.2f);
  EXPECT_EQ(queen->getTypeApply(), APPLY_NORMAL);
  EXPECT_EQ(movementOf(queen), "The call");
  EXPECT_EQ(queen->getSkillTurns(), 0);
  ASSERT_TRUE(until([&] { return queen->getSkillTurns() == 1; }, 3 * 60));
}

// The queen shows no list of shots, so the test watches her list of remaining targets and takes
// the one that disappears between two checks as fired.
TEST_F(LastBossTest, OneLaserVolleyGoesToSevenDifferentTargetsAndHitsTheGateForASeventhEach) {
  auto* queen = dynamic_cast<BossUltimate*>(startBoss(BOSS_ULTIMATE, 6));
  ASSERT_NE(queen, nullptr);
  ASSERT_TRUE(runUntil(queen, [&] { return queen->getState() == STATE_FINAL_SKILL; }));
  // Only the lasers strike the gate now.
  clearField(queen);
  // Loops over a copy, so that a bubble leaving the battle's list as it bursts does not disturb
  // the loop.
  for (BubblePoison* bubble : engine::RefVector<BubblePoison>(battle_->bubbles)) bubble->burst();
  const int gate = user().getCurGateBood();
  const int sounds = effectCount("banlaser_3.wav");
  std::vector<engine::Vec2> fired;
  std::vector<engine::Vec2> left;
  ASSERT_TRUE(until(
      [&] {
        const auto& now = queen->getLaserTargets();
        // A shot shortens the list by exactly one, say from 7 to 6. On the first check left is
        // empty, and adding on this side keeps the unsigned sizes from wrapping. Two shots between
        // checks would be missed and show up in the count of 7.
        if (now.size() + 1 == left.size()) {
          for (const engine::Vec2& target : left)
            if (std::find(now.begin(), now.end(), target) == now.end()) fired.push_back(target);
        }
        left = now;
        return queen->getState() != STATE_FINAL_SKILL;
      },
      3 * 60));
  const std::set<std::pair<float, float>> expected = {
      {0.01f * kW, 0.5f * kH}, {0.03f * kW, 0.2f * kH},   {0.03f * kW, 0.6f * kH}, {0.075f * kW, 0.55f * kH},
      {0.01f * kW, 0.3f * kH}, {0.055f * kW, 0.78f * kH}, {0.07f * kW, 0.45f * kH}};
  std::set<std::pair<float, float>> distinct;
  for (const engine::Vec2& target : fired) distinct.insert({target.x, target.y});
  // Both checks are needed: the set alone would not notice a target fired at twice, the count
  // alone would not notice a wrong one.
  EXPECT_EQ(fired.size(), 7u);
  EXPECT_EQ(distinct, expected);
  EXPECT_TRUE(queen->getLaserTargets().empty());
  EXPECT_EQ(effectCount("banlaser_3.wav") - sounds, 2 * 7);
  // Each laser takes a seventh rounded down, so a damage of 100 would cost the gate 7 * 14 = 98.
  EXPECT_EQ(gate - user().getCurGateBood(), 7 * (DataWareHouse::shareInstance()->getDamgeBoss(5, 2) / 7));
}

TEST_F(LastBossTest, TheQueensBubblesJoinTheBattlesList) {
  BossMonster* queen = startBoss(BOSS_ULTIMATE, 9);
  ASSERT_NE(queen, nullptr);
  ASSERT_TRUE(runUntil(queen, [&] { return movementOf(queen) == "Bubble Poison"; }));
  ASSERT_TRUE(until([&] { return movementOf(queen) != "Bubble Poison"; }, 3 * 60));
  // Bubbles leave the list when they land, so they are counted as soon as the movement that blows
  // them has ended.
  ASSERT_EQ(battle_->bubbles.size(), 6u) << "one per bubble event, none landed yet";
  for (BubblePoison* bubble : battle_->bubbles) {
    EXPECT_FLOAT_EQ(bubble->getScale(), 0.75f);
    EXPECT_EQ(bubble->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(bubble->getParent(), battle_->layer);
  }
  EXPECT_EQ(effectCount("bubble.wav"), 6);
}

TEST_F(LastBossTest, TheQueensDeathKillsTheFieldSpillsNoBagAndEndsTheBattle) {
  overlayData({{"Waves/World0/Level0.csv", waveWithRates(BOSS_ULTIMATE, {250, 250, 0, 0, 0, 150, 150})}});
  DataWareHouse::shareInstance()->loadDataWave(0, 0);
  BossMonster* queen = startBoss(BOSS_ULTIMATE, 6);
  ASSERT_NE(queen, nullptr);
  // Past the five seconds of her entrance, in which nothing hurts her.
  seconds(5.5f);
  Monster* swarm = spawn(ZOOMBIE_LAVA_SWORM, LANE_0, kW);
  ASSERT_NE(swarm, nullptr);
  queen->setBlood(0);
  frames(1);
  EXPECT_EQ(queen->getState(), STATE_DIE);
  EXPECT_EQ(movementOf(queen), "Die until don't life_Copy1_Copy1");
  EXPECT_EQ(swarm->getBlood(), 0) << "the field dies with her";
  const int death = queen->getArmatureData().movement("Die until don't life_Copy1_Copy1")->duration;
  frames(death + 2);
  EXPECT_EQ(SoundManager::shareInstance()->getCurrentMusic(), "Main menu 2.mp3");
  // The swarm may drop items of its own, so the queen's lack of a bag is shown by the number not
  // growing after this point.
  const std::size_t dropped = battle_->items.size();  // what the swarm dropped
  // The two waits of 2.1 seconds catch the ending halfway, with the fade begun but not complete
  // and no ending reported, and then after it has been reported once.
  seconds(2.1f);
  engine::Node* black = battle_->layer->getChildByTag(BossUltimate::kTagFade);
  ASSERT_NE(black, nullptr) << "the battle fades to black";
  EXPECT_LT(black->getOpacity(), 255);
  EXPECT_EQ(battle_->endings, 0);
  seconds(2.1f);
  EXPECT_EQ(battle_->endings, 1);
  EXPECT_FALSE(inRoster(queen));
  EXPECT_EQ(battle_->items.size(), dropped) << "the queen spills no bag";
  EXPECT_EQ(effectCount("Xeno Queen die.wav"), 1);
}

// What the fight reads from each boss's animation file: the movements it
// plays once must end, the frame events its handlers act on must be there.
struct MovementCase {
  TypeOfMonster kind;
  const char* movement;
  bool loops;
  std::vector<std::string> events;  // each needed at least once
};

// Works on the animation data alone: the bosses are spawned but no frame is run, so what is
// checked is the files and not how the fights go.
TEST_F(BossTest, TheBossAnimationsCarryTheFrameEventsTheirSkillsActOn) {
  const MovementCase cases[] = {
      {BOSS_ORC_GAINT, "walk", true, {}},
      {BOSS_ORC_GAINT, "idle", true, {}},
      {BOSS_ORC_GAINT, "call zombie", false, {}},
      {BOSS_ORC_GAINT, "attack", false, {""}},
      {BOSS_ORC_GAINT, "prepare", false, {}},
      {BOSS_ORC_GAINT, "super attack", false, {""}},
      {BOSS_ORC_GAINT, "stuned", false, {}},
      {BOSS_ORC_GAINT, "Die_Copy1", false, {}},
      {BOSS_BIOHAZZAS, "Walk", true, {}},
      {BOSS_BIOHAZZAS, "Stand by me", true, {}},
      {BOSS_BIOHAZZAS, "Jump", false, {""}},
      {BOSS_BIOHAZZAS, "Attack", false, {""}},
      {BOSS_BIOHAZZAS, "Attack_Musle_Wait", false, {}},
      {BOSS_BIOHAZZAS, "Attack_Musle", false, {""}},
      {BOSS_BIOHAZZAS, "Call me baby", false, {}},
      {BOSS_BIOHAZZAS, "Stun", false, {}},
      {BOSS_BIOHAZZAS, "Die_2", false, {}},
      {BOSS_AMORED, "run", true, {}},
      {BOSS_AMORED, "idle", true, {}},
      {BOSS_AMORED, "call zombie", false, {}},
      {BOSS_AMORED, "attack AK", false, {""}},
      {BOSS_AMORED, "prepare rocket", false, {}},
      {BOSS_AMORED, "rocket", false, {"rocket"}},
      {BOSS_AMORED, "fire", false, {"startFire", "fire", "endFire"}},
      {BOSS_AMORED, "shield", false, {}},
      {BOSS_AMORED, "stuned", false, {}},
      {BOSS_AMORED, "die_Copy1", false, {}},
      {BOSS_NINJA, "Appear", false, {}},
      {BOSS_NINJA, "Jump", false, {""}},
      {BOSS_NINJA, "Smoke bom", false, {}},
      {BOSS_NINJA, "Katana Slash", false, {""}},
      {BOSS_NINJA, "Burst Bom", false, {""}},
      {BOSS_NINJA, "Van cong", false, {}},
      {BOSS_NINJA, "Throw Kunai", false, {""}},
      {BOSS_NINJA, "Die_2_Copy1", false, {}},
      {BOSS_PREDATOR, "Walk", true, {}},
      {BOSS_PREDATOR, "Stand", true, {}},
      {BOSS_PREDATOR, "Teleport", false, {}},
      {BOSS_PREDATOR, "Appear", false, {}},
      {BOSS_PREDATOR, "Melee Attack", false, {"saw1"}},
      {BOSS_PREDATOR, "Machine gun", false, {""}},
      {BOSS_PREDATOR, "Prepare", false, {}},
      {BOSS_PREDATOR, "Laser Skill", false, {"addlaser", "laser", "endLaser"}},
      {BOSS_PREDATOR, "Stun", false, {}},
      {BOSS_PREDATOR, "Die_2", false, {}},
      {BOSS_ULTIMATE, "Stand Special", true, {}},
      {BOSS_ULTIMATE, "The call", false, {}},
      {BOSS_ULTIMATE, "Poison", false, {""}},
      {BOSS_ULTIMATE,
       "Bubble Poison",
       false,
       {"bubble1", "bubble2", "bubble3", "bubble4", "bubble5", "bubble6"}},
      {BOSS_ULTIMATE, "Make Ready", false, {}},
      {BOSS_ULTIMATE, "Final skill", false, {"startFinal"}},
      {BOSS_ULTIMATE, "Shield", false, {}},
      {BOSS_ULTIMATE, "Stun", false, {}},
      {BOSS_ULTIMATE, "Die until don't life_Copy1_Copy1", false, {}},
  };
  startBattle({BOSS_ORC_GAINT, BOSS_BIOHAZZAS, BOSS_AMORED, BOSS_NINJA, BOSS_PREDATOR, BOSS_ULTIMATE});
  for (const MovementCase& c : cases) {
    SCOPED_TRACE(std::string(monsterKindInfo(c.kind).armatureName) + "/" + c.movement);
    Monster* boss = spawn(c.kind);
    ASSERT_NE(boss, nullptr);
    const engine::MovementData* data = boss->getArmatureData().movement(c.movement);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->loop, c.loops);
    // Events are gathered from all bones, repeats included, since it does not matter here which
    // bone carries them.
    std::vector<std::string> names;
    for (const auto& frames : data->boneFrames)
      for (const engine::KeyFrame& key : frames)
        if (!key.event.empty()) names.push_back(key.event);
    // "" stands for any event at all.
    for (const std::string& event : c.events) {
      const bool found =
          event.empty() ? !names.empty() : std::find(names.begin(), names.end(), event) != names.end();
      EXPECT_TRUE(found) << "no frame event \"" << event << "\"";
    }
    if (c.events.empty()) {
      EXPECT_TRUE(names.empty()) << "a lingering volley handler would act on " << names.front();
    }
  }
}

}  // namespace

namespace {

// Measures the first flame from the moment it appears until it goes out, then waits for a second
// one to kill the tank in.
TEST_F(BossTest, TheTankFlameBurnsFromStartToEndOfItsMovementAndGoesOutWithTheTank) {
  auto* tank = dynamic_cast<BossAmored*>(startBoss(BOSS_AMORED, 3));
  ASSERT_NE(tank, nullptr);
  int frame = 0;
  ASSERT_TRUE(until(
      [&] {
        if (++frame % (10 * 60) == 0) clearField(tank);
        return tank->getChildByTag(BossAmored::kFlameTag) != nullptr;
      },
      900 * 60));
  EXPECT_EQ(tank->getLastSkill(), BossAmored::SKILL_FLAME);
  EXPECT_EQ(tank->getBoardRow(), 0);
  const int gate = user().getCurGateBood();
  const int fires = effectCount("weapon_firegun.wav");
  ASSERT_TRUE(until([&] { return tank->getChildByTag(BossAmored::kFlameTag) == nullptr; }, 3 * 60))
      << "\"endFire\" puts it out";
  EXPECT_GT(effectCount("weapon_firegun.wav"), fires);
  // Sound and damage are counted from the same moment, so shots of the flame before it do not
  // matter. Each sound must stand for one hit of a twelfth of the table's damage, rounded down.
  EXPECT_EQ(gate - user().getCurGateBood(), (effectCount("weapon_firegun.wav") - fires) *
                                                (DataWareHouse::shareInstance()->getDamgeBoss(3, 1) / 12));
  // Killed in the middle of the next flame, the wreck does not burn on.
  ASSERT_TRUE(until(
      [&] {
        if (++frame % (10 * 60) == 0) clearField(tank);
        return tank->getChildByTag(BossAmored::kFlameTag) != nullptr;
      },
      900 * 60));
  tank->setBlood(0);
  frames(1);
  EXPECT_EQ(tank->getState(), STATE_DIE);
  EXPECT_EQ(tank->getChildByTag(BossAmored::kFlameTag), nullptr);
}

}  // namespace

namespace {

// Catches the mutant in the air, kills it there, and expects it on its landing point in the next
// frame.
TEST_F(BossTest, ABiohazardKilledInMidLeapComesDownWhereItWasGoing) {
  BossMonster* boss = startBoss(BOSS_BIOHAZZAS, 9);
  ASSERT_NE(boss, nullptr);
  int frame = 0;
  // Well into a leap: the shadow is off while it flies.
  ASSERT_TRUE(until(
      [&] {
        if (++frame % (10 * 60) == 0) clearField(boss);
        // STATE_JUMP alone is not enough, as it also covers the time on the ground; the hidden
        // shadow marks the flight. The shadow is checked for null before it is asked.
        return boss->getState() == STATE_JUMP && boss->getShadow() && !boss->getShadow()->isVisible();
      },
      900 * 60));
  frames(15);
  // The landing point is noted before the kill, so the body is compared with where the leap was
  // headed at that time.
  const engine::Vec2 landing = boss->getTargetPoint();
  ASSERT_GT(boss->getPositionY(), landing.y + 1) << "up in the air";
  boss->setBlood(0);
  frames(1);
  EXPECT_EQ(boss->getState(), STATE_DIE);
  EXPECT_EQ(boss->getPosition(), landing);
  EXPECT_TRUE(boss->getShadow()->isVisible());
  // A leap still running on the dead boss would carry it away from the point within these seconds.
  seconds(3);
  EXPECT_EQ(boss->getPosition(), landing) << "and stays there";
}

}  // namespace
