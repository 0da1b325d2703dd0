/*
 * Fixes the drop rates of a battle's only group, then kills, wounds or spares monsters and looks
 * at which items reach the battle's list and its layer. An ordinary monster drops at most one
 * item, at its death. A goblin instead fills a bag once and spills it hit by hit, with the
 * remainder at its death. A rate list has one place per item kind, and those places are also the
 * order in which an ordinary drop is decided.
 */
#include <gtest/gtest.h>

#include <set>

#include "monster_fixture.h"

namespace {

using namespace monstertest;

class MonsterDrops : public MonsterTest {
 protected:
  // The level's only group drops with these rates.
  StandInBattle& battleWithRates(TypeOfMonster kind, const std::vector<int>& rates) {
    // The order is fixed: the altered wave file has to be in place before the wave is loaded, and
    // the wave loaded before the battle starts, or the monsters would drop at other rates.
    overlayData({{"Waves/World0/Level0.csv", waveWithRates(kind, rates)}});
    DataWareHouse::shareInstance()->loadDataWave(0, 0);
    return startBattle({kind});
  }
  void kill(Monster* monster) {
    // The hit equals the blood that is left. A failed ASSERT in a helper leaves only the helper,
    // so the test that called it goes on.
    hit(monster, monster->getBlood());
    ASSERT_TRUE(until([&] { return monster->getState() == STATE_DIE; }, 120));
  }
};

TEST_F(MonsterDrops, AtMostOneItemDropsAndTheFirstKindWithAChanceWins) {
  struct Case {
    std::vector<int> rates;
    std::vector<int> locked;  // weapons the player has not unlocked
    int expected;             // item kind, or -1 for none
  };
  // In these lists 99 serves as a certain drop and 0 as none. The third case has 99 at places 2, 5
  // and 6, and place 2, the machine-gun rounds, wins because it is reached first.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0, 0, 0, 0}, {}, -1},
      {{99, 99, 99, 99, 99, 99, 99}, {}, ITEM_AMMO_HANDGUN},
      {{0, 0, 99, 0, 0, 99, 99}, {}, ITEM_AMMO_MACHINEGUN},
      // An item whose weapon is locked is skipped: the next one drops.
      {{99, 99, 0, 0, 0, 0, 0}, {HANDGUN}, ITEM_AMMO_SHOTGUN},
      {{0, 0, 0, 0, 99, 0, 0}, {SHOCKGUN}, -1},
      {{0, 0, 0, 0, 0, 0, 99}, {}, ITEM_CASH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    battleWithRates(ZOOMBIE_WORKER, c.rates);
    for (int weapon : c.locked) user().setWeaponUnlocked(weapon, false);
    Monster* worker = spawn(ZOOMBIE_WORKER, LANE_1, 600);
    frames(2);
    // Taken before the kill, because the item's x is measured from where the worker stood.
    const engine::Vec2 at = worker->getPosition();
    kill(worker);
    if (c.expected < 0) {
      EXPECT_TRUE(battle_->items.empty());
    } else {
      ASSERT_EQ(battle_->items.size(), 1u);
      Item* item = battle_->items.at(0);
      EXPECT_EQ(item->getType(), c.expected);
      EXPECT_EQ(item->getParent(), battle_->layer);
      EXPECT_GE(item->getPositionX(), at.x);
      EXPECT_LT(item->getPositionX(), at.x + 200 + 0.02f * kW);
    }
    EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterDrops, ADroppedItemLandsInTheLaneBandAndGoesAfterTenSeconds) {
  battleWithRates(ZOOMBIE_WORKER, {99, 0, 0, 0, 0, 0, 0});
  Monster* worker = spawn(ZOOMBIE_WORKER, LANE_3, 600);
  frames(2);
  kill(worker);
  ASSERT_EQ(battle_->items.size(), 1u);
  // Holds the item after the battle has thrown it away, so its parent can still be read at the
  // end.
  engine::RefPtr<Item> item(battle_->items.at(0));
  seconds(1);
  EXPECT_LE(item->getPositionY(), 0.52f * kH + 0.5f) << "an item dropped above the band comes down into it";
  EXPECT_EQ(item->getNumber(), 30) << "handgun rounds";
  EXPECT_EQ(item->getTypeWeapon(), HANDGUN);
  // 1 + 8.8 seconds is just short of the ten-second life, and 0.3 more takes it just past, so the
  // item must go between 9.8 and 10.1 seconds.
  seconds(8.8f);
  EXPECT_EQ(battle_->items.size(), 1u);
  seconds(0.3f);
  EXPECT_TRUE(battle_->items.empty());
  EXPECT_EQ(item->getParent(), nullptr);
}

TEST_F(MonsterDrops, AKiteDropsItsItemUnderItselfAndFallsOntoItsShadow) {
  battleWithRates(ZOOMBIE_KITE, {99, 0, 0, 0, 0, 0, 0});
  Monster* kite = spawn(ZOOMBIE_KITE, LANE_1, 900);
  // Lane 1 lies at 0.31 of the height and the kite flies 0.15 above it.
  EXPECT_NEAR(kite->getPositionY(), (0.31f + 0.15f) * kH, 0.01f);
  const float shadowY = kite->getShadow()->getPositionY();
  frames(2);
  const engine::Vec2 at = kite->getPosition();
  hit(kite, kite->getBlood());
  frames(1);
  ASSERT_TRUE(until([&] { return kite->getState() == STATE_DIE; }, 120));
  ASSERT_EQ(battle_->items.size(), 1u);
  // Taken at the moment of death, before the hop.
  Item* item = battle_->items.at(0);
  seconds(0.3f);
  EXPECT_NEAR(kite->getPositionY(), at.y - 0.2f * kH, 0.5f);
  // The shadow's position is relative to the kite, so to stay on the ground it has to rise by
  // exactly what the kite falls.
  EXPECT_NEAR(kite->getShadow()->getPositionY(), shadowY + 0.2f * kH, 0.5f)
      << "the shadow stays on the ground";
  seconds(0.3f);  // the hop ends; inside the band it lands where it dropped
  // From about 0.46 of the height the item comes down 0.2 to about 0.26, which is inside the
  // lanes' band of 0.17 to 0.52 and needs no correction.
  EXPECT_NEAR(item->getPositionY(), at.y - 0.2f * kH, 1.0f);
}

TEST_F(MonsterDrops, TheBagDrawsRatePerHundredPlusOneTimesAtTheRemainder) {
  struct Case {
    std::vector<int> rates;
    std::size_t bag;
    int locked = -1;  // a weapon the player has not unlocked
  };
  // 199: two draws that always succeed; 100: two draws that never do.
  const std::vector<Case> cases = {{{199, 0, 0, 0, 0, 0, 0}, 2},
                                   {{100, 100, 100, 0, 0, 0, 0}, 0},
                                   {{199, 199, 199, 0, 0, 0, 0}, 6},
                                   {{199, 199, 0, 0, 0, 0, 0}, 2, SHOTGUN}};
  for (const Case& c : cases) {
    battleWithRates(GOBLIN, c.rates);
    if (c.locked >= 0) user().setWeaponUnlocked(c.locked, false);
    Monster* goblin = spawn(GOBLIN, LANE_1, kW);
    goblin->initListItem();
    EXPECT_EQ(goblin->getListItem().size(), c.bag);
    goblin->initListItem();
    EXPECT_EQ(goblin->getListItem().size(), c.bag) << "built once";
    TearDown();
    SetUp();
  }
}

TEST_F(MonsterDrops, AGoblinSpillsHalfOfWhatItsLostBloodOwesAtEachHit) {
  battleWithRates(GOBLIN, {199, 199, 199, 0, 0, 0, 0});
  Monster* goblin = spawn(GOBLIN, LANE_1, kW);
  frames(2);
  // Full blood at the first hit: the bag is filled and nothing spills.
  hit(goblin, 0);
  frames(1);
  EXPECT_EQ(goblin->getListItem().size(), 6u);
  EXPECT_TRUE(battle_->items.empty());
  ASSERT_TRUE(until([&] { return goblin->getState() != STATE_HIT; }, 120));
  // Half blood with a bag of 6: (6 − 3) × 0.5 = 1.5, so two items.
  hit(goblin, goblin->getMaxBlood() / 2);
  frames(1);
  EXPECT_EQ(battle_->items.size(), 2u);
  // At half blood the bag should hold 3 of its 6 items, so 3 are owed; half of that is 1.5, which
  // comes out as 2 spilled and 4 kept.
  EXPECT_EQ(goblin->getListItem().size(), 4u);
  for (Item* item : battle_->items) EXPECT_EQ(item->getParent(), battle_->layer);
  // Its death spills the rest and drops nothing of its own.
  ASSERT_TRUE(until([&] { return goblin->getState() != STATE_HIT; }, 120));
  hit(goblin, goblin->getBlood());
  ASSERT_TRUE(until([&] { return goblin->getState() == STATE_DIE; }, 120));
  // The 2 spilled earlier and the 4 from the bag. A drop of the goblin's own would make it 7.
  EXPECT_EQ(battle_->items.size(), 6u);
  EXPECT_TRUE(goblin->getListItem().empty());
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(MonsterDrops, AGoblinThatEscapesGivesNothing) {
  // These rates would yield items if the goblin were killed or wounded, so an empty list at the
  // end comes from its escape and not from bad luck.
  battleWithRates(GOBLIN, {199, 0, 0, 0, 0, 0, 99});
  Monster* goblin = spawn(GOBLIN, LANE_1, kW);
  engine::RefPtr<Monster> keep(goblin);
  seconds(10.5f);
  EXPECT_EQ(movementOf(goblin), "run home");
  ASSERT_TRUE(until([&] { return !inRoster(goblin); }, 60 * 60));
  EXPECT_EQ(goblin->getParent(), nullptr);
  EXPECT_TRUE(battle_->kills.empty());
  EXPECT_TRUE(battle_->items.empty());
  EXPECT_EQ(GlobalObject::shareInstance()->getTotalGainScore(), 0);
}

TEST_F(MonsterDrops, AGoblinWandersBetweenTheTwoFrontRows) {
  battleWithRates(GOBLIN, {0, 0, 0, 0, 0, 0, 0});
  auto* goblin = spawn(GOBLIN, LANE_1, kW);
  // Wherever it stops, it stops on one of the eight points of the front rows.
  ASSERT_TRUE(until([&] { return goblin->getState() == STATE_IDLE; }, 600));
  const engine::Vec2 at = goblin->getPosition();
  bool onBoard = false;
  for (int row = 0; row < 2; ++row)
    for (int lane = 0; lane < 4; ++lane) {
      // The points lean to the right as the lanes go up: row 1, lane 2 is at 0.2 + 0.04 + 0.25 =
      // 0.49 of the width and 0.43 of the height.
      const engine::Vec2 point(0.2f * kW + 0.02f * kW * lane + 0.25f * kW * row,
                               std::vector<float>{0.17f, 0.31f, 0.43f, 0.52f}[lane] * kH);
      onBoard |= at.distance(point) < 1;
    }
  EXPECT_TRUE(onBoard) << at.x << "," << at.y;
}

TEST_F(MonsterDrops, AGoblinsStopsAreAllOnTheTwoFrontRowsAndUseBoth) {
  // Each stop a goblin makes before it leaves is one of the eight points of
  // rows 0 and 1; over a few goblins both rows come up.
  auto rowAt = [](engine::Vec2 at) {
    // Row 2 is searched too, although no goblin should stop there, so that such a stop is reported
    // as 2 and not as -1 for a place off the grid.
    for (int row = 0; row < 3; ++row)
      for (int lane = 0; lane < 4; ++lane) {
        const engine::Vec2 point(0.2f * kW + 0.02f * kW * lane + 0.25f * kW * row,
                                 std::vector<float>{0.17f, 0.31f, 0.43f, 0.52f}[lane] * kH);
        if (at.distance(point) < 1) return row;
      }
    return -1;
  };
  std::set<int> rows;
  int stops = 0;
  for (long seed = 1; seed <= 6; ++seed) {
    RandomSource::shared().seed(seed);
    battleWithRates(GOBLIN, {0, 0, 0, 0, 0, 0, 0});
    auto* goblin = spawn(GOBLIN, LANE_1, kW);
    bool wasIdle = false;
    // Nine seconds end before the goblin turns for home, so only its wandering is watched.
    for (int frame = 0; frame < 9 * 60; ++frame) {
      frames(1);
      const bool idle = goblin->getState() == STATE_IDLE;
      // Counts a stop on its first idle frame only; without the earlier state a single pause would
      // be counted once per frame.
      if (idle && !wasIdle) {
        const int row = rowAt(goblin->getPosition());
        EXPECT_TRUE(row == 0 || row == 1) << goblin->getPositionX() << "," << goblin->getPositionY();
        rows.insert(row);
        ++stops;
      }
      wasIdle = idle;
    }
    TearDown();
    SetUp();
  }
  EXPECT_GE(stops, 6);
  EXPECT_EQ(rows.size(), 2u) << "both front rows";
}

}  // namespace

namespace {

TEST_F(MonsterDrops, AGoblinHitOnItsWayKeepsGoingAndWalksOnAfterTheHit) {
  battleWithRates(GOBLIN, {0, 0, 0, 0, 0, 0, 0});
  Monster* goblin = spawn(GOBLIN, LANE_1, kW);
  frames(3);
  ASSERT_EQ(goblin->getState(), STATE_MOVE);
  hit(goblin, 1);
  frames(1);
  EXPECT_EQ(movementOf(goblin), "get_hit");
  const engine::Vec2 at = goblin->getPosition();
  frames(5);
  // The goblin is still playing its hit movement here, so a changed position shows that the hit
  // does not interrupt the way to its next point.
  EXPECT_NE(goblin->getPosition(), at) << "still on its way";
  ASSERT_TRUE(until([&] { return goblin->getState() != STATE_HIT; }, 120));
  EXPECT_EQ(goblin->getState(), STATE_MOVE);
  EXPECT_EQ(movementOf(goblin), "walk");
}

}  // namespace
