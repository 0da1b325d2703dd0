#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/screenshot.h"
#include "monster_fixture.h"

namespace {

using namespace monstertest;

// Every kind that is not a boss, created from the real asset root, walks (or
// descends, or appears), reaches the gate and strikes it, playing only
// movements its armature has.
struct KindCase {
  TypeOfMonster kind;
  const char* firstMovement;  // what it plays once it is on its way
  const char* strikeMovement;
  float seconds;  // time it may take to strike the gate at least once
};

const std::vector<KindCase>& strikers() {
  static const std::vector<KindCase> cases = {
      {ZOOMBIE_WORKER, "walk", "attack", 40},  {ZOOMBIE_SKATEBOARD, "walk", "attack", 40},
      {ZOOMBIE_HARLEY, "run", "attack", 20},   {ZOOMBIE_JAVELIN, "walk", "attack", 20},
      {ZOOMBIE_CUIRASS, "walk", "attack", 50}, {ZOOMBIE_RAMBO_HAMMER, "walk", "attack", 50},
      {ZOOMBIE_MARINE, "walk", "attack", 20},  {ZOOMBIE_BOOMB, "walk", "boom", 30},
      {ZOOMBIE_ZERG, "walk", "attack", 30},    {ZOOMBIE_SLING, "Walk", "Attack", 30},
      {ZOOMBIE_DRACULA, "show", "attack", 10}, {ZOOMBIE_KITE, "fly", "attack", 30},
      {ZOOMBIE_POLICE, "walk", "attack", 50},  {ZOOMBIE_LAVA_SWORM, "Walk", "Attack", 40},
  };
  return cases;
}

TEST_F(MonsterTest, EveryStrikingKindReachesTheGateAndHitsItWithNothingMissing) {
  for (const KindCase& c : strikers()) {
    SCOPED_TRACE(ZoombieFactory::animationNameOf(c.kind));
    StandInBattle& battle = startBattle({c.kind});
    const int fullGate = user().getCurGateBood();
    Monster* monster = spawn(c.kind, LANE_1);
    ASSERT_NE(monster, nullptr);
    engine::RefPtr<Monster> keep(monster);
    std::set<std::string> played;
    const int damage = monster->getDamge();
    ASSERT_GT(damage, 0);
    const bool struck = until(
        [&] {
          played.insert(movementOf(monster));
          return user().getCurGateBood() < fullGate;
        },
        static_cast<int>(c.seconds * 60));
    EXPECT_TRUE(struck);
    frames(1);  // the gate handles its hit on its own update
    EXPECT_EQ((fullGate - user().getCurGateBood()) % damage, 0) << "gate hits take the monster's damage";
    EXPECT_TRUE(played.count(c.firstMovement)) << c.firstMovement;
    EXPECT_TRUE(played.count(c.strikeMovement) || movementOf(monster) == c.strikeMovement)
        << c.strikeMovement;
    EXPECT_GE(effectCount("Door hitting.wav"), 1);
    EXPECT_EQ(battle.gate->getState(), GATE_STATE_HANDLED) << "the gate took the hit and shook";
    EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
    EXPECT_TRUE(errors().empty());
    keep.reset();
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace {

// Every regular kind on the field at once, drawn, for a person to look at:
// build/.../screenshots/monsters_field.png, and the same a few seconds on.
TEST_F(MonsterTest, PictureOfEveryRegularKindOnTheField) {
  std::vector<TypeOfMonster> kinds;
  for (const KindCase& c : strikers()) kinds.push_back(c.kind);
  kinds.push_back(ZOOMBIE_BUFF);
  kinds.push_back(ZOOMBIE_HEALER);
  kinds.push_back(GOBLIN);
  auto renderer = engine::createOffscreenRenderer({kW, kH});
  ASSERT_NE(renderer, nullptr);
  engine::Director::instance().setRenderer(renderer.get());
  startBattle(kinds);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    ASSERT_NE(spawn(kinds[i], static_cast<Lane>(i % 4), 0.45f * kW + 0.03f * kW * static_cast<float>(i)),
              nullptr);
  }
  const auto dir = std::filesystem::path(GD_TEST_ASSET_ROOT).parent_path() / "screenshots";
  std::filesystem::create_directories(dir);
  seconds(0.5f);
  EXPECT_TRUE(engine::saveScreenshot(*renderer, (dir / "monsters_field.png").string()));
  seconds(5);
  EXPECT_TRUE(engine::saveScreenshot(*renderer, (dir / "monsters_field_later.png").string()));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
  engine::Director::instance().setRenderer(nullptr);
}

}  // namespace
