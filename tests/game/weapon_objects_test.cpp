/*
 * Creates the weapon objects and their effects directly and checks table values, critical hits,
 * geometry, animations and placement. kinds() pairs nine weapon kinds with their factories, so the
 * table-driven tests put each through the same checks. User data and the random source are shared,
 * so a test sets or seeds them before it creates the object that depends on them. Tests of
 * movement add the object to scene_ and then advance the time by whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/RandomSource.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/ref_ptr.h"
#include "game/weapon_sandbox.h"
#include "weapons/Chainsaw.h"
#include "weapons/Drone.h"
#include "weapons/EffectSprite.h"
#include "weapons/FireGun.h"
#include "weapons/Grenade.h"
#include "weapons/HandGun.h"
#include "weapons/MachineGun.h"
#include "weapons/ShockGun.h"
#include "weapons/ShotGun.h"
#include "weapons/Wound.h"

namespace {

using weapontest::WeaponSandbox;

// One weapon kind under test: create takes the level, and anchor is the anchor point the finished
// object must have.
struct Kind {
  TypeOfWeapons type;
  std::function<Weapon*(int)> create;
  engine::Vec2 anchor;
};

// Built on first use and kept. The lambdas turn the factories' differing return types into a plain
// Weapon pointer. Guns hang from the middle of their top edge; the drone's anchor of -4 puts its
// picture four of its own heights above its position.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {KNIFE, [](int l) { return Wound::create(l); }, {0.5f, 0.5f}},
      {CHAINSAW, [](int l) { return Chainsaw::create(l); }, {0.5f, 0.5f}},
      {HANDGUN, [](int l) { return HandGun::create(l); }, {0.5f, 1}},
      {SHOTGUN, [](int l) { return ShotGun::create(l); }, {0.5f, 1}},
      {MACHINEGUN, [](int l) { return MachineGun::create(l); }, {0.5f, 1}},
      {FIREGUN, [](int l) { return FireGun::create(l); }, {0.5f, 1}},
      {SHOCKGUN, [](int l) { return ShockGun::create(l); }, {0.5f, 1}},
      {GRENADE, [](int l) { return Grenade::create(l); }, {0.5f, 0.5f}},
      {DRONE, [](int l) { return Drone::create(l); }, {0.5f, -4}},
  };
  return all;
}

// Keeps the place of each critical hit, so two tables can be compared for order; critCount
// compares only how many there are.
std::vector<bool> critPattern(const Weapon& weapon) {
  std::vector<bool> flags;
  for (int n = 0; n < Weapon::kCritTableSize; ++n) flags.push_back(weapon.isCrit(n));
  return flags;
}

int critCount(const Weapon& weapon) {
  int count = 0;
  // A bool adds as 0 or 1, so the sum is the number of critical places.
  for (int n = 0; n < Weapon::kCritTableSize; ++n) count += weapon.isCrit(n);
  return count;
}

// The tray-picture form, which no kind's factory uses.
class PictureWeapon : public Weapon {
 public:
  static PictureWeapon* create(int level, TypeOfWeapons type) {
    auto* weapon = new PictureWeapon();
    // On failure the reference from new is given back at once and the caller gets null; on success
    // autorelease passes it to the pool, so the caller does not release it.
    if (!weapon->initWepon(level, type)) {
      weapon->release();
      return nullptr;
    }
    weapon->autorelease();
    return weapon;
  }
};

TEST_F(WeaponSandbox, EveryKindIsBuiltFromItsTablesAtEachLevel) {
  for (const Kind& kind : kinds())
    for (int level = 0; level < weapontest::kWeaponLevels; ++level) {
      battletest::user().setCurrentWeaponLevel(kind.type, level);
      // A different amount at each level, 7 to 10, so a count left over from the level before
      // would not match.
      battletest::user().setCurrentWeaponAmmo(kind.type, 7 + level);
      Weapon* weapon = kind.create(level);
      ASSERT_NE(weapon, nullptr) << kind.type << " level " << level;
      EXPECT_EQ(weapon->getType(), kind.type);
      EXPECT_EQ(weapon->getLevel(), level);
      EXPECT_EQ(weapon->getDamge(), DataWareHouse::shareInstance()->getDamgeUpgradeWeapon(kind.type, level));
      // Read back from the user data instead of repeating 7 + level, so the check follows whatever
      // the store keeps for that kind.
      EXPECT_EQ(weapon->getNumOfAmmo(), battletest::user().getCurrentWeaponAmmo(kind.type));
      EXPECT_EQ(weapon->getCountAttack(), 0);
      EXPECT_EQ(weapon->getAnchorPoint(), kind.anchor) << kind.type;
    }
  // The handgun's damage grows with its level and its ammunition is what the
  // player carries, so a swapped argument would show here.
  battletest::user().setCurrentWeaponLevel(HANDGUN, 3);
  battletest::user().setCurrentWeaponAmmo(HANDGUN, 55);
  // The stored level is 3 for both objects, yet the damage is 25 and 66: it follows the level
  // passed to create, while the ammunition comes from the store.
  EXPECT_EQ(HandGun::create(0)->getDamge(), 25);
  EXPECT_EQ(HandGun::create(3)->getDamge(), 66);
  EXPECT_EQ(HandGun::create(3)->getNumOfAmmo(), 55);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(WeaponSandbox, EveryObjectInBattleHasExactlyFiveCriticalHitsPerHundred) {
  for (long seed : {1L, 2L, 99L}) {
    RandomSource::shared().seed(seed);
    for (const Kind& kind : kinds()) {
      Weapon* weapon = kind.create(0);
      ASSERT_NE(weapon, nullptr);
      EXPECT_EQ(weapon->getCritTableSize(), 100);
      EXPECT_EQ(critCount(*weapon), Weapon::kCritsInGame) << kind.type << " seed " << seed;
      // Reshuffling after a hundred hits keeps the count.
      weapon->shuffleArrRateCrit();
      EXPECT_EQ(critCount(*weapon), Weapon::kCritsInGame);
      // The table's places are 0 to 99; a number on either side reads as an ordinary hit.
      EXPECT_FALSE(weapon->isCrit(100));
      EXPECT_FALSE(weapon->isCrit(-1));
    }
  }
  PictureWeapon* picture = PictureWeapon::create(0, HANDGUN);
  ASSERT_NE(picture, nullptr);
  // The picture form has its own number of critical hits, but its damage still comes from the same
  // table as the battle form's.
  EXPECT_EQ(critCount(*picture), Weapon::kCritsPicture);
  EXPECT_EQ(picture->getDamge(), 25);
}

TEST_F(WeaponSandbox, CriticalHitsArePlacedByTheSeededRandomSource) {
  RandomSource::shared().seed(7);
  const std::vector<bool> first = critPattern(*HandGun::create(0));
  // Seeding again restarts the sequence. Without it the second gun would go on drawing from where
  // the first one stopped, and the patterns would differ.
  RandomSource::shared().seed(7);
  const std::vector<bool> again = critPattern(*HandGun::create(0));
  RandomSource::shared().seed(8);
  const std::vector<bool> other = critPattern(*HandGun::create(0));
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // A shuffle moves the critical hits, the first five places are not kept.
  const std::vector<bool> unshuffled = {true, true, true, true, true};
  EXPECT_NE(std::vector<bool>(first.begin(), first.begin() + 5), unshuffled);
}

TEST_F(WeaponSandbox, AKindOrLevelWithoutItsFrameGivesNoObject) {
  // Levels run from 0 to 3, so both 7 and -1 ask for a picture that does not exist.
  EXPECT_EQ(HandGun::create(7), nullptr);
  EXPECT_EQ(Chainsaw::create(-1), nullptr);
  EXPECT_GT(engine::missingAssetCount(), 0);  // the frame is a missing asset
  // Clears the misses counted so far, so that the final check covers the effects alone. It shows
  // that an unknown type is refused without looking for a frame.
  engine::resetDiagnostics();
  // An unknown effect type names no frame at all.
  EXPECT_EQ(Flame::create(1), nullptr);
  EXPECT_EQ(Shock::create(2), nullptr);
  EXPECT_NE(Flame::create(FLAME_NORMAL), nullptr);
  EXPECT_NE(Shock::create(SHOCK_NORMAL), nullptr);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(WeaponSandbox, AKnifeSlashTurnsAboutItsMiddleKeepingItsLength) {
  const float angles[] = {0.0f, 0.5f, 1.5707963f, -2.2f, 3.1415926f};
  for (float angle : angles) {
    Wound* slash = Wound::create(0);
    ASSERT_NE(slash, nullptr);
    slash->setPosition(300, 200);
    // The end points are taken from the current position and bounding box, so the slash has to be
    // placed first.
    slash->initVertex();
    const float width = slash->getBoundingBox().size.width;
    // With no width both ends would lie on the middle and the checks below would pass for any
    // angle.
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(slash->getPoint1().x, 300 - width / 2);
    EXPECT_FLOAT_EQ(slash->getPoint2().x, 300 + width / 2);
    EXPECT_FLOAT_EQ(slash->getPoint1().y, 200);
    EXPECT_FLOAT_EQ(slash->getPoint2().y, 200);

    slash->setAngle(angle);
    slash->setPointByAngle();
    const engine::Vec2 p1 = slash->getPoint1(), p2 = slash->getPoint2();
    EXPECT_NEAR((p1.x + p2.x) / 2, 300, 1e-3) << angle;
    EXPECT_NEAR((p1.y + p2.y) / 2, 200, 1e-3) << angle;
    // Angles are in radians. Note the change of ends: initVertex puts point 1 on the left, but
    // turning by angle 0 puts it on the right, at +width from point 2. At 1.5707963 the ends stand
    // one above the other, a width apart.
    EXPECT_NEAR(p1.x - p2.x, width * std::cos(angle), 1e-3) << angle;
    EXPECT_NEAR(p1.y - p2.y, width * std::sin(angle), 1e-3) << angle;
  }
}

TEST_F(WeaponSandbox, TheChainsawLoopsTheAnimationOfItsLevelAndNothingElse) {
  // The levels just outside 0 to 3 must start no action at all.
  for (int level : {-1, 4}) {
    Chainsaw* saw = Chainsaw::create(0);
    EXPECT_EQ(saw->getState(), CHAINSAW_RELEASED);
    saw->saw(level);
    EXPECT_EQ(saw->getNumberOfRunningActions(), 0u) << level;
  }
  for (int level = 0; level < weapontest::kWeaponLevels; ++level) {
    Chainsaw* saw = Chainsaw::create(0);
    scene_->addChild(saw);
    // Each saw is created at level 0, so the animation can only follow the level given here.
    saw->saw(level);
    EXPECT_EQ(saw->getNumberOfRunningActions(), 1u);
    // Long past one run of the animation, it still plays, frames of its own level.
    seconds(3.05f);
    EXPECT_EQ(saw->getNumberOfRunningActions(), 1u);
    for (int other = 0; other < weapontest::kWeaponLevels; ++other) {
      bool shown = false;
      // The frame on screen is searched for in the animations of all four levels. It must be found
      // in that of the level being sawed and in no other, which also fails if the sheets were
      // mixed up at loading.
      for (const auto& frame :
           battletest::anims().getAnimation(AnimationManager::chainSawSheet(other))->getFrames())
        shown = shown || saw->isFrameDisplayed(frame.spriteFrame);
      EXPECT_EQ(shown, other == level) << "saw level " << level << ", frames of " << other;
    }
    saw->removeFromParent();
  }
}

TEST_F(WeaponSandbox, ACasingJumpsRightAndDownFromTheBreechAndIsGone) {
  const std::vector<std::function<CasingGun*()>> guns = {[] { return HandGun::create(0); },
                                                         [] { return ShotGun::create(0); },
                                                         [] { return MachineGun::create(0); }};
  for (long seed : {3L, 4L})
    for (const auto& create : guns) {
      // The casing's path is random, so it is seeded for each gun to make a failure repeatable.
      RandomSource::shared().seed(seed);
      CasingGun* gun = create();
      gun->setPosition(500, 400);
      scene_->addChild(gun);
      gun->cartoucheEffect();
      ASSERT_EQ(gun->getChildrenCount(), 1u);
      // Holds a reference, because the casing leaves the gun at the end of its jump and its parent
      // is read after that.
      engine::RefPtr<engine::Node> casing = gun->getChildren().front();
      const engine::Size size = gun->getContentSize();
      // Measured in the gun's own coordinates, so the gun's place at 500, 400 does not enter into
      // it.
      EXPECT_EQ(casing->getPosition(), engine::Vec2(0.5f * size.width, 0.8f * size.height));
      // 0.39 seconds is 23 whole frames, about 0.38 seconds, when the casing is still in flight.
      // Three more frames make about 0.43, by which time it must be gone.
      seconds(0.39f);
      const engine::Vec2 moved = casing->getPosition() - engine::Vec2(0.5f * size.width, 0.8f * size.height);
      // The full jump covers 0.1 to 0.3 of the 1024 wide view. The lower bound is cut by a tenth,
      // to about 92, because the jump is not quite over yet.
      EXPECT_GT(moved.x, 0.1f * 1024 * 0.9f);
      EXPECT_LT(moved.x, 0.3f * 1024);
      EXPECT_LT(moved.y, 0);
      frames(3);
      EXPECT_EQ(gun->getChildrenCount(), 0u);
      EXPECT_EQ(casing->getParent(), nullptr);
      gun->removeFromParent();
    }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(WeaponSandbox, FlameAndBoltStandOnTheirLowerEdgePlayOnceAndGo) {
  // The references keep the effects alive after they have taken themselves off the scene, so their
  // parent can still be read.
  engine::RefPtr<Flame> flame = Flame::create(FLAME_NORMAL);
  engine::RefPtr<Shock> bolt = Shock::create(SHOCK_NORMAL);
  engine::RefPtr<Flame> held = Flame::create(FLAME_NORMAL);
  for (engine::Sprite* effect :
       {static_cast<engine::Sprite*>(flame.get()), static_cast<engine::Sprite*>(bolt.get()),
        static_cast<engine::Sprite*>(held.get())}) {
    EXPECT_EQ(effect->getAnchorPoint(), engine::Vec2(0.5f, 0));
    scene_->addChild(effect);
  }
  EXPECT_TRUE(
      flame->isFrameDisplayed(engine::SpriteFrameCache::instance().getSpriteFrameByName("fire_00.png")));
  EXPECT_TRUE(
      bolt->isFrameDisplayed(engine::SpriteFrameCache::instance().getSpriteFrameByName("shock_00.png")));
  flame->runFlame();
  bolt->runShock();
  held->runFlame();
  // Stopped before any frame has run, so stopping must cancel the removal at the end as well as
  // the animation.
  held->stopFlame();
  frames(2);
  EXPECT_NE(flame->getParent(), nullptr);
  seconds(0.4f);
  EXPECT_EQ(flame->getParent(), nullptr);
  EXPECT_EQ(bolt->getParent(), nullptr);
  EXPECT_NE(held->getParent(), nullptr);  // stopped, it stays where it is
}

TEST_F(WeaponSandbox, TheDroneTakesItsLanesPlaceAndOrderButNotForAnUnknownLane) {
  // The expected place is a fraction of the 768 high view, 0.19 x 768 = 145.92 for lane 0. The
  // order is 4 minus the lane, so a drone in a lower lane is drawn in front of those above.
  const struct {
    int lane;
    float y;
    int z;
  } cases[] = {{0, 0.19f * 768, 4}, {1, 0.33f * 768, 3}, {2, 0.45f * 768, 2}, {3, 0.54f * 768, 1}};
  for (const auto& c : cases) {
    Drone* drone = Drone::create(0);
    // Order 9 and position 77, 88 match no lane, so each of the values checked below must have
    // been set by setPos.
    scene_->addChild(drone, 9);
    drone->setPosition(77, 88);
    drone->setPos(c.lane);
    EXPECT_EQ(drone->getLaneDrone(), c.lane);
    EXPECT_FLOAT_EQ(drone->getPositionX(), 0);
    EXPECT_FLOAT_EQ(drone->getPositionY(), c.y);
    EXPECT_EQ(drone->getLocalZOrder(), c.z);
    drone->removeFromParent();
  }
  Drone* drone = Drone::create(0);
  scene_->addChild(drone, 9);
  drone->setPosition(77, 88);
  drone->setPos(5);
  // The unknown lane number is still recorded; only position and order are left alone.
  EXPECT_EQ(drone->getLaneDrone(), 5);
  EXPECT_EQ(drone->getPosition(), engine::Vec2(77, 88));
  EXPECT_EQ(drone->getLocalZOrder(), 9);
}

TEST_F(WeaponSandbox, TheGrenadeSpinsFromCreation) {
  Grenade* grenade = Grenade::create(2);
  ASSERT_NE(grenade, nullptr);
  scene_->addChild(grenade);
  seconds(2);
  // An action that ended within the two seconds would be gone by now, so the spin must be a
  // repeating one.
  EXPECT_EQ(grenade->getNumberOfRunningActions(), 1u);
}

}  // namespace
