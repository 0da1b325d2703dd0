/*
 * Checks the state machine that monsters share: walking, winding up, striking, being hit and
 * dying, plus speed buffs, healing, reward decay and the boss bar. Each test starts a battle,
 * spawns a monster and acts on it through the fixture's hit or the monster's own methods, then
 * steps frames and reads state, movement name and the battle's records. A state set by a call is
 * usually acted on in the next frame, which is why many checks follow a frames(1). Tests that loop
 * over cases rebuild the whole fixture between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/progress_timer.h"
#include "monster_fixture.h"

namespace {

using namespace monstertest;

// Both helpers start the battle themselves, so a test using one must not call startBattle as well,
// and must rebuild the fixture before using a helper again.
class MonsterProtocol : public MonsterTest {
 protected:
  // A worker walking on lane 1, well away from the gate.
  Monster* walkingWorker(float x = 900) {
    startBattle({ZOOMBIE_WORKER});
    Monster* worker = spawn(ZOOMBIE_WORKER, LANE_1, x);
    // Two frames are enough for a newly spawned worker to reach STATE_WALK.
    frames(2);
    EXPECT_EQ(worker->getState(), STATE_WALK);
    return worker;
  }
  // A worker standing at the gate, `state` reached.
  Monster* workerAtGate(StateMonter state) {
    startBattle({ZOOMBIE_WORKER});
    // Starts close to the gate, so the wanted state has to come within 600 frames, ten seconds of
    // play.
    Monster* worker = spawn(ZOOMBIE_WORKER, LANE_1, 200);
    EXPECT_TRUE(until([&] { return worker->getState() == state; }, 600));
    return worker;
  }
};

TEST_F(MonsterProtocol, AHitWhileWalkingPlaysTheHitMovementSlidingOnThenWalksAgain) {
  Monster* worker = walkingWorker();
  const int blood = worker->getBlood();
  hit(worker, 5);
  // Set by hit itself; the monster's own update turns it into STATE_HIT and starts the movement
  // one frame later.
  EXPECT_EQ(worker->getState(), STATE_READY_HIT);
  EXPECT_EQ(worker->getPrevState(), STATE_WALK);
  frames(1);
  EXPECT_EQ(worker->getState(), STATE_HIT);
  EXPECT_EQ(movementOf(worker), "get_hit");
  EXPECT_EQ(worker->getBlood(), blood - 5);
  const float x = worker->getPositionX();
  frames(10);
  EXPECT_LT(worker->getPositionX(), x) << "the walk goes on under the hit movement";
  ASSERT_TRUE(until([&] { return worker->getState() != STATE_HIT; }, 120));
  // Leaving STATE_HIT does not put it straight back into its walk, so one more frame is given for
  // that.
  frames(1);
  EXPECT_EQ(worker->getState(), STATE_WALK);
  EXPECT_EQ(movementOf(worker), "walk");
}

TEST_F(MonsterProtocol, AHitDuringTheAttackOrTheWindUpResumesWithTheAttack) {
  for (StateMonter during : {STATE_PREPARE, STATE_ATTACK}) {
    SCOPED_TRACE(during);
    Monster* worker = workerAtGate(during);
    hit(worker, 1);
    frames(1);
    EXPECT_EQ(worker->getState(), STATE_HIT);
    ASSERT_TRUE(until([&] { return worker->getState() != STATE_HIT; }, 120));
    frames(1);
    EXPECT_EQ(worker->getState(), STATE_ATTACK);
    EXPECT_EQ(movementOf(worker), "attack") << "no second wind-up";
    // gtest runs SetUp and TearDown once per test, so each round rebuilds by hand. Ending on SetUp
    // leaves a live fixture for gtest's own final TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterProtocol, ASecondHitDuringTheHitTakesBloodButDoesNotRestartTheHit) {
  Monster* worker = walkingWorker();
  const int blood = worker->getBlood();
  hit(worker, 5);
  hit(worker, 5);  // still STATE_READY_HIT
  // The first frame enters the hit; the others move its animation past frame 0, so that a restart
  // would show as a smaller index.
  frames(6);
  const int frameIndex = worker->getAnimation()->getCurrentFrameIndex();
  ASSERT_GT(frameIndex, 0);
  hit(worker, 5);
  frames(1);
  // All three hits took blood, 3 x 5 = 15, though only the first one started a reaction.
  EXPECT_EQ(worker->getBlood(), blood - 15);
  EXPECT_EQ(worker->getPrevState(), STATE_WALK) << "the state to return to is kept";
  EXPECT_GT(worker->getAnimation()->getCurrentFrameIndex(), frameIndex)
      << "the hit movement was not restarted";
}

TEST_F(MonsterProtocol, KilledDuringTheHitItDiesWhenTheHitEndsAndLeavesAfterItsDeath) {
  Monster* worker = walkingWorker();
  // The roster and the layer both drop the monster at the end of its death, and the test still
  // reads its score and parent then.
  engine::RefPtr<Monster> keep(worker);
  hit(worker, 1);
  frames(2);
  ASSERT_EQ(worker->getState(), STATE_HIT);
  // Takes exactly the blood left. hit leaves the state alone because a reaction is running, so the
  // death has to wait for that movement to finish.
  hit(worker, worker->getBlood());
  frames(3);
  EXPECT_EQ(worker->getState(), STATE_HIT) << "it plays its hit movement to the end";
  EXPECT_TRUE(battle_->kills.empty());
  ASSERT_TRUE(until([&] { return worker->getState() == STATE_DIE; }, 120));
  EXPECT_TRUE(movementOf(worker) == "die" || movementOf(worker) == "die_2");
  ASSERT_EQ(battle_->kills.size(), 1u);
  EXPECT_EQ(battle_->kills[0], ZOOMBIE_WORKER);
  EXPECT_EQ(battle_->levelUpdates, 1);
  EXPECT_EQ(battle_->weaponUpdates, 1);
  EXPECT_EQ(effectCount("Zombie die 1.wav") + effectCount("Zombie die 2.wav"), 1);
  EXPECT_FLOAT_EQ(GlobalObject::shareInstance()->getTotalGainScore(), worker->getScore());
  // Dying and leaving are separate steps: the kill is credited as STATE_DIE begins, while the
  // monster stays on the roster until its death movement is done.
  EXPECT_TRUE(inRoster(worker));
  ASSERT_TRUE(until([&] { return !inRoster(worker); }, 120));
  EXPECT_EQ(worker->getParent(), nullptr);
}

TEST_F(MonsterProtocol, TheDeathMovementFollowsTheElementOfTheLastHit) {
  struct Case {
    TypeHitMonster hit;
    // Any one of these is accepted, since a normal hit may end in either of two death movements.
    std::vector<std::string> movements;
  };
  const std::vector<Case> cases = {
      {HIT_FIRE, {"die_fire"}}, {HIT_LIGHTNING, {"die_lightning"}}, {HIT_NORMAL, {"die", "die_2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    Monster* worker = walkingWorker();
    hit(worker, worker->getBlood(), c.hit);
    ASSERT_TRUE(until([&] { return worker->getState() == STATE_DIE; }, 120));
    EXPECT_NE(std::find(c.movements.begin(), c.movements.end(), movementOf(worker)), c.movements.end())
        << movementOf(worker);
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterProtocol, AWalkerCoversFivePercentOfTheWidthEverySpeedSeconds) {
  Monster* worker = walkingWorker();
  const float speed = worker->getSpeedMonster();  // 1 step per second in the table
  EXPECT_FLOAT_EQ(speed, 1.0f);
  const float x = worker->getPositionX();
  seconds(4);
  // Speed is the seconds taken per step of 5 % of the width: 4 s at speed 1 is 4 x 51.2 = 204.8
  // pixels. The tolerance of 2 covers a frame or so of walking.
  EXPECT_NEAR(x - worker->getPositionX(), 4 * 0.05f * kW / speed, 2.0f);
}

TEST_F(MonsterProtocol, AWorkerStopsWhereItsCornerPassesTheGateLine) {
  startBattle({ZOOMBIE_WORKER});
  Monster* worker = spawn(ZOOMBIE_WORKER, LANE_2, 400);
  GateLane* gate = battle_->gate.get();
  ASSERT_TRUE(until([&] { return worker->getState() == STATE_PREPARE; }, 2000));
  const engine::Vec2 corner = worker->getPointColision();
  EXPECT_LT(gate->lineSide(corner), 0);
  EXPECT_LT(gate->lineSide(corner), 0.05f * kW) << "it stopped at the line, not past it";
  // The point tested against the gate line is the corner of the monster's rectangle with the least
  // x and the greatest y.
  EXPECT_EQ(corner.x, worker->getMrect().minX());
  EXPECT_EQ(corner.y, worker->getMrect().maxY());
  const float x = worker->getPositionX();
  seconds(2);
  EXPECT_EQ(worker->getPositionX(), x) << "it stands while it strikes";
}

TEST_F(MonsterProtocol, ASpeedBuffOnAFlaggedMonsterDoesNothingAndEachBuffWearsOffAfterFiveSeconds) {
  Monster* worker = walkingWorker();
  const float start = worker->getSpeedMonster();
  // Speed is seconds per step, so a smaller value is faster, and the buff is added to its inverse:
  // from 1 the rate becomes 1 + 2 = 3 and the speed 1/3.
  worker->addSpeed(2);
  EXPECT_FLOAT_EQ(worker->getSpeedMonster(), 1 / (1 / start + 2));
  worker->setIsBuffSpeed(true);
  worker->addSpeed(2);
  EXPECT_FLOAT_EQ(worker->getSpeedMonster(), 1 / (1 / start + 2)) << "flagged: no second buff";
  // 294 frames, then 12 more below, put the checks at about 4.9 and 5.1 seconds, one on each side
  // of the expiry.
  seconds(4.9f);
  EXPECT_FLOAT_EQ(worker->getSpeedMonster(), 1 / (1 / start + 2)) << "still buffed just before five seconds";
  seconds(0.2f);
  EXPECT_FLOAT_EQ(worker->getSpeedMonster(), start);
  // With the flag still set, the next addSpeed would be ignored and the check after it would prove
  // nothing.
  worker->setIsBuffSpeed(false);
  worker->addSpeed(2);
  seconds(5.1f);
  EXPECT_FLOAT_EQ(worker->getSpeedMonster(), start)
      << "two buffs five seconds apart leave the speed as it was";
}

TEST_F(MonsterProtocol, TheRewardDecaysEverySecondPastZero) {
  startBattle({ZOOMBIE_WORKER, ZOOMBIE_LAVA_SWORM});
  // So far off that no walk reaches the gate in the time tested: 150 s at one step a second covers
  // only 7680 pixels.
  Monster* worker = spawn(ZOOMBIE_WORKER, LANE_0, 1e6f);
  Monster* swarm = spawn(ZOOMBIE_LAVA_SWORM, LANE_1, 1e6f);
  const float workerStart = worker->getScore();
  const float swarmStart = swarm->getScore();
  // The extra 0.05 s, three frames, lets the tick due at 150 s land. The worker loses 150 x 1 %,
  // ending at minus half its start; the swarm has 30 ticks of 1 % and keeps 70 %.
  seconds(150.05f);
  EXPECT_NEAR(worker->getScore(), -0.5f * workerStart, 1e-3f) << "a regular kind loses 1 % a second";
  // The lava swarm counts among the bosses: 1 % every five seconds.
  EXPECT_NEAR(swarm->getScore(), 0.7f * swarmStart, 1e-3f);
}

TEST_F(MonsterProtocol, AKillCreditsTheRewardLeftAtItsDeathAndTheKindsExperience) {
  startBattle({ZOOMBIE_WORKER});
  Monster* worker = spawn(ZOOMBIE_WORKER, LANE_1, 1e6f);
  engine::RefPtr<Monster> keep(worker);
  // The worker's row of MonsterData.csv: score 10, experience 3.
  ASSERT_FLOAT_EQ(worker->getScore(), 10);
  DataUser* user = DataUser::shareInstance();
  // Level, experience and total are set to zero so that the values read after the kill are this
  // kill's credit alone.
  user->setCurUserLevel(0);
  user->setCurUserExp(0);
  GlobalObject::shareInstance()->setTotalGainScore(0);
  seconds(20.05f);  // 1 % of 10 a second: 8 left
  hit(worker, worker->getBlood());
  ASSERT_TRUE(until([&] { return worker->getState() == STATE_DIE; }, 120));
  // One more tick would leave 7.9, far outside the tolerance, so this also pins the credit to the
  // reward as it stood at the hit.
  EXPECT_NEAR(GlobalObject::shareInstance()->getTotalGainScore(), 8.0f, 1e-3f);
  EXPECT_EQ(user->getCurUserExp(), 3);
}

TEST_F(MonsterProtocol, HealingIsClampedToMaxBloodAndOnlyGivenToTheInjured) {
  Monster* worker = walkingWorker();
  const int max = worker->getMaxBlood();
  worker->addBlood(10);
  EXPECT_EQ(worker->getBlood(), max);
  // Three lost and ten given would overshoot by seven without the clamp. The next pair, thirty
  // lost and ten given, stays below the maximum and ends at max - 20.
  worker->decreasedBlood(3);
  worker->addBlood(10);
  EXPECT_EQ(worker->getBlood(), max);
  worker->decreasedBlood(30);
  worker->addBlood(10);
  EXPECT_EQ(worker->getBlood(), max - 20);
  EXPECT_FLOAT_EQ(worker->getPerBlood(), 100.0f * (max - 20) / max);
}

TEST_F(MonsterProtocol, ABossBarShowsTheBloodLeft) {
  Monster* worker = walkingWorker();
  // Loaded by hand because a worker's record lists no sheets; only bosses bring their own bar.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("blood_boss_bar.plist");
  worker->createBloodBar();
  engine::Node* frame = nullptr;
  // The bar's frame is not exposed, so it is found among the layer's children by its place,
  // (972.8, 384) in this view.
  for (engine::Node* child : battle_->layer->getChildren())
    if (child->getPosition() == engine::Vec2(0.95f * kW, 0.5f * kH)) frame = child;
  ASSERT_NE(frame, nullptr);
  auto* bar = dynamic_cast<engine::ProgressTimer*>(frame->getChildren().at(0));
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  worker->decreasedBlood(worker->getMaxBlood() / 4);
  // Compared with getPerBlood rather than 75, because the quarter taken is rounded down to a whole
  // number. No frame is stepped in between, so decreasedBlood must update the bar itself.
  EXPECT_FLOAT_EQ(bar->getPercentage(), worker->getPerBlood());
  worker->removeBloodBar();
  EXPECT_EQ(frame->getParent(), nullptr);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

}  // namespace

namespace {

// A hit taken in a state the kind's own hit handling does not name must not
// leave it in its hit state for good: it could then never die.
TEST_F(MonsterProtocol, AHitInAnUnnamedStateReturnsToThatStateAndTheMonsterStaysKillable) {
  for (TypeOfMonster kind : {ZOOMBIE_SLING, ZOOMBIE_BOOMB, ZOOMBIE_ZERG, ZOOMBIE_DRACULA, ZOOMBIE_POLICE}) {
    SCOPED_TRACE(kind);
    startBattle({kind});
    Monster* monster = spawn(kind, LANE_1, 0.7f * kW);
    engine::RefPtr<Monster> keep(monster);
    frames(3);
    // Forced to normal because hit ignores a monster of any other apply type; STATE_NEW then
    // becomes the saved state to return to.
    monster->setTypeApply(APPLY_NORMAL);
    monster->setState(STATE_NEW);
    hit(monster, 1);
    ASSERT_TRUE(until(
        [&] { return monster->getState() != STATE_HIT && monster->getState() != STATE_READY_HIT; }, 120));
    // The vampire shows up again first, immune until it has.
    ASSERT_TRUE(until([&] { return monster->getTypeApply() == APPLY_NORMAL; }, 120));
    // Would be ignored if the wait above had not seen the apply type back at normal.
    hit(monster, monster->getBlood());
    ASSERT_TRUE(until([&] { return !inRoster(monster); }, 600));
    EXPECT_EQ(battle_->kills.size(), 1u);
    // Drops the test's own reference while the battle and the loaded resources still exist, rather
    // than after TearDown has removed them.
    keep.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterProtocol, AHitWithoutAnElementEndsAtOnce) {
  Monster* worker = walkingWorker();
  hit(worker, 1, HIT_NONE);
  frames(1);
  // Without an element no hit movement holds the worker back: a single frame takes it from
  // STATE_READY_HIT to STATE_READY_WALK, and the next one has it walking.
  EXPECT_EQ(worker->getState(), STATE_READY_WALK);
  frames(1);
  EXPECT_EQ(worker->getState(), STATE_WALK);
}

}  // namespace
