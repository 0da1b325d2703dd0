/*
 * Checks the fixed naming rules for weapon, monster and world pictures, the split between bosses
 * and ordinary monsters, and the running gain score. The tests reach one shared object through
 * g(), so a value one test sets is still there for the next. The naming tests only read from it,
 * while the score test sets its own start and clears up after itself.
 */
#include "data/Catalogue.h"

#include <gtest/gtest.h>

#include "data/GlobalObject.h"
#include "engine/node.h"

namespace {

GlobalObject& g() { return *GlobalObject::shareInstance(); }

}  // namespace

TEST(Catalogue, PictureNamesFollowTheWeaponLevelRule) {
  // The hydrobomb rows ask for levels 3 and 2 and still expect 0 in the name, while the knife and
  // guns carry the level asked for. World pictures count from one, so world 1 gives "02_".
  struct Case {
    std::string got, want;
  } cases[] = {
      {g().getWeaponImage(HYDROBOMB, 3), "HYDROBOMB0.png"},
      {g().getWeaponImage(KNIFE, 3), "KNIFE3.png"},
      {g().getWeaponImage(HANDGUN, 2), "HANDGUN2.png"},
      {g().getWeaponImageInGame(MACHINEGUN, 1), "MACHINEGUN_INGAME1.png"},
      {g().getWeaponImageInGame(HYDROBOMB, 2), "HYDROBOMB_INGAME0.png"},
      {g().getPlistWeaponImageInGame(SHOTGUN, 1), "SHOTGUN_INGAME1_PLIST"},
      {g().getWeaponImageLock(DRONE), "DRONE0_LOCK.png"},
      {g().getNameVulnerableWeapon(FIREGUN), "VulnerableFIREGUN.png"},
      {g().getWeaponNames(CHAINSAW), "Saw"},
      {g().getWeaponNames(FIREGUN), "FlameGun"},
      {g().getWeaponNames(DRONE), "Laser Drone"},
      {g().getMonsImgUICollection(ZOOMBIE_SLING), "ZOOMBIE_SLING.png"},
      {g().getBoardLeftMonsImage(BOSS_NINJA), "BoardLeft_BOSS_NINJA.png"},
      {g().getNewMonsName(ZOOMBIE_LAVA_SWORM), "NewZB_ZOOMBIE_LAVA_SWORM.png"},
      {g().getWorldImage(1), "02_silent meadow.png"},
      {g().getWorldImage(4), "05_genera city.png"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Catalogue, BossAndWeaponRules) {
  EXPECT_FALSE(g().isBoss(ZOOMBIE_LAVA_SWORM));
  EXPECT_FALSE(g().isBoss(ZOOMBIE_POLICE));
  EXPECT_TRUE(g().isBoss(BOSS_ORC_GAINT));
  EXPECT_TRUE(g().isBoss(BOSS_ULTIMATE));
  for (int w = 0; w < kWeaponCount; ++w) EXPECT_EQ(g().isWeaponHasNext(TypeOfWeapons(w)), w < 9);
  // The table needs one entry past the last kind, so that kMonsterCount itself can be looked up
  // and gives an empty name.
  EXPECT_EQ(arrMonsImgCollection[kMonsterCount], "");
  EXPECT_EQ(arrMonsImgCollection[BOSS_AMORED], "BOSS_AMORED");
}

TEST(Catalogue, GainScoreAndDestroyObject) {
  g().setTotalGainScore(0);
  g().increaseGainScore(2.5f);
  g().increaseGainScore(1);
  EXPECT_FLOAT_EQ(g().getTotalGainScore(), 3.5f);
  g().setTotalGainScore(0);

  auto* parent = engine::Node::create();
  auto* child = engine::Node::create();
  parent->addChild(child);
  g().destroyObject(child);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_TRUE(parent->getChildren().empty());
  g().destroyObject(nullptr);
}
