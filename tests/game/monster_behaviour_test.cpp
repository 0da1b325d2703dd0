/*
 * Puts monsters into a battle, steps it frame by frame, and compares lane, state, movement name
 * and strike times with expected numbers. Most tests open with start(), which records the gate's
 * full blood and the monster's damage. gateHits() turns the gate's loss into a number of strikes
 * from those two values, and framesUntilHits() steps the battle until that number is reached, so
 * start() has to come before either of them. Tests that loop over cases call TearDown() and
 * SetUp() by hand at the end of a round, so the next case begins with a fresh battle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "enemies/ZoomBieDracula.h"
#include "enemies/ZoomBieHarley.h"
#include "enemies/ZoomBiePolice.h"
#include "enemies/ZoomBieSkateBoard.h"
#include "enemies/ZoomBieSling.h"
#include "monster_fixture.h"

namespace {

using namespace monstertest;

class MonsterBehaviour : public MonsterTest {
 protected:
  // The gate's blood is read after the battle starts and before the monster is spawned, so no
  // strike can be missing from the baseline. A second call in the same test replaces both
  // baselines, and the strike count begins again at zero.
  Monster* start(TypeOfMonster kind, Lane lane, float x) {
    startBattle({kind});
    fullGate_ = user().getCurGateBood();
    Monster* monster = spawn(kind, lane, x);
    damage_ = monster->getDamge();
    return monster;
  }
  // Whole-number division: with a damage of 10, a loss of 25 counts as 2 strikes. The result is a
  // strike count only while the gate's loss comes from monsters with the damage recorded by
  // start().
  int gateHits() const { return (fullGate_ - user().getCurGateBood()) / damage_; }
  // Frames until the gate has taken `count` hits in all; -1 if it never does.
  int framesUntilHits(int count, int maxFrames) {
    // The count is the total since start(), not further strikes from now. It is tested before each
    // step, so a total already reached gives 0 and no frame passes. Calling with 1, then 2, then 3
    // therefore returns the gaps between strikes.
    for (int i = 0; i < maxFrames; ++i) {
      if (gateHits() >= count) return i;
      frames(1);
    }
    return -1;
  }

  int fullGate_ = 0;
  // Starts at 1 so that gateHits() has a valid divisor before start() has stored the real damage.
  int damage_ = 1;
};

TEST_F(MonsterBehaviour, TheWorkerWindsUpOnceThenStrikesWithoutPause) {
  Monster* worker = start(ZOOMBIE_WORKER, LANE_1, 200);
  ASSERT_TRUE(until([&] { return worker->getState() == STATE_PREPARE; }, 600));
  ASSERT_GE(framesUntilHits(1, 600), 0);
  std::set<std::string> later;
  const int before = gateHits();
  // 118 frames hold three 36-frame attacks (108) but not a fourth (144). The movement name is
  // noted before each step, so a second wind-up at any frame in this span would end up in the set.
  for (int i = 0; i < 36 * 3 + 10; ++i) {
    later.insert(movementOf(worker));
    frames(1);
  }
  EXPECT_EQ(gateHits() - before, 3) << "one hit per 36-frame attack";
  EXPECT_EQ(later.count("prepare_attack"), 0u);
}

TEST_F(MonsterBehaviour, TheSkateboarderChangesToANeighbouringLaneUntilItIsCloseToTheGate) {
  struct Case {
    Lane lane;
    Lane next;
    // Share of the screen height between the two lanes. Lanes 0 to 3 stand at 0.17, 0.31, 0.43 and
    // 0.52, so going from 0 to 1 is +0.14 and from 3 to 2 is -0.09.
    float dy;
  };
  for (const Case c : {Case{LANE_0, LANE_1, 0.14f}, Case{LANE_3, LANE_2, -0.09f}}) {
    SCOPED_TRACE(c.lane);
    Monster* board = start(ZOOMBIE_SKATEBOARD, c.lane, 0.9f * kW);
    const float y = board->getPositionY();
    const int z = board->getLocalZOrder();
    ASSERT_TRUE(until([&] { return board->getLaneOfMonster() != c.lane; }, 6 * 60));
    EXPECT_EQ(board->getLaneOfMonster(), c.next);
    // The lane number is already the new one here; the eight frames give the body time to finish
    // its move before the height is compared.
    frames(8);
    EXPECT_NEAR(board->getPositionY() - y, c.dy * kH, 0.5f);
    // The drawing order is 4 minus the lane, so that lower lanes cover higher ones. Moving up from
    // lane 0 to 1 takes it from 4 to 3, moving down from lane 3 to 2 takes it from 1 to 2.
    EXPECT_EQ(board->getLocalZOrder(), z + (c.dy > 0 ? -1 : 1));
    EXPECT_EQ(board->getState(), STATE_WALK);
    TearDown();
    SetUp();
  }
  // Close to the gate it keeps its lane for good.
  Monster* board = start(ZOOMBIE_SKATEBOARD, LANE_2, 0.29f * kW);
  // A monster keeps the inverse of its table speed, so a big number means slow, and 1000 makes it
  // all but stand still during the twelve seconds below.
  board->setSpeedMonster(1000);  // stays where it is
  for (int i = 0; i < 12 * 60; ++i) {
    frames(1);
    ASSERT_EQ(board->getLaneOfMonster(), LANE_2);
  }
}

TEST_F(MonsterBehaviour, TheSkateboarderStrikesInBurstsOfFour) {
  Monster* board = start(ZOOMBIE_SKATEBOARD, LANE_1, 200);
  ASSERT_GE(framesUntilHits(1, 1200), 0);
  // After each hit: 0.2 s, 0.2 s, 0.2 s, then 1 s, plus the 30-frame attack.
  std::vector<int> gaps;
  // Each call begins on the frame where the previous strike was seen, so its result is the gap
  // between two strikes. Strikes 2 to 6 give five gaps.
  for (int n = 2; n <= 6; ++n) gaps.push_back(framesUntilHits(n, 200));
  const std::vector<int> expected = {12 + 30, 12 + 30, 12 + 30, 60 + 30, 12 + 30};
  ASSERT_EQ(gaps.size(), expected.size());
  for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 3) << i;
  // Six strikes are one full burst of four and two of the next, which leaves the counter at 2.
  EXPECT_EQ(static_cast<ZoomBieSkateBoard*>(board)->getCountAttack(), 2);
}

TEST_F(MonsterBehaviour, TheBikerSpeedsUpByATenthOfAPointEveryFrame) {
  auto* biker = static_cast<ZoomBieHarley*>(start(ZOOMBIE_HARLEY, LANE_1, 1000));
  frames(1);
  EXPECT_EQ(biker->getState(), STATE_WALK);
  EXPECT_EQ(movementOf(biker), "run");
  const float firstPace = biker->getPace();
  frames(59);
  // The pace starts at 5 and gains 0.1 a frame: 5 + 0.1 after the first frame, 5 + 60 × 0.1 = 11
  // after the sixtieth.
  EXPECT_NEAR(firstPace, 5.1f, 1e-4f);
  EXPECT_NEAR(biker->getPace(), 11.0f, 1e-3f) << "60 frames of riding";
  // A hit does not reset the pace.
  hit(biker, 1);
  ASSERT_TRUE(until([&] { return biker->getState() == STATE_WALK; }, 120));
  // Had the hit put the pace back to 5, it could not be above 11 so soon after the ride resumes.
  EXPECT_GT(biker->getPace(), 11.0f);
}

TEST_F(MonsterBehaviour, TheBikerHitsTheGateAtTheStartOfEveryAttack) {
  Monster* biker = start(ZOOMBIE_HARLEY, LANE_1, 400);
  ASSERT_TRUE(until([&] { return biker->getState() == STATE_ATTACK; }, 600));
  EXPECT_EQ(gateHits(), 1) << "at once";
  // Strikes fall on frames 0, 36 and 72 of the attack state; 74 frames take in the third and stop
  // well before the fourth at 108.
  frames(36 * 2 + 2);
  EXPECT_EQ(gateHits(), 3);
}

TEST_F(MonsterBehaviour, ArmouredAndHammerZombiesStrikeAtTheFrameEventAndRestThreeSeconds) {
  for (TypeOfMonster kind : {ZOOMBIE_CUIRASS, ZOOMBIE_RAMBO_HAMMER}) {
    SCOPED_TRACE(kind);
    Monster* brute = start(kind, LANE_1, 200);
    ASSERT_TRUE(until([&] { return brute->getState() == STATE_ATTACK; }, 1200));
    EXPECT_EQ(gateHits(), 0);
    const int first = framesUntilHits(1, 100);
    EXPECT_GT(first, 15) << "at the frame event, not the start";
    const int attackFrames = kind == ZOOMBIE_CUIRASS ? 40 : 44;
    const int eventFrame = kind == ZOOMBIE_CUIRASS ? 22 : 24;
    const int gap = framesUntilHits(2, 600);
    // The rest of the attack after its event, 180 frames of rest, then the next attack up to its
    // event. The event frame cancels out: 40 + 180 = 220 for the armoured kind and 44 + 180 = 224
    // for the hammer kind.
    EXPECT_NEAR(gap, attackFrames - eventFrame + 180 + eventFrame, 3);
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterBehaviour, ThePolicemanLosesItsShieldAtTheFirstHitBelowHalfBlood) {
  auto* police = static_cast<ZoomBiePolice*>(start(ZOOMBIE_POLICE, LANE_1, 900));
  frames(2);
  const int max = police->getMaxBlood();
  struct Step {
    int bloodAfter;  // set before the hit lands
    TypeHitMonster hit;
    const char* movement;
    bool shieldAfter;
  };
  // The steps run on the same policeman, so their order matters: the third breaks the shield and
  // the last two rely on it being gone. The product is taken before the division because 6 / 10
  // alone is 0 in whole numbers.
  const std::vector<Step> steps = {
      {max * 6 / 10, HIT_FIRE, "get hit on shield when burned", true},
      {max * 6 / 10, HIT_LIGHTNING, "get hit on shield when shocked", true},
      {max * 4 / 10, HIT_LIGHTNING, "get hit break shield when shocked", false},
      {max * 3 / 10, HIT_NORMAL, "get hit 1", false},
      {max * 3 / 10, HIT_FIRE, "get hit when burned", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.movement);
    police->setBlood(s.bloodAfter);
    // The hit carries 0, so the blood set just above decides about the shield and not the strength
    // of the hit.
    hit(police, 0, s.hit);
    frames(1);
    EXPECT_EQ(movementOf(police), s.movement);
    EXPECT_EQ(police->hasShield(), s.shieldAfter);
    const float x = police->getPositionX();
    frames(5);
    // Monsters walk towards the gate at the left, so a smaller x means progress.
    EXPECT_LT(police->getPositionX(), x) << "it keeps walking during the hit";
    // The next step waits for the walk, so that its movement name belongs to its own hit and not
    // to the tail of this one.
    ASSERT_TRUE(until([&] { return police->getState() == STATE_WALK; }, 120));
  }
  EXPECT_EQ(movementOf(police), "walk no shield");
}

TEST_F(MonsterBehaviour, ThePolicemansNextStrikeComesThreeSecondsAfterTheLastStartEvenWhenHit) {
  Monster* police = start(ZOOMBIE_POLICE, LANE_1, 200);
  ASSERT_TRUE(until([&] { return police->getState() == STATE_ATTACK; }, 1200));
  ASSERT_GE(framesUntilHits(1, 100), 0);
  frames(30);
  hit(police, 1);
  const int gap = framesUntilHits(2, 400);
  // The strike lands 22 frames into the attack and 30 more have passed, so 180 - 22 - 30 = 128
  // frames remain until the next attack starts. Its strike comes 22 frames later, 150 in all. A
  // timer restarted by the hit would overshoot this.
  EXPECT_NEAR(gap, 180 - 22 - 30 + 22, 4);
}

TEST_F(MonsterBehaviour, TheLavaSwarmStrikesAtEveryFrameEventAndAtTheEndOfEachAttack) {
  Monster* swarm = start(ZOOMBIE_LAVA_SWORM, LANE_1, 300);
  ASSERT_TRUE(until([&] { return swarm->getState() == STATE_ATTACK; }, 1200));
  frames(54 + 1);
  EXPECT_EQ(gateHits(), 3) << "two slams and the end";
  // A hit plays "get_hit" whatever its element, and the next attack still comes.
  hit(swarm, 1, HIT_FIRE);
  frames(1);
  EXPECT_EQ(movementOf(swarm), "get_hit");
  // 144 frames leave room for the hit movement and for at least two more strikes, which added to
  // the first three makes five.
  frames(60 + 54 + 30);
  EXPECT_GE(gateHits(), 5);
}

TEST_F(MonsterBehaviour, SuicideKindsBlowUpAtTheirLaneTriggerLineAndLeaveWithoutReward) {
  struct Case {
    TypeOfMonster kind;
    Lane lane;
    float line;
  };
  for (const Case c : {Case{ZOOMBIE_BOOMB, LANE_3, 0.16f}, Case{ZOOMBIE_BOOMB, LANE_0, 0.10f},
                       Case{ZOOMBIE_ZERG, LANE_2, 0.14f}}) {
    // The same kind appears twice with different lanes, so the kind alone would not tell the cases
    // apart in a failure message.
    SCOPED_TRACE(c.kind * 10 + c.lane);
    Monster* bomber = start(c.kind, c.lane, 0.3f * kW);
    // The battle lets go of the bomber once it has blown up, yet its parent is read after that.
    // This reference keeps the object alive until then, and is dropped before TearDown() so that
    // the bomber does not outlive its battle.
    engine::RefPtr<Monster> keep(bomber);
    ASSERT_TRUE(until([&] { return bomber->getState() == STATE_ATTACK; }, 1200));
    EXPECT_LT(bomber->getPositionX(), c.line * kW);
    // The upper bound shows that the line was crossed, the lower one that it blew up within a
    // twentieth of the width after it.
    EXPECT_GT(bomber->getPositionX(), c.line * kW - 0.05f * kW);
    EXPECT_EQ(bomber->getTypeApply(), APPLY_NONE);
    const int blood = bomber->getBlood();
    hit(bomber, 1000);
    EXPECT_EQ(bomber->getBlood(), blood) << "no weapon hurts it any more";
    ASSERT_TRUE(until([&] { return !inRoster(bomber); }, 120));
    EXPECT_EQ(gateHits(), 1);
    EXPECT_EQ(bomber->getParent(), nullptr);
    EXPECT_TRUE(battle_->kills.empty());
    EXPECT_TRUE(battle_->items.empty());
    EXPECT_EQ(effectCount("Zombie die 1.wav") + effectCount("Zombie die 2.wav") + effectCount("bug die.wav"),
              0);
    keep.reset();
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterBehaviour, AJavelinKilledInFlightStillHitsTheGate) {
  Monster* thrower = start(ZOOMBIE_JAVELIN, LANE_1, 0.85f * kW);
  engine::RefPtr<Monster> keep(thrower);
  ASSERT_TRUE(until([&] { return thrower->getState() == STATE_IDLE; }, 1200));
  EXPECT_LT(thrower->getPositionX(), 0.8f * kW);
  EXPECT_EQ(movementOf(thrower), "idle");
  hit(thrower, thrower->getBlood());
  ASSERT_TRUE(until([&] { return thrower->getState() == STATE_DIE; }, 30));
  // The thrower is already dead at this point, so the strike can only come from a javelin that had
  // left its hand. The count of 1 further down shows that the dead thrower sends no second one.
  ASSERT_GE(framesUntilHits(1, 40), 0);
  frames(60);
  EXPECT_EQ(thrower->getState(), STATE_DIE) << "it stays dead";
  EXPECT_EQ(gateHits(), 1);
}

TEST_F(MonsterBehaviour, TheJavelinThrowerStopsAsSoonAsItPassesFourFifthsOfTheWidth) {
  Monster* thrower = start(ZOOMBIE_JAVELIN, LANE_1, 0.85f * kW);
  ASSERT_TRUE(until([&] { return thrower->getState() == STATE_IDLE; }, 1200));
  // Within the frame's bit of its walk past the line, not a step or more.
  EXPECT_LT(thrower->getPositionX(), 0.8f * kW);
  EXPECT_GT(thrower->getPositionX(), 0.8f * kW - 0.01f * kW);
  const float x = thrower->getPositionX();
  frames(120);
  EXPECT_FLOAT_EQ(thrower->getPositionX(), x) << "it throws from there";
}

TEST_F(MonsterBehaviour, ThePolicemansShieldHoldsAtHalfBloodAndBreaksJustBelowIt) {
  struct Case {
    int blood;  // as a share of the whole, in the integer half's terms
    bool shieldAfter;
  };
  for (const Case c : {Case{0, true}, Case{-1, false}}) {
    SCOPED_TRACE(c.blood);
    auto* police = static_cast<ZoomBiePolice*>(start(ZOOMBIE_POLICE, LANE_1, 900));
    frames(2);
    // The case's number is an offset from the whole-number half, not a share. With a maximum of
    // 60, 0 sets 30 and the shield holds, while -1 sets 29 and it breaks.
    police->setBlood(police->getMaxBlood() / 2 + c.blood);
    hit(police, 0);
    frames(1);
    EXPECT_EQ(police->hasShield(), c.shieldAfter);
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterBehaviour, TheVampireStaysHiddenSixSecondsFromTheStartOfItsHiding) {
  auto* vampire = static_cast<ZoomBieDracula*>(start(ZOOMBIE_DRACULA, LANE_1, kW));
  // rfind with position 0 looks only at the start of the name, so this matches any movement that
  // begins with "hide".
  ASSERT_TRUE(until([&] { return movementOf(vampire).rfind("hide", 0) == 0; }, 60 * 20));
  seconds(5.9f);
  EXPECT_NE(movementOf(vampire), "show");
  // 5.9 seconds are 354 frames, and 15 more make 369, so the return is pinned close to frame 360.
  EXPECT_TRUE(until([&] { return movementOf(vampire) == "show"; }, 15));
}

TEST_F(MonsterBehaviour, TheMarineFiresEveryTwoSeconds) {
  Monster* marine = start(ZOOMBIE_MARINE, LANE_1, 0.85f * kW);
  ASSERT_GE(framesUntilHits(1, 1200), 0);
  EXPECT_LT(marine->getPositionX(), 0.8f * kW);
  EXPECT_NEAR(framesUntilHits(2, 300), 120, 2);
  EXPECT_NEAR(framesUntilHits(3, 300), 120, 2);
}

TEST_F(MonsterBehaviour, TheSpiderHangsOverALaneOfItsOwnAndShowsItsShadowWhenItStops) {
  const float hangs[] = {0.28f, 0.41f, 0.53f, 0.62f};
  std::set<int> lanes;
  for (long seed = 1; seed <= 8; ++seed) {
    // The spider draws its lane from the shared random source. Fixed seeds make the run
    // repeatable, and eight of them are enough for more than one lane to come up.
    RandomSource::shared().seed(seed);
    auto* spider = static_cast<ZoomBieSling*>(start(ZOOMBIE_SLING, LANE_0, kW));
    lanes.insert(spider->getLaneOfMonster());
    EXPECT_EQ(spider->getLocalZOrder(), 4 - spider->getLaneOfMonster());
    EXPECT_FLOAT_EQ(spider->getHangHeight(), hangs[spider->getLaneOfMonster()] * kH);
    frames(2);
    EXPECT_GT(spider->getPositionY(), kH) << "it starts above the top edge";
    EXPECT_FALSE(spider->getShadow()->isVisible());
    ASSERT_TRUE(until([&] { return spider->getState() == STATE_ATTACK; }, 60 * 60));
    EXPECT_TRUE(spider->getShadow()->isVisible());
    EXPECT_LE(spider->getPositionY(), spider->getHangHeight());
    ASSERT_GE(framesUntilHits(1, 120), 0) << "the silk reaches the gate";
    TearDown();
    SetUp();
  }
  EXPECT_GT(lanes.size(), 1u) << "the lane passed in is ignored";
}

TEST_F(MonsterBehaviour, TheSpidersThreadStandsOneAndATwelfthOfItsOwnHeightAboveItsBack) {
  auto* spider = static_cast<ZoomBieSling*>(start(ZOOMBIE_SLING, LANE_0, kW));
  engine::Sprite* thread = spider->getThread();
  ASSERT_NE(thread, nullptr);
  const float own = thread->getContentSize().height;
  const engine::Size body = spider->getContentSize();
  EXPECT_FLOAT_EQ(thread->getScaleY(), 0.8f * kH / own);
  // A child's position counts from its parent's lower left corner. Taking off the anchor point
  // gives the place relative to the monster's own position.
  const engine::Vec2 at = thread->getPosition() - spider->getAnchorPointInPoints();
  EXPECT_NEAR(at.x, -0.004f * body.width, 1e-3f);
  EXPECT_NEAR(at.y, 1.12f * own + body.height, 1e-3f);
  // Drawn for that place: the stretched thread ends on the spider's back.
  EXPECT_NEAR(at.y - 0.4f * kH, body.height, 2);
}

TEST_F(MonsterBehaviour, TheVampireCanOnlyBeHurtBetweenShowingUpAndHiding) {
  auto* vampire = static_cast<ZoomBieDracula*>(start(ZOOMBIE_DRACULA, LANE_1, kW));
  frames(2);
  EXPECT_EQ(movementOf(vampire), "show");
  EXPECT_EQ(vampire->getTypeApply(), APPLY_NONE);
  ASSERT_TRUE(until([&] { return vampire->getState() == STATE_ATTACK; }, 120));
  EXPECT_EQ(vampire->getTypeApply(), APPLY_NORMAL);
  const int shots = vampire->getShots();
  EXPECT_GE(shots, 1);
  EXPECT_LE(shots, 4);
  ASSERT_TRUE(until([&] { return movementOf(vampire).rfind("hide", 0) == 0; }, 60 * 20));
  EXPECT_EQ(vampire->getTypeApply(), APPLY_NONE);
  // Balls thrown just before the hiding are still in the air; two seconds let them reach the gate
  // before they are counted.
  seconds(2);
  EXPECT_EQ(gateHits(), shots + 1) << "one ball per attack, the balls all landed";
  EXPECT_EQ(vampire->getPosition(), engine::Vec2(3000, 3000)) << "out of sight";
  ASSERT_TRUE(until([&] { return movementOf(vampire) == "show"; }, 60 * 6));
  EXPECT_LT(vampire->getPositionX(), 0.8f * kW + 1);
  EXPECT_GE(vampire->getPositionX(), 0.3f * kW);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(MonsterBehaviour, AFireBallStrikesTheGateWhenItArrivesAtOneAndAHalfWidthsASecond) {
  auto* vampire = static_cast<ZoomBieDracula*>(start(ZOOMBIE_DRACULA, LANE_1, kW));
  const std::size_t before = battle_->layer->getChildrenCount();
  ASSERT_TRUE(until([&] { return battle_->layer->getChildrenCount() > before; }, 300)) << "a ball is thrown";
  // The newest child of the layer is the ball. The reference keeps it readable after it has
  // struck, when its last position is checked.
  engine::RefPtr<engine::Node> ball(battle_->layer->getChildren().back());
  const float gateX = battle_->gate->getLanePoint(vampire->getLaneOfMonster()).x;
  const float d = gateX - ball->getPositionX() - 0.04f * kW;
  const int flight = framesUntilHits(1, 300);
  // Six tenths of the width in 0.4 seconds is one and a half widths a second. A ball with 0.6
  // widths to go needs 0.4 seconds, or 24 frames. The distance is negative because the ball flies
  // left, hence fabs.
  EXPECT_NEAR(flight, std::fabs(d) * 0.4f / (0.6f * kW) * 60, 2);
  EXPECT_NEAR(ball->getPositionX(), gateX - 0.04f * kW, 1) << "it ends just before the gate";
}

TEST_F(MonsterBehaviour, AKiteHitDuringItsThrowThrowsAgainAsSoonAsTheHitEnds) {
  Monster* kite = start(ZOOMBIE_KITE, LANE_2, 0.3f * kW);
  ASSERT_TRUE(until([&] { return kite->getState() == STATE_ATTACK; }, 1200));
  // The kite's stopping line is 0.2 of the width plus 0.02 for each lane, so 0.24 in lane 2.
  EXPECT_LT(kite->getPositionX(), (0.2f + 2 * 0.02f) * kW);
  ASSERT_GE(framesUntilHits(1, 60), 0);
  EXPECT_EQ(effectCount("weapon_grenade.wav"), 1);
  hit(kite, 1);
  frames(1);
  EXPECT_EQ(kite->getState(), STATE_HIT);
  ASSERT_TRUE(until([&] { return kite->getState() != STATE_HIT; }, 60));
  frames(1);
  EXPECT_EQ(kite->getState(), STATE_ATTACK);
  EXPECT_EQ(movementOf(kite), "attack") << "no 2-second pause";
}

TEST_F(MonsterBehaviour, TheKiteAndTheSpiderRestTheirOwnPauseAfterEachStrikeEnds) {
  // From one strike's start to the next: the strike's movement, then the
  // pause (2 s for the kite, 1.5 s for the spider), give or take the frame
  // that turns a ready state into the strike.
  struct Case {
    TypeOfMonster kind;
    Lane lane;
    float x;
    const char* movement;
    float pause;
  };
  for (const Case c : {Case{ZOOMBIE_KITE, LANE_2, 0.3f * kW, "attack", 2.0f},
                       Case{ZOOMBIE_SLING, LANE_0, kW, "Attack", 1.5f}}) {
    SCOPED_TRACE(c.movement);
    Monster* monster = start(c.kind, c.lane, c.x);
    // The length of the strike is read from the armature, so the expected gap follows the
    // animation data. The names differ in their first letter between the two kinds and must match
    // exactly.
    const engine::MovementData* strike = monster->getArmatureData().movement(c.movement);
    ASSERT_NE(strike, nullptr);
    // The gate's hits, one a strike (the first of each strike for the spider,
    // whose silk may fly more than once a strike).
    std::vector<int> hits;
    int seen = 0;
    for (int frame = 0; frame < 60 * 60 && hits.size() < 3; ++frame) {
      frames(1);
      if (gateHits() > seen) {
        // A loss within one strike's length of the last recorded hit belongs to that same strike
        // and is left out. The running total is still updated, so the next loss is noticed.
        if (hits.empty() || frame - hits.back() > strike->duration) hits.push_back(frame);
        seen = gateHits();
      }
    }
    ASSERT_EQ(hits.size(), 3u);
    // A strike of 40 frames, for example, would give the kite a gap of 40 + 2 × 60 = 160 frames.
    for (std::size_t i = 1; i < hits.size(); ++i)
      EXPECT_NEAR(hits[i] - hits[i - 1], strike->duration + c.pause * 60, 3) << "strike " << i;
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterBehaviour, TheSupportKindsTakeTheirPostAndActOnTheTargetTheBattleNames) {
  startBattle({ZOOMBIE_BUFF, ZOOMBIE_HEALER, ZOOMBIE_WORKER});
  Monster* buffer = spawn(ZOOMBIE_BUFF, LANE_0, 0.9f * kW);
  Monster* healer = spawn(ZOOMBIE_HEALER, LANE_2, 0.9f * kW);
  Monster* walker = spawn(ZOOMBIE_WORKER, LANE_1, kW);
  Monster* injured = spawn(ZOOMBIE_WORKER, LANE_3, kW);
  injured->setMaxBlood(30);
  injured->setBlood(10);
  // The battle hands these two out when a support monster asks for a target, and counts the
  // questions, which is how the test sees that a buff took place.
  battle_->speedTarget = walker;
  battle_->bloodTarget = injured;
  const float walkerSpeed = walker->getSpeedMonster();
  ASSERT_TRUE(until([&] { return buffer->getState() == STATE_ATTACK && healer->getState() == STATE_ATTACK; },
                    60 * 10));
  EXPECT_NEAR(buffer->getPositionX(), 0.8f * kW, 0.5f);
  EXPECT_NEAR(healer->getPositionX(), 0.8f * kW, 0.5f);
  ASSERT_TRUE(until([&] { return battle_->speedQueries > 0 && battle_->bloodQueries > 0; }, 120));
  EXPECT_TRUE(walker->getIsBuffSpeed());
  // Speed is kept as an inverse, so the buff adds 2 on the table's scale: a stored 0.5 is a speed
  // of 2, becomes 4, and is stored as 0.25.
  EXPECT_FLOAT_EQ(walker->getSpeedMonster(), 1 / (1 / walkerSpeed + 2));
  EXPECT_EQ(injured->getBlood(), 11) << "5 % of 30, cut to a whole point";
  // Every 2 seconds from the start of each buff.
  const int speedQueries = battle_->speedQueries;
  seconds(4.05f);
  EXPECT_EQ(battle_->speedQueries, speedQueries + 2);
  // No target: the buff is simply lost.
  battle_->speedTarget = nullptr;
  battle_->bloodTarget = nullptr;
  // Two seconds take in one more buff from each of them, this time with a null target.
  seconds(2);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

}  // namespace
