// The ninja's timed bombs and the queen's poison bubbles on a stand-in
// battle: their flight, countdown and blast on the gate, and that a missile
// the player bursts does no harm.

#include <gtest/gtest.h>

#include "engine/label_ttf.h"
#include "game/monster_fixture.h"

namespace {

using monstertest::MonsterTest;

class BossMissiles : public MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    startBattle({BOSS_NINJA, BOSS_ULTIMATE});
    gateBefore_ = user().getCurGateBood();
  }
  void TearDown() override {
    EXPECT_EQ(missing(), "");
    EXPECT_TRUE(errors().empty()) << errors().front();
    MonsterTest::TearDown();
  }

  BoomNinja* throwBomb() {
    BoomNinja* bomb = BoomNinja::create();
    EXPECT_NE(bomb, nullptr);
    if (!bomb) return nullptr;
    bomb->setPosition(0.6f * monstertest::kW, 0.4f * monstertest::kH);
    battle_->layer->addChild(bomb, 6);
    battle_->addBoomNinja(bomb);
    bomb->fly(LANE_0);
    return bomb;
  }
  BubblePoison* blowBubble() {
    BubblePoison* bubble = BubblePoison::create();
    EXPECT_NE(bubble, nullptr);
    if (!bubble) return nullptr;
    bubble->setPosition(0.7f * monstertest::kW, 0.4f * monstertest::kH);
    battle_->layer->addChild(bubble, 6);
    battle_->addBubblePoisonToList(bubble);
    bubble->fly(0.6f);
    return bubble;
  }
  int gateLoss() { return gateBefore_ - user().getCurGateBood(); }

  int gateBefore_ = 0;
};

TEST_F(BossMissiles, ABombLandsBeforeTheGateCounts3210AndThenBlastsTheGateForAThird) {
  engine::RefPtr<BoomNinja> bomb(throwBomb());
  ASSERT_TRUE(bomb);
  EXPECT_FLOAT_EQ(bomb->getScale(), 2);
  EXPECT_EQ(bomb->getCountdown(), -1);
  seconds(0.9f);
  EXPECT_EQ(bomb->getCountdown(), -1) << "still flying";
  seconds(0.2f);
  // Landed on lane 2 or 3 of the gate, within the small scatter.
  const float y2 = battle_->gate->getLanePoint(2).y, y3 = battle_->gate->getLanePoint(3).y;
  const float y = bomb->getPositionY();
  EXPECT_TRUE(std::abs(y - y2) < 0.03f * monstertest::kH || std::abs(y - y3) < 0.03f * monstertest::kH) << y;
  EXPECT_NEAR(bomb->getPositionX(), battle_->gate->getLanePoint(2).x, 0.03f * monstertest::kW);
  ASSERT_NE(bomb->getCountdownLabel(), nullptr);
  for (int shown : {3, 2, 1, 0}) {
    EXPECT_EQ(bomb->getCountdown(), shown);
    EXPECT_EQ(bomb->getCountdownLabel()->getString(), std::to_string(shown));
    EXPECT_EQ(gateLoss(), 0);
    seconds(1);
  }
  // The fourth second starts the burst; the gate is hit when it ends.
  EXPECT_EQ(effectCount("weapon_grenade.wav"), 0);
  seconds(0.3f);
  EXPECT_EQ(gateLoss(), DataWareHouse::shareInstance()->getDamgeBoss(2, 1) / 3);
  EXPECT_EQ(effectCount("weapon_grenade.wav"), 1);
  EXPECT_EQ(battle_->shakes, std::vector<int>{3});
  EXPECT_TRUE(battle_->bombs.empty());
  EXPECT_EQ(bomb->getParent(), nullptr);
}

TEST_F(BossMissiles, ABombBurstInFlightOrCountingNeverExplodes) {
  // The last one is burst just before its fourth second would set it off.
  for (float burstAfter : {0.5f, 2.5f, 4.1f, 4.9f}) {
    engine::RefPtr<BoomNinja> bomb(throwBomb());
    ASSERT_TRUE(bomb);
    seconds(burstAfter);
    bomb->burst();
    EXPECT_TRUE(bomb->getIsDestroy());
    seconds(6);
    EXPECT_EQ(gateLoss(), 0) << burstAfter;
    EXPECT_TRUE(battle_->bombs.empty()) << burstAfter;
    EXPECT_EQ(bomb->getParent(), nullptr) << burstAfter;
  }
  EXPECT_EQ(effectCount("weapon_grenade.wav"), 0);
  EXPECT_TRUE(battle_->shakes.empty());
}

TEST_F(BossMissiles, ABubbleThatLandsCracksOnTheGateForASixthAndAPoppedOneSparesIt) {
  engine::RefPtr<BubblePoison> landing(blowBubble());
  engine::RefPtr<BubblePoison> popped(blowBubble());
  ASSERT_TRUE(landing && popped);
  const float startX = landing->getPositionX();
  seconds(1);
  popped->burst();
  EXPECT_TRUE(popped->getIsDestroy());
  EXPECT_FALSE(landing->getIsDestroy());
  seconds(1.05f);
  // At the end of its 2-second curve, 0.6 W to the left.
  EXPECT_NEAR(landing->getPositionX(), startX - 0.6f * monstertest::kW, 1);
  EXPECT_EQ(gateLoss(), 0) << "the crack plays first";
  seconds(0.5f);
  EXPECT_EQ(gateLoss(), DataWareHouse::shareInstance()->getDamgeBoss(5, 1) / 6);
  EXPECT_EQ(battle_->shakes, std::vector<int>{3});
  EXPECT_EQ(effectCount("weapon_grenade.wav"), 1);
  EXPECT_TRUE(battle_->bubbles.empty());
  EXPECT_EQ(landing->getParent(), nullptr);
  EXPECT_EQ(popped->getParent(), nullptr);
}

}  // namespace
