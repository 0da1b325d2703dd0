/*
 * Checks what DataResourceManager puts into the engine's shared caches and what it takes out
 * again, for one monster kind, a background, the weapons in use or a whole battle. For the kinds,
 * the expected armatures, animation slots, sheets and sounds come from kMonsterKinds; other tests
 * name the files themselves. The helpers search the caches for what every kind may own, so an
 * extra load shows up as a difference between two sets. Because the caches are shared, loops over
 * kinds or worlds have to clear them between passes, or leftovers would hide a failed load.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "battle_resources_sandbox.h"
#include "data/MonsterKinds.h"
#include "engine/animation.h"
#include "engine/key_value_store.h"

namespace {

using namespace battletest;

std::vector<std::string> names(std::span<const char* const> list) { return {list.begin(), list.end()}; }

// A slot's sheet name is also its key in the animation cache, so these names can be passed
// straight to getAnimation. The set folds repeated names into one.
std::set<std::string> slotsOf(const MonsterKindInfo& info) {
  std::set<std::string> slots;
  for (const AnimationSlot& slot : info.animations) slots.insert(slot.sheet);
  return slots;
}

// What any kind may load, so that a kind loading another's shows up.
std::set<std::string> loadedArmatures() {
  std::set<std::string> loaded;
  for (const MonsterKindInfo& info : kMonsterKinds)
    if (armatureLoaded(armatureFileOf(info))) loaded.insert(armatureFileOf(info));
  return loaded;
}

// Looks through the slots of all kinds, not just the one loaded last. A slot shared by two kinds
// counts once, whichever of them filled it.
std::set<std::string> filledResourceSlots() {
  std::set<std::string> filled;
  for (const MonsterKindInfo& info : kMonsterKinds)
    for (const std::string& slot : slotsOf(info))
      if (anims().getAnimation(slot)) filled.insert(slot);
  return filled;
}

// Sees only sheets listed in kMonsterKinds; weapon, map or interface sheets outside that table go
// unnoticed here.
std::set<std::string> loadedKindSheets() {
  std::set<std::string> loaded;
  for (const MonsterKindInfo& info : kMonsterKinds)
    for (const char* sheet : info.sheets)
      if (sheetLoaded(sheet)) loaded.insert(sheet);
  return loaded;
}

// Needs an audio engine that is recording, since the pointer is dereferenced without a check.
engine::RecordingAudio& rec() { return *engine::Audio::instance().recording(); }

using MonsterResources = BattleResources;

// Each pass loads one kind, compares the caches exactly, removes the kind and compares again.
// Removal takes the armature and animations but leaves sheets and sounds, so the end of the pass
// clears those two separately. Without that, the next kind's exact comparisons would also find
// this kind's files.
TEST_F(MonsterResources, EachKindLoadsWhatItsRecordListsAndTheBattlesTearDownLeavesNothing) {
  for (const MonsterKindInfo& info : kMonsterKinds) {
    SCOPED_TRACE(info.armatureName);
    const std::string file = armatureFileOf(info);
    const std::vector<std::string> sounds = names(info.sounds), sheets = names(info.sheets);
    EXPECT_EQ(DataResourceManager::armatureFileOf(info.kind), file);
    resources().loadResourceMonster(info.kind);
    EXPECT_EQ(loadedArmatures(), std::set<std::string>{file});
    EXPECT_EQ(filledResourceSlots(), slotsOf(info));
    for (const AnimationSlot& slot : info.animations) {
      engine::Animation* animation = anims().getAnimation(slot.sheet);
      // Must be an ASSERT because the next lines dereference the pointer. A failure ends the whole
      // test, not just this kind's pass.
      ASSERT_NE(animation, nullptr) << slot.sheet;
      EXPECT_FALSE(animation->getFrames().empty()) << slot.sheet;
      EXPECT_NEAR(animation->getDuration(), slot.duration, 1e-5f) << slot.sheet;
    }
    EXPECT_EQ(rec().loadedEffects(), std::set<std::string>(sounds.begin(), sounds.end()));
    EXPECT_EQ(loadedKindSheets(), std::set<std::string>(sheets.begin(), sheets.end()));

    resources().removeResourceMonster(info.kind);
    EXPECT_TRUE(loadedArmatures().empty());
    EXPECT_TRUE(filledResourceSlots().empty());
    // Sheets and sounds go with the battle's own tear-down.
    EXPECT_EQ(rec().loadedEffects(), std::set<std::string>(sounds.begin(), sounds.end()));
    EXPECT_EQ(loadedKindSheets(), std::set<std::string>(sheets.begin(), sheets.end()));
    // Also drops the effects that loadResourceMonster brought in, although loadSoundMainGame was
    // not called in this test.
    SoundManager::shareInstance()->unloadSoundMainGame();
    EXPECT_TRUE(rec().loadedEffects().empty());
    for (const char* sheet : info.sheets)
      engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
  }
  // The count covers the whole loop, so one check after the last kind is enough.
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

// A death sound may come from the main game's sounds or from the kind's own, so both are loaded
// first and only presence is checked, not an exact set.
TEST_F(MonsterResources, EveryKindsDeathSoundIsLoadedForTheBattle) {
  for (const MonsterKindInfo& info : kMonsterKinds) {
    SCOPED_TRACE(info.armatureName);
    SoundManager::shareInstance()->loadSoundMainGame();
    resources().loadResourceMonster(info.kind);
    for (const char* sound : info.deathSounds) EXPECT_TRUE(rec().loadedEffects().count(sound)) << sound;
    resources().removeResourceMonster(info.kind);
    // Empties the effects again, so that a sound left by one kind cannot satisfy the check for the
    // next.
    SoundManager::shareInstance()->unloadSoundMainGame();
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

// Animation slots are not counted per user: removing the predator empties the shared burst slot
// even though the armoured boss is still loaded. That boss keeps its own flame animation and its
// armature.
TEST_F(MonsterResources, TheArmouredAndPredatorBossesShareTheBulletBurstUntilEitherLeaves) {
  resources().loadResourceMonster(BOSS_AMORED);
  resources().loadResourceMonster(BOSS_PREDATOR);
  ASSERT_NE(anims().getAnimation("burst_bullet.plist"), nullptr);
  resources().removeResourceMonster(BOSS_PREDATOR);
  EXPECT_EQ(anims().getAnimation("burst_bullet.plist"), nullptr);
  EXPECT_NE(anims().getAnimation("flame_tank.plist"), nullptr);
  EXPECT_TRUE(armatureLoaded("boss tank.ExportJson"));
}

// The textures are first shown to be cached, so that finding none afterwards proves the removal.
// The boss bar's picture must survive, which shows that the call drops chosen textures and not the
// whole cache.
TEST_F(MonsterResources, ThePredatorsTexturesAreDroppedAfterItsDeath) {
  resources().loadResourceMonster(BOSS_PREDATOR);
  const char* textures[] = {"Predator0.png",  "Predator1.png", "laser_start.png",
                            "laser_body.png", "laser_end.png", "laser_effect.png"};
  auto& cache = engine::TextureCache::instance();
  for (const char* texture : textures) EXPECT_NE(cache.getTextureForKey(texture), nullptr) << texture;
  resources().removeDataBossPredator();
  for (const char* texture : textures) EXPECT_EQ(cache.getTextureForKey(texture), nullptr) << texture;
  EXPECT_NE(cache.getTextureForKey("blood_boss_bar.png"), nullptr);
}

using ActionPhaseResources = BattleResources;

// Expected after loadResourceActionPhase. The first three are the interface sheets that tear-down
// removes; weapon_upgrade.plist is checked to stay.
const std::vector<std::string> kBattleSheets = {"items.plist",
                                                "wave_text.plist",
                                                "ui_actionphase.plist",
                                                "weapon_upgrade.plist",
                                                "collectionBatchNode_2.plist",
                                                "collectionBatchNode_4.plist",
                                                "newZoombieBatchnode.plist"};

// Stored worlds and gate levels count from 0 while file names count from 1: world 2 with gate
// level 1 gives mapBatchNode_3 and gateWorld3Lv2. The out-of-range world 9 falls back to the files
// of world 0.
TEST_F(ActionPhaseResources, BackgroundFollowsTheWorldAndTheGateLevel) {
  const struct {
    int world, gateLevel;
    const char* map;
    const char* column;
    const char* gate;
  } cases[] = {
      {0, 0, "mapBatchNode_1.plist", "columnBatchNode_1.plist", "gateWorld1Lv1BatchNode.plist"},
      {2, 1, "mapBatchNode_3.plist", "columnBatchNode_3.plist", "gateWorld3Lv2BatchNode.plist"},
      {4, 3, "mapBatchNode_5.plist", "columnBatchNode_5.plist", "gateWorld5Lv4BatchNode.plist"},
      {9, 0, "mapBatchNode_1.plist", "columnBatchNode_1.plist", "gateWorld1Lv1BatchNode.plist"},  // bad store
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gate);
    // The last case expects the same files as the first, so sheets from earlier passes must be
    // gone before each load.
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::KeyValueStore::instance().setInteger("CurrentWorld", c.world);
    user().setCurGateBoodLevel(c.gateLevel);
    resources().loadBackground();
    EXPECT_TRUE(sheetLoaded(c.map));
    EXPECT_TRUE(sheetLoaded(c.column));
    EXPECT_TRUE(sheetLoaded(c.gate));
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

// Weapon sheets carry the stored level unchanged, without adding one: the shotgun at level 3 needs
// SHOTGUN_INGAME3_PLIST.plist.
TEST_F(ActionPhaseResources, WeaponsInUseAreTheUnlockedOnesButTheAtomicBombAtTheirLevels) {
  const std::pair<TypeOfWeapons, int> unlocked[] = {{KNIFE, 0}, {HANDGUN, 1}, {SHOTGUN, 3}, {HYDROBOMB, 0}};
  for (auto [weapon, level] : unlocked) {
    user().setWeaponUnlocked(weapon, true);
    user().setCurrentWeaponLevel(weapon, level);
  }
  resources().loadDataWeaponInUse();
  EXPECT_TRUE(sheetLoaded("KNIFE_INGAME0_PLIST.plist"));
  EXPECT_TRUE(sheetLoaded("HANDGUN_INGAME1_PLIST.plist"));
  EXPECT_TRUE(sheetLoaded("SHOTGUN_INGAME3_PLIST.plist"));
  // Unlocked above, yet it must bring no in-game sheet.
  EXPECT_FALSE(sheetLoaded("HYDROBOMB_INGAME0_PLIST.plist"));
  // Only the sheet of the current level is loaded, not those of the levels below it.
  EXPECT_FALSE(sheetLoaded("HANDGUN_INGAME0_PLIST.plist"));
  EXPECT_FALSE(sheetLoaded("CHAINSAW_INGAME0_PLIST.plist"));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

// Tear-down is partial by design of this check: the three interface sheets and the gate's armature
// go, while the weapon upgrade sheet remains loaded.
TEST_F(ActionPhaseResources, ABattleLoadsItsSheetsAndTearDownRemovesTheThreeInterfaceSheetsAndTheGate) {
  // No weapon level is set in this test, so the handgun's sheet is expected at level 0.
  user().setWeaponUnlocked(KNIFE, true);
  user().setWeaponUnlocked(HANDGUN, true);
  resources().loadResourceActionPhase();
  for (const auto& sheet : kBattleSheets) EXPECT_TRUE(sheetLoaded(sheet)) << sheet;
  EXPECT_TRUE(sheetLoaded("mapBatchNode_1.plist"));
  EXPECT_TRUE(sheetLoaded("HANDGUN_INGAME0_PLIST.plist"));
  EXPECT_TRUE(armatureLoaded("gate_destroy.ExportJson"));
  EXPECT_NE(anims().getAnimation("case_machine.plist"), nullptr);
  EXPECT_NE(anims().getAnimation("blood_spray.plist"), nullptr);

  resources().removeResourceActionPhase();
  for (const char* sheet : {"items.plist", "wave_text.plist", "ui_actionphase.plist"})
    EXPECT_FALSE(sheetLoaded(sheet)) << sheet;
  EXPECT_TRUE(sheetLoaded("weapon_upgrade.plist"));
  EXPECT_FALSE(armatureLoaded("gate_destroy.ExportJson"));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

// Loads everything side by side, with no removal between kinds, to find any file name that does
// not resolve.
TEST_F(ActionPhaseResources, EveryKindOfEveryLevelLoadsWithNothingMissing) {
  for (int w = 0; w < kWeaponCount; ++w) user().setWeaponUnlocked(w, true);
  resources().loadResourceActionPhase();
  // The cast relies on the kinds being numbered from 0 to kMonsterCount - 1 without gaps.
  for (int kind = 0; kind < kMonsterCount; ++kind)
    resources().loadResourceMonster(static_cast<TypeOfMonster>(kind));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

}  // namespace
