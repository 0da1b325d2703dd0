/*
 * Creates tray buttons and checks what they show for the player's level, the unlock flag and the
 * ammunition. All three live in the shared user data, so each test sets what it depends on before
 * it creates the button, and follows later changes with updateUnlock, updateAmmo or runEffect.
 * Tests that watch an animation add the button to scene_ and step the time with seconds().
 */
#include <gtest/gtest.h>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/ref_ptr.h"
#include "game/weapon_sandbox.h"
#include "weapons/WeaponItemAP.h"

namespace {

using weapontest::WeaponSandbox;

int unlockLevel(TypeOfWeapons type) { return DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(type); }

WeaponItemAP* button(TypeOfWeapons type) { return WeaponItemAP::create(type, 0, {}); }

TEST_F(WeaponSandbox, ATrayButtonShowsItsLocksByTheUsersLevelAndTheStore) {
  // The player's level counts from 0; the unlock table counts from 1.
  const struct {
    TypeOfWeapons type;
    bool unlocked;
    int levelAboveUnlock;  // user level + 1 - unlock level
    bool enabled, lockPicture, ammoShown;
  } cases[] = {
      {SHOTGUN, true, 0, true, false, true},     // just reached
      {SHOTGUN, true, -1, false, false, false},  // unlocked earlier but above the level: padlock only
      {SHOTGUN, false, -1, false, true, false},  // locked and out of reach
      {SHOTGUN, false, 3, true, true, true},     // in reach, not yet unlocked at the board
      {CHAINSAW, true, 2, true, false, false},   // blades carry no ammunition
      {KNIFE, true, 0, true, false, false},     {HYDROBOMB, false, -2, false, true, false},
  };
  for (const auto& c : cases) {
    battletest::user().setWeaponUnlocked(c.type, c.unlocked);
    // With an unlock level of 6 and levelAboveUnlock -1, the stored level is 6 - 1 - 1 = 4, which
    // is player level 5, one short.
    battletest::user().setCurUserLevel(unlockLevel(c.type) - 1 + c.levelAboveUnlock);
    WeaponItemAP* item = button(c.type);
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(testing::Message() << "kind " << c.type << " unlocked " << c.unlocked << " level+"
                                    << c.levelAboveUnlock);
    EXPECT_EQ(item->getType(), c.type);
    EXPECT_EQ(item->isEnabled(), c.enabled);
    ASSERT_NE(item->getLockIcon(), nullptr);
    // The padlock exists on every button and is merely hidden, whereas the locked picture and its
    // circle are null on an unlocked one.
    EXPECT_EQ(item->getLockIcon()->isVisible(), !c.enabled);
    EXPECT_EQ(item->getLockPicture() != nullptr, c.lockPicture);
    EXPECT_EQ(item->getLockCircle() != nullptr, c.lockPicture);
    ASSERT_NE(item->getAmmoLabel(), nullptr);
    EXPECT_EQ(item->getAmmoLabel()->isVisible(), c.ammoShown);
    if (c.lockPicture) {
      // The circle carries the weapon's number as its tag, so it can be looked up among the
      // children by kind.
      EXPECT_EQ(item->getChildByTag(c.type), item->getLockCircle());
    }
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(WeaponSandbox, EnablingAButtonLaterSwapsPadlockAndAmmunition) {
  battletest::user().setWeaponUnlocked(MACHINEGUN, true);
  battletest::user().setCurUserLevel(0);
  WeaponItemAP* item = button(MACHINEGUN);
  // Guards the premise: if the unlock table let level 0 use this weapon, the later change would
  // prove nothing.
  ASSERT_FALSE(item->isEnabled());
  battletest::user().setCurUserLevel(unlockLevel(MACHINEGUN) - 1);
  item->updateUnlock();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_FALSE(item->getLockIcon()->isVisible());
  EXPECT_TRUE(item->getAmmoLabel()->isVisible());
  // Disabling directly swaps both back, though the user data still permits the weapon.
  item->setEnabled(false);
  EXPECT_TRUE(item->getLockIcon()->isVisible());
  EXPECT_FALSE(item->getAmmoLabel()->isVisible());
}

TEST_F(WeaponSandbox, ButtonsAreScaledAndPlacedOnTheirCircleByKind) {
  const struct {
    TypeOfWeapons type;
    float scale;
    float fx, fy;
  } cases[] = {{DRONE, 0.73f, 0.050113f, 0.03f},
               {HYDROBOMB, 0.66f, 0.037585f, 0.042549f},
               {FIREGUN, 0.66f, 0.062642f, 0.056727f}};
  for (const auto& c : cases) {
    // Only a locked weapon has the circle measured here.
    battletest::user().setWeaponUnlocked(c.type, false);
    WeaponItemAP* item = button(c.type);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->getScale(), c.scale);
    engine::Sprite* circle = item->getLockCircle();
    ASSERT_NE(circle, nullptr);
    // The circle is a child, so the button's scale applies to it as well: for 0.73 it gets 1.27,
    // which shows as about 0.93.
    EXPECT_FLOAT_EQ(circle->getScale(), 2 - c.scale);
    const engine::Size size = item->getContentSize();
    // The bounding box includes the circle's own scale, while the button's content size is
    // unscaled, because children are placed in the button's own coordinates.
    const engine::Size cs = circle->getBoundingBox().size;
    EXPECT_NEAR(circle->getPositionX(), size.width / 2 - c.fx * cs.width, 1e-3);
    EXPECT_NEAR(circle->getPositionY(), size.height / 2 - c.fy * cs.height, 1e-3);
    // Width and height differ so that swapped axes would show: for the drone, 0.050113 x 100 =
    // 5.0113 and 0.03 x 200 = 6.
    const engine::Vec2 offset = WeaponItemAP::circleOffset(c.type, {100, 200});
    EXPECT_NEAR(offset.x, c.fx * 100, 1e-4);
    EXPECT_NEAR(offset.y, c.fy * 200, 1e-4);
    engine::Sprite* lock = item->getLockIcon();
    // The padlock's place is the same for every kind: about 0.16 of the width and 0.13 of the
    // height from the lower left corner.
    EXPECT_NEAR(lock->getPositionX(), size.width / 2 - 0.338268f * size.width, 1e-3);
    EXPECT_NEAR(lock->getPositionY(), size.height / 2 - 0.368611f * size.height, 1e-3);
  }
}

TEST_F(WeaponSandbox, TheAmmunitionLabelCountsAndPulsesBackToItsSize) {
  battletest::user().setWeaponUnlocked(HANDGUN, true);
  battletest::user().setCurrentWeaponAmmo(HANDGUN, 12);
  WeaponItemAP* item = button(HANDGUN);
  scene_->addChild(item);
  EXPECT_EQ(item->getAmmoLabel()->getString(), "12");
  battletest::user().decreaseCurrentWeaponAmmo(HANDGUN, 1);
  item->updateAmmo();
  EXPECT_EQ(item->getAmmoLabel()->getString(), "11");
  battletest::user().increaseCurrentWeaponAmmo(HANDGUN, 30);
  item->runEffect();
  // Compared with the stored count instead of 11 + 30, so the check holds even if the increase is
  // capped.
  EXPECT_EQ(item->getAmmoLabel()->getString(),
            std::to_string(battletest::user().getCurrentWeaponAmmo(HANDGUN)));
  seconds(0.15f);
  EXPECT_NE(item->getAmmoLabel()->getScale(), 1.0f);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(item->getAmmoLabel()->getScale(), 1.0f);
}

TEST_F(WeaponSandbox, TheUnlockEffectDropsThePadlockAndFadesTheLockedLook) {
  battletest::user().setWeaponUnlocked(SHOTGUN, false);
  battletest::user().setCurUserLevel(unlockLevel(SHOTGUN) - 1);
  WeaponItemAP* item = button(SHOTGUN);
  scene_->addChild(item);
  // Taken before the effect starts, since the effect moves the padlock. The weapon is in reach but
  // locked, so the padlock is hidden at first and the effect has to show it before dropping it.
  const float y = item->getLockIcon()->getPositionY();
  EXPECT_FALSE(item->getLockIcon()->isVisible());
  item->updateEnffectUnlock();
  EXPECT_TRUE(item->getLockIcon()->isVisible());
  seconds(0.55f);
  EXPECT_EQ(item->getLockPicture()->getOpacity(), 0);
  EXPECT_EQ(item->getLockCircle()->getOpacity(), 0);
  // Long enough for the whole fall of 1000 units to finish; the fades were already over after 0.55
  // seconds.
  seconds(10);
  EXPECT_NEAR(item->getLockIcon()->getPositionY(), y - 1000, 1e-2);
}

}  // namespace
