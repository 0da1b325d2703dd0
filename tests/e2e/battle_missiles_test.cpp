// The ninja's bombs and the queen's bubbles in a running battle: every
// weapon that reaches one bursts it, the knife a bomb only at its third
// stroke across it, and a burst missile leaves the field without harm.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "e2e/battle_fixture.h"
#include "enemies/BoomNinja.h"
#include "enemies/BubblePoison.h"
#include "engine/log.h"
#include "weapons/FireGun.h"
#include "weapons/HandGun.h"
#include "weapons/MachineGun.h"
#include "weapons/ShockGun.h"
#include "weapons/ShotGun.h"

namespace {

constexpr int kWorld = 0;
constexpr int kLevel = 1;  // no lessons on this level
// The ninja and the queen are named, so that their missiles' sheets load,
// but come only long after the tests are over.
constexpr const char* kQuietLevel =
    "1,1,1000,18,1,1,0,0,0,0,0,0,0\n"
    "1,2,1000,21,1,1,0,0,0,0,0,0,0\n"
    "1,3,1000,0,1,1,0,0,0,0,0,0,0\n";

DataUser& user() { return *DataUser::shareInstance(); }

class BattleMissiles : public battletest::BattleTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
    for (const auto& line : log_->messages(engine::LogLevel::Error))
      ADD_FAILURE() << "error logged: " << line;
    BattleTest::TearDown();
  }

  void startArmed() {
    BattleTest::startArmed(kWorld, kLevel, kQuietLevel, 50);
    gateBefore_ = user().getCurGateBood();
  }

  // A missile standing still at `at` (as the boss throws it, without its
  // flight), `scale` times its size.
  template <class Missile>
  Missile* place(const engine::Vec2& at, float scale) {
    Missile* missile = Missile::create();
    EXPECT_NE(missile, nullptr);
    if (!missile) return nullptr;
    missile->setScale(scale);
    missile->setPosition(at);
    battle()->addChild(missile, MainGameScreen::kZDisplay);
    if constexpr (std::is_same_v<Missile, BoomNinja>)
      battle()->addBoomNinja(missile);
    else
      battle()->addBubblePoisonToList(missile);
    return missile;
  }

  // One knife segment whose middle is `middle`, in a stroke of its own.
  void slashThrough(const engine::Vec2& middle) {
    runner_->touchDown(middle - engine::Vec2(150, 0));
    runner_->touchMove(middle + engine::Vec2(150, 0));
    runner_->touchUp(middle + engine::Vec2(150, 0));
  }

  int gateLoss() { return gateBefore_ - user().getCurGateBood(); }
  int gateBefore_ = 0;
};

TEST_F(BattleMissiles, TheKnifeBurstsABombAtItsThirdStrokeAcrossAndABubbleAtItsFirst) {
  startArmed();
  ASSERT_TRUE(battle()->chooseWeaponByKind(KNIFE));
  const engine::Vec2 at(600, 300);
  engine::RefPtr<BoomNinja> bomb(place<BoomNinja>(at, 2));
  ASSERT_TRUE(bomb);
  slashThrough(at + engine::Vec2(0, 200));  // a miss counts nothing
  EXPECT_EQ(bomb->getCoutKnifeHit(), 0);
  for (int stroke = 1; stroke <= 2; ++stroke) {
    slashThrough(at);
    EXPECT_EQ(bomb->getCoutKnifeHit(), stroke);
    EXPECT_FALSE(bomb->getIsDestroy()) << stroke;
  }
  slashThrough(at);
  EXPECT_EQ(bomb->getCoutKnifeHit(), 3);
  EXPECT_TRUE(bomb->getIsDestroy());

  engine::RefPtr<BubblePoison> bubble(place<BubblePoison>(at + engine::Vec2(0, 200), 1));
  ASSERT_TRUE(bubble);
  slashThrough(at + engine::Vec2(0, 200));
  EXPECT_TRUE(bubble->getIsDestroy());

  waitSeconds(0.5f);
  EXPECT_TRUE(battle()->getBoomNinjas().empty());
  EXPECT_TRUE(battle()->getBubblePoisons().empty());
  EXPECT_EQ(bomb->getParent(), nullptr);
  EXPECT_EQ(bubble->getParent(), nullptr);
  EXPECT_EQ(gateLoss(), 0);
}

TEST_F(BattleMissiles, EveryGunAndTheChainsawBurstABombOrABubbleThatTheyReach) {
  startArmed();
  const struct {
    int kind;
    std::function<engine::Node*()> gun;
  } weapons[] = {{HANDGUN, [this] { return battle()->getHandGun(); }},
                 {SHOTGUN, [this] { return battle()->getShotGun(); }},
                 {MACHINEGUN, [this] { return battle()->getMachineGun(); }},
                 {FIREGUN, [this] { return battle()->getFireGun(); }},
                 {SHOCKGUN, [this] { return battle()->getShockGun(); }},
                 {CHAINSAW, [] { return nullptr; }}};
  const engine::Vec2 target(600, 350);
  for (const auto& weapon : weapons) {
    for (bool bomb : {true, false}) {
      ASSERT_TRUE(battle()->chooseWeaponByKind(weapon.kind)) << weapon.kind;
      // Large enough to hold every shot of the gun's spread.
      engine::Sprite* missile =
          bomb ? static_cast<engine::Sprite*>(place<BoomNinja>(target, 3)) : place<BubblePoison>(target, 3);
      ASSERT_NE(missile, nullptr);
      engine::RefPtr<engine::Sprite> keep(missile);
      engine::Node* gun = weapon.gun();
      // A gun hangs half its height above the finger; the saw cuts at it.
      const engine::Vec2 finger =
          gun ? target - engine::Vec2(0, gun->getBoundingBox().size.height / 2) : target;
      runner_->touchDown(finger);
      runner_->touchMove(finger + engine::Vec2(1, 0));
      waitSeconds(0.3f);
      runner_->touchUp(finger + engine::Vec2(1, 0));
      const bool burst = bomb ? static_cast<BoomNinja*>(missile)->getIsDestroy()
                              : static_cast<BubblePoison*>(missile)->getIsDestroy();
      EXPECT_TRUE(burst) << "weapon " << weapon.kind << (bomb ? " bomb" : " bubble");
      if (bomb) {
        EXPECT_EQ(static_cast<BoomNinja*>(missile)->getCoutKnifeHit(), 0);
      }
      waitSeconds(0.4f);
      EXPECT_EQ(missile->getParent(), nullptr) << weapon.kind;
    }
  }
  EXPECT_TRUE(battle()->getBoomNinjas().empty());
  EXPECT_TRUE(battle()->getBubblePoisons().empty());
  EXPECT_EQ(gateLoss(), 0);
}

TEST_F(BattleMissiles, AHandgunShotBurstsOnlyTheMissileItsPointIsIn) {
  startArmed();
  ASSERT_TRUE(battle()->chooseWeaponByKind(HANDGUN));
  const float lift = battle()->getHandGun()->getBoundingBox().size.height / 2;
  engine::RefPtr<BubblePoison> bubble(place<BubblePoison>({600, 350}, 1));
  ASSERT_TRUE(bubble);
  battle()->shootHandGun(engine::Vec2(300, 350 - lift));
  EXPECT_FALSE(bubble->getIsDestroy());
  battle()->shootHandGun(engine::Vec2(600, 350 - lift));
  EXPECT_TRUE(bubble->getIsDestroy());
  waitSeconds(0.4f);
  EXPECT_EQ(bubble->getParent(), nullptr);
  EXPECT_TRUE(battle()->getBubblePoisons().empty());
}

TEST_F(BattleMissiles, AGrenadeBurstsWhatItsBlastSquareMeetsAndTheAtomicBombEverythingWhenMonstersAreThere) {
  startArmed();
  ASSERT_TRUE(battle()->chooseWeaponByKind(GRENADE));
  const engine::Vec2 impact(500, 0.3f * 768);
  engine::RefPtr<BoomNinja> near(place<BoomNinja>(impact + engine::Vec2(60, 0), 1));
  engine::RefPtr<BubblePoison> far(place<BubblePoison>(impact + engine::Vec2(250, 0), 1));
  ASSERT_TRUE(near && far);
  runner_->touchDown(impact);
  runner_->touchUp(impact);
  waitSeconds(0.9f);
  EXPECT_FALSE(near->getIsDestroy()) << "not before it lands";
  waitSeconds(0.2f);
  EXPECT_TRUE(near->getIsDestroy());
  EXPECT_EQ(near->getCoutKnifeHit(), 0);
  EXPECT_FALSE(far->getIsDestroy()) << "outside the blast square";

  // With the field empty the atomic bomb only plays its blast.
  ASSERT_TRUE(battle()->getMonsters().empty());
  battle()->atomiced();
  EXPECT_FALSE(far->getIsDestroy());
  ASSERT_NE(battle()->createMonster(ZOOMBIE_WORKER), nullptr);
  battle()->atomiced();
  EXPECT_TRUE(far->getIsDestroy());
  waitSeconds(0.5f);
  EXPECT_TRUE(battle()->getBoomNinjas().empty());
  EXPECT_TRUE(battle()->getBubblePoisons().empty());
  EXPECT_EQ(gateLoss(), 0);
}

}  // namespace
