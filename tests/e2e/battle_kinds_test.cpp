// Every regular kind in the real battle of each world: spawned by the wave
// script, fighting as its kind until the gate falls, with nothing missing.
// Pictures of each world's field: screenshots/battle_world<N>_kinds.png.

#include <set>
#include <string>

#include "battle_fixture.h"
#include "enemies/Monster.h"
#include "engine/screenshot.h"

namespace battletest {
namespace {

constexpr int kRegularKinds[] = {
    ZOOMBIE_WORKER,  ZOOMBIE_SKATEBOARD,   ZOOMBIE_HARLEY, GOBLIN,          ZOOMBIE_JAVELIN,
    ZOOMBIE_CUIRASS, ZOOMBIE_RAMBO_HAMMER, ZOOMBIE_MARINE, ZOOMBIE_BUFF,    ZOOMBIE_HEALER,
    ZOOMBIE_BOOMB,   ZOOMBIE_ZERG,         ZOOMBIE_SLING,  ZOOMBIE_DRACULA, ZOOMBIE_KITE,
    ZOOMBIE_POLICE,  ZOOMBIE_LAVA_SWORM,
};

// One group per kind, one monster each, a quarter of a second apart.
std::string everyKind() {
  std::string rows;
  int group = 0;
  for (int kind : kRegularKinds) {
    rows += "0," + std::to_string(group++) + ",0.25," + std::to_string(kind) + ",1,0.1,0,0,0,0,0,0,0\n";
  }
  return rows;
}

class BattleKindsTest : public BattleTest {};

TEST_F(BattleKindsTest, EveryRegularKindFightsAsItsKindInEachWorldUntilTheGateFalls) {
  for (int world = 0; world < kWorldCount; ++world) {
    SCOPED_TRACE(world);
    writeWaves(world, 0, everyKind());
    startBattle(world, 0);
    introduceAllKinds();
    const int fullGate = DataUser::shareInstance()->getCurGateBood();
    ASSERT_GT(fullGate, 0);
    // Logic only until the field is full; drawn for the picture.
    engine::Director::instance().setRenderer(nullptr);
    ASSERT_TRUE(waitFor(
        [this] { return battle()->getMonsterOrderCounter() == static_cast<int>(std::size(kRegularKinds)); },
        30));
    std::set<int> kinds;
    for (Monster* monster : battle()->getMonsters()) kinds.insert(monster->getType());
    EXPECT_GE(kinds.size(), std::size(kRegularKinds) - 1) << "all on the field (a bomber may be gone)";
    waitSeconds(6);
    engine::Director::instance().setRenderer(renderer_.get());
    screenshot("battle_world" + std::to_string(world + 1) + "_kinds.png");
    engine::Director::instance().setRenderer(nullptr);
    EXPECT_LT(DataUser::shareInstance()->getCurGateBood(), fullGate) << "the gate is under attack";
    // Nobody defends it: the strikers bring it down.
    ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingGameOver(); }, 240));
    EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
    for (const auto& line : log_->lines())
      EXPECT_EQ(line.text().find("Monster:"), std::string::npos) << line.text();
    EXPECT_TRUE(log_->messages(engine::LogLevel::Error).empty())
        << log_->messages(engine::LogLevel::Error)[0];
    engine::Director::instance().setRenderer(renderer_.get());
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace battletest
