/*
 * Pairs each monster kind with its builder and card tint, and turns a kind into a recipe that
 * buildRecipe can run. The table is indexed by the kind's number, and its order is checked while
 * compiling.
 */
#include "monsters/kinds.h"

#include <array>

namespace assetgen::monsters {

namespace {

constexpr std::array<KindArt, kMonsterCount> kKindArt = {{
    {ZOOMBIE_WORKER, buildWorker, 0x7fae5a},
    {ZOOMBIE_SKATEBOARD, buildSkater, 0x8fc26a},
    {ZOOMBIE_HARLEY, buildHarley, 0x6a9a4a},
    {GOBLIN, buildGoblin, 0x3fa83a},
    {ZOOMBIE_JAVELIN, buildJavelin, 0x9ab85a},
    {ZOOMBIE_CUIRASS, buildCuirass, 0x7a8a6a},
    {ZOOMBIE_RAMBO_HAMMER, buildRambo, 0xa0a850},
    {ZOOMBIE_MARINE, buildMarine, 0x5a8a5a},
    {ZOOMBIE_BUFF, buildBuffSpeeder, 0x4ac0c0},
    {ZOOMBIE_HEALER, buildHealer, 0xe07aa0},
    {ZOOMBIE_BOOMB, buildKamikaze, 0xc0a040},
    {ZOOMBIE_ZERG, buildBug, 0x9a6ac0},
    {ZOOMBIE_SLING, buildSpider, 0x6a5a8a},
    {ZOOMBIE_DRACULA, buildDracula, 0xb0b8c8},
    {ZOOMBIE_KITE, buildKite, 0x7ac0e0},
    {ZOOMBIE_POLICE, buildPolice, 0x6a7ab0},
    {BOSS_ORC_GAINT, buildOrc, 0x5a8a3a},
    {BOSS_BIOHAZZAS, buildBiohazard, 0x8ad040},
    {BOSS_NINJA, buildNinja, 0x404858},
    {BOSS_AMORED, buildTank, 0x707a6a},
    {BOSS_PREDATOR, buildPredator, 0x8a7a50},
    {BOSS_ULTIMATE, buildQueen, 0xa050d0},
    {ZOOMBIE_LAVA_SWORM, buildLavaSwarm, 0xe0602a},
}};

// A row forgotten after kMonsterCount grows leaves a zeroed last entry, whose null builder fails
// this check.
constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < kKindArt.size(); ++i)
    if (static_cast<std::size_t>(kKindArt[i].kind) != i || !kKindArt[i].build) return false;
  return true;
}
static_assert(inKindOrder(), "entry i draws kind i, and every kind is drawn");

}  // namespace

// at() throws std::out_of_range for a number outside the table instead of reading past it.
const KindArt& kindArt(TypeOfMonster kind) { return kKindArt.at(static_cast<std::size_t>(kind)); }

Recipe kindRecipe(TypeOfMonster kind) {
  return {kMonsterKinds.at(static_cast<std::size_t>(kind)).armatureName, "Monsters", kindArt(kind).build};
}

}  // namespace assetgen::monsters
