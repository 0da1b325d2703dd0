#include <gtest/gtest.h>

#include <cmath>

#include "monster_fixture.h"

namespace {

using namespace monstertest;

// The line leans to the right as it rises. For a gate at (500, 300) with a box of 100 by 200, it
// runs from (480, 240) to (530, 360).
TEST_F(MonsterTest, TheGateLineRunsBetweenItsEndPointsAndTheLanePointsFollowItsBox) {
  StandInBattle& battle = startBattle({});
  GateLane* gate = battle.gate.get();
  ASSERT_NE(gate, nullptr);
  const engine::Vec2 at = gate->getPosition();
  const engine::Size box = gate->getBoundingBox().size;
  ASSERT_GT(box.width, 0);
  ASSERT_EQ(gate->getListPoint().size(), 2u);
  const engine::Vec2 p1 = gate->getListPoint()[0];
  const engine::Vec2 p2 = gate->getListPoint()[1];
  EXPECT_EQ(p1, engine::Vec2(at.x - 0.2f * box.width, at.y - 0.3f * box.height));
  EXPECT_EQ(p2, engine::Vec2(at.x + 0.3f * box.width, at.y + 0.3f * box.height));
  EXPECT_NEAR(gate->lineSide(p1), 0, 1e-3f);
  EXPECT_NEAR(gate->lineSide(p2), 0, 1e-3f);
  // A and B must form a unit vector, so that a line equation built on them measures plain
  // distance, whatever the gate's size.
  EXPECT_NEAR(std::hypot(gate->getLineA(), gate->getLineB()), 1, 1e-5f);
  // Left of the line has passed the gate; right of it has not.
  EXPECT_TRUE(gate->hasReached(p1 - engine::Vec2(5, 0)));
  EXPECT_FALSE(gate->hasReached(p1 + engine::Vec2(5, 0)));
  EXPECT_FALSE(gate->hasReached(p1)) << "on the line is not past it";
  // Lane x values are fractions of the box width, counted from the gate's own x. Lane y values are
  // fractions of the field height and do not depend on the gate's y.
  const float laneX[] = {-0.05f, 0.3f, 0.6f, 0.85f};
  const float laneY[] = {0.17f, 0.31f, 0.43f, 0.52f};
  for (int lane = 0; lane < 4; ++lane) {
    EXPECT_EQ(gate->getLanePoint(lane), engine::Vec2(at.x + laneX[lane] * box.width, laneY[lane] * kH));
  }
  // A lane number past the end gives the last lane's point.
  EXPECT_EQ(gate->getLanePoint(7), gate->getLanePoint(3));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(MonsterTest, AGateHitPlaysTheDoorTakesTheBloodAndRefreshesTheBar) {
  StandInBattle& battle = startBattle({});
  GateLane* gate = battle.gate.get();
  const int blood = user().getCurGateBood();
  gate->decreasBlood(7);
  EXPECT_EQ(user().getCurGateBood(), blood - 7);
  EXPECT_EQ(effectCount("Door hitting.wav"), 1);
  EXPECT_EQ(battle.gateBarUpdates, 1);
  // More than the gate has left, so the result must stop at 0. With 100 at the start, 93 remain
  // and this hit asks for 200.
  gate->decreasBlood(blood * 2);
  EXPECT_EQ(user().getCurGateBood(), 0) << "never below empty";
}

// A caller only sets ATTACKED; the next frame turns it into HANDLED and starts the shake. While
// the shake runs, a new ATTACKED is still consumed but starts nothing.
TEST_F(MonsterTest, TwoGateHitsWithinAShakeGiveOneShake) {
  StandInBattle& battle = startBattle({});
  GateLane* gate = battle.gate.get();
  const engine::Vec2 rest = gate->getPosition();
  EXPECT_EQ(gate->getState(), GATE_STATE_NORMAL);
  gate->setState(GATE_STATE_ATTACKED);
  frames(1);
  EXPECT_EQ(gate->getState(), GATE_STATE_HANDLED);
  EXPECT_FALSE(gate->getIsEffectReady());
  frames(3);
  EXPECT_NE(gate->getPosition(), rest) << "shaking";
  gate->setState(GATE_STATE_ATTACKED);  // 0.07 s into a 0.2 s shake
  frames(1);
  EXPECT_EQ(gate->getState(), GATE_STATE_HANDLED);
  // This makes 14 frames in all, about 0.23 s, enough for the first shake to end. A second one
  // started at the fifth frame would still be running and would fail the checks below.
  frames(9);
  EXPECT_TRUE(gate->getIsEffectReady());
  EXPECT_NEAR(gate->getPositionX(), rest.x, 1e-3f);
  EXPECT_NEAR(gate->getPositionY(), rest.y, 1e-3f);
  EXPECT_EQ(gate->getNumberOfRunningActions(), 0u) << "no second shake";
}

// The 99 passed to create is not what these kinds give: each takes its amount from its kind, or
// from the gate's blood at the current gate level.
TEST_F(MonsterTest, ItemsGiveWhatTheirKindGives) {
  startBattle({});
  const int gateMax = DataWareHouse::shareInstance()->getGateBlood(user().getCurGateBoodLevel());
  struct Case {
    TypeOfItem type;
    int weapon;
    float number;
  };
  const std::vector<Case> cases = {
      {ITEM_AMMO_HANDGUN, HANDGUN, 30},
      {ITEM_AMMO_SHOTGUN, SHOTGUN, 10},
      {ITEM_AMMO_MACHINEGUN, MACHINEGUN, 50},
      {ITEM_AMMO_FIREGUN, FIREGUN, 25},
      {ITEM_AMMO_SHOCKGUN, SHOCKGUN, 25},
      {ITEM_GATE_BLOOD, KNIFE, static_cast<float>(gateMax / 10)},
      {ITEM_CASH, KNIFE, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Item* item = Item::create(c.type, 99);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getType(), c.type);
    EXPECT_EQ(item->getTypeWeapon(), c.weapon);
    EXPECT_FLOAT_EQ(item->getNumber(), c.number);
    EXPECT_FALSE(item->getAlreadyPicked());
    EXPECT_GT(item->getItemRect().size.width, 0);
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

// Creation reports a missing picture by returning null, so callers have to check the result. The
// sheet is removed only after startBattle has run.
TEST_F(MonsterTest, AnItemWithoutItsPictureIsNotCreated) {
  startBattle({});
  engine::SpriteFrameCache::instance().removeSpriteFramesFromFile("items.plist");
  EXPECT_EQ(Item::create(ITEM_CASH, 10), nullptr);
}

TEST_F(MonsterTest, DroppedItemsHopIntoTheLaneBandAndBossItemsAcrossTheField) {
  StandInBattle& battle = startBattle({});
  struct Case {
    float y;
    float landY;
  };
  // A drop outside the band from 0.19 to 0.52 of the field height lands on the nearer edge; one at
  // 0.3 keeps its height.
  for (const Case c :
       {Case{0.7f * kH, 0.52f * kH}, Case{0.1f * kH, 0.19f * kH}, Case{0.3f * kH, 0.3f * kH}}) {
    Item* item = Item::create(ITEM_CASH, 10);
    battle.layer->addChild(item);
    item->setPosition(500, c.y);
    item->createDropEffect();
    seconds(0.6f);
    EXPECT_NEAR(item->getPositionY(), c.landY, 0.5f);
    EXPECT_GE(item->getPositionX(), 500);
    EXPECT_LT(item->getPositionX(), 500 + 0.02f * kW);
  }
  // Dropped at or beyond either edge, the whole item still lands on the field.
  for (const float x : {-40.0f, 1000.0f, 1024.0f, 1200.0f}) {
    Item* item = Item::create(ITEM_CASH, 10);
    battle.layer->addChild(item);
    item->setPosition(x, 0.3f * kH);
    item->createDropEffect();
    seconds(0.6f);
    const engine::Rect box = item->getBoundingBox();
    EXPECT_GE(box.minX(), 0) << x;
    EXPECT_LE(box.maxX(), kW) << x;
    EXPECT_GT(box.size.width, 0) << x;
  }
  // A boss item's landing place is only known within a range, hence twenty tries. The start at
  // (10, 10) lies outside that range, so the item has to travel.
  for (int i = 0; i < 20; ++i) {
    Item* item = Item::create(ITEM_CASH, 10);
    battle.layer->addChild(item);
    item->setPosition(10, 10);
    item->createDropEffectBoss();
    seconds(0.6f);
    EXPECT_GE(item->getPositionX(), 0.25f * kW);
    EXPECT_LT(item->getPositionX(), 0.95f * kW);
    EXPECT_GE(item->getPositionY(), 0.2f * kH - 1);
    EXPECT_LT(item->getPositionY(), 0.6f * kH);
  }
}

TEST_F(MonsterTest, AnItemLeftAloneLeavesTheFieldAndTheListAfterTenSeconds) {
  StandInBattle& battle = startBattle({});
  // This reference keeps the item alive after the layer and the list let go, so it can still be
  // examined.
  engine::RefPtr<Item> item(Item::create(ITEM_AMMO_SHOTGUN, 10));
  battle.layer->addChild(item);
  battle.items.pushBack(item);
  seconds(9.9f);
  EXPECT_TRUE(battle.items.contains(item));
  seconds(0.2f);
  EXPECT_FALSE(battle.items.contains(item));
  EXPECT_EQ(item->getParent(), nullptr);
  EXPECT_EQ(item->referenceCount(), 1u) << "only this test still holds it";
}

}  // namespace

namespace {

TEST_F(MonsterTest, AWorldOutOfRangeInTheStoreStillGivesTheBattleAGate) {
  // Has to be stored before startBattle, which sets up the gate for the current world.
  engine::KeyValueStore::instance().setInteger("CurrentWorld", 9);
  StandInBattle& battle = startBattle({});
  EXPECT_NE(battle.gate, nullptr);
  EXPECT_TRUE(logMentions("CurrentWorld 9 is out of range"));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

}  // namespace
