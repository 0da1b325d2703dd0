#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "battle_resources_sandbox.h"
#include "engine/key_value_store.h"

namespace {

using namespace battletest;

struct KindResources {
  TypeOfMonster kind;
  const char* armature;
  std::vector<std::string> sounds;
  std::vector<std::string> sheets;
  std::vector<std::string> slots;  // animation slots its loader fills
};

const std::vector<KindResources>& kindTable() {
  static const std::vector<KindResources> table = {
      {ZOOMBIE_WORKER, "Worker.ExportJson", {}, {}, {}},
      {ZOOMBIE_SKATEBOARD, "Skating.ExportJson", {}, {}, {}},
      {ZOOMBIE_HARLEY, "Harley.ExportJson", {}, {}, {}},
      {GOBLIN, "gobin.ExportJson", {}, {}, {}},
      {ZOOMBIE_JAVELIN, "phong lao.ExportJson", {}, {}, {}},
      {ZOOMBIE_CUIRASS, "giap.ExportJson", {}, {}, {}},
      {ZOOMBIE_RAMBO_HAMMER, "rambo.ExportJson", {}, {}, {}},
      {ZOOMBIE_MARINE, "marine.ExportJson", {}, {}, {}},
      {ZOOMBIE_BUFF, "Buff Speeder.ExportJson", {}, {}, {"add_speed.plist"}},
      {ZOOMBIE_HEALER, "Healer.ExportJson", {}, {}, {"add_blood.plist"}},
      {ZOOMBIE_BOOMB, "kamikaze.ExportJson", {}, {}, {}},
      {ZOOMBIE_ZERG, "Bug.ExportJson", {}, {}, {}},
      {ZOOMBIE_SLING, "Spider .ExportJson", {}, {}, {"silk_burst.plist"}},
      {ZOOMBIE_DRACULA, "dracula.ExportJson", {}, {}, {"dracula_fire_ball.plist"}},
      {ZOOMBIE_KITE, "tau luon.ExportJson", {}, {}, {}},
      {ZOOMBIE_POLICE, "Police.ExportJson", {}, {}, {}},
      {BOSS_ORC_GAINT, "Orc3.ExportJson", {"Ogre die.wav"}, {"blood_boss_bar.plist"}, {}},
      {BOSS_BIOHAZZAS,
       "Biozara 2.ExportJson",
       {"Nemesys die.wav"},
       {"blood_boss_bar.plist"},
       {"burst_rocket.plist", "burst_bullet.plist"}},
      {BOSS_NINJA,
       "Ninja.ExportJson",
       {"Ogre die.wav"},
       {"blood_boss_bar.plist"},
       {"burst_rocket.plist", "boom_ninja.plist"}},
      {BOSS_AMORED,
       "boss tank.ExportJson",
       {"Ogre die.wav", "Shield active.wav"},
       {"boss_shield_bar.plist", "blood_boss_bar.plist"},
       {"flame_tank.plist", "shield_tank_hit.plist", "shield_boss_tank.plist", "burst_rocket_tank.plist",
        "burst_bullet.plist"}},
      {BOSS_PREDATOR,
       "Predator.ExportJson",
       {"Predator die.wav"},
       {"blood_boss_bar.plist"},
       {"laser_start.plist", "laser_body.plist", "laser_end.plist", "laser_effect.plist",
        "burst_bullet.plist"}},
      {BOSS_ULTIMATE,
       "Final boss.ExportJson",
       {"Xeno Queen die.wav", "Shield active.wav"},
       {"blood_boss_bar.plist", "boss_shield_bar.plist"},
       {"poison_ball.plist", "laser_ultimate.plist", "bubble_poison.plist", "shield_normal_ultimate.plist",
        "shield_ultimate_crack.plist", "shield_hit_ultimate.plist", "bubble_poison_crack.plist"}},
      {ZOOMBIE_LAVA_SWORM, "NewAnimation.ExportJson", {}, {}, {}},
  };
  return table;
}

const std::vector<std::string>& bossSheets() {
  static const std::vector<std::string> sheets = {"blood_boss_bar.plist", "boss_shield_bar.plist"};
  return sheets;
}

std::set<std::string> loadedArmatures() {
  std::set<std::string> loaded;
  for (const auto& row : kindTable())
    if (armatureLoaded(row.armature)) loaded.insert(row.armature);
  return loaded;
}

std::set<std::string> filledSlots() {
  std::set<std::string> filled;
  for (const auto& row : kindTable())
    for (const auto& slot : row.slots)
      if (anims().getAnimation(slot)) filled.insert(slot);
  return filled;
}

std::set<std::string> loadedBossSheets() {
  std::set<std::string> loaded;
  for (const auto& sheet : bossSheets())
    if (sheetLoaded(sheet)) loaded.insert(sheet);
  return loaded;
}

engine::RecordingAudio& rec() { return *engine::Audio::instance().recording(); }

using MonsterResources = BattleResources;

TEST_F(MonsterResources, EachKindLoadsItsArmatureSoundsSheetsAndAnimationsAndRemovesArmatureAndAnimations) {
  ASSERT_EQ(kindTable().size(), static_cast<size_t>(kMonsterCount));
  for (const auto& row : kindTable()) {
    SCOPED_TRACE(row.armature);
    EXPECT_EQ(DataResourceManager::armatureFileOf(row.kind), row.armature);
    resources().loadResourceMonster(row.kind);
    EXPECT_EQ(loadedArmatures(), std::set<std::string>{row.armature});
    EXPECT_EQ(filledSlots(), std::set<std::string>(row.slots.begin(), row.slots.end()));
    EXPECT_EQ(rec().loadedEffects(), std::set<std::string>(row.sounds.begin(), row.sounds.end()));
    EXPECT_EQ(loadedBossSheets(), std::set<std::string>(row.sheets.begin(), row.sheets.end()));

    resources().removeResourceMonster(row.kind);
    EXPECT_TRUE(loadedArmatures().empty());
    EXPECT_TRUE(filledSlots().empty());
    // Sheets and sounds go with the battle's own tear-down.
    EXPECT_EQ(rec().loadedEffects(), std::set<std::string>(row.sounds.begin(), row.sounds.end()));
    EXPECT_EQ(loadedBossSheets(), std::set<std::string>(row.sheets.begin(), row.sheets.end()));
    SoundManager::shareInstance()->unloadSoundMainGame();
    for (const auto& sheet : bossSheets())
      engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(MonsterResources, TheArmouredAndPredatorBossesShareTheBulletBurstUntilEitherLeaves) {
  resources().loadResourceMonster(BOSS_AMORED);
  resources().loadResourceMonster(BOSS_PREDATOR);
  ASSERT_NE(anims().getAnimation("burst_bullet.plist"), nullptr);
  resources().removeResourceMonster(BOSS_PREDATOR);
  EXPECT_EQ(anims().getAnimation("burst_bullet.plist"), nullptr);
  EXPECT_NE(anims().getAnimation("flame_tank.plist"), nullptr);
  EXPECT_TRUE(armatureLoaded("boss tank.ExportJson"));
}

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

const std::vector<std::string> kBattleSheets = {"items.plist",
                                                "wave_text.plist",
                                                "ui_actionphase.plist",
                                                "weapon_upgrade.plist",
                                                "collectionBatchNode_2.plist",
                                                "collectionBatchNode_4.plist",
                                                "newZoombieBatchnode.plist"};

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
  EXPECT_FALSE(sheetLoaded("HYDROBOMB_INGAME0_PLIST.plist"));
  EXPECT_FALSE(sheetLoaded("HANDGUN_INGAME0_PLIST.plist"));
  EXPECT_FALSE(sheetLoaded("CHAINSAW_INGAME0_PLIST.plist"));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(ActionPhaseResources, ABattleLoadsItsSheetsAndTearDownRemovesTheThreeInterfaceSheetsAndTheGate) {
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

TEST_F(ActionPhaseResources, EveryKindOfEveryLevelLoadsWithNothingMissing) {
  for (int w = 0; w < kWeaponCount; ++w) user().setWeaponUnlocked(w, true);
  resources().loadResourceActionPhase();
  for (int kind = 0; kind < kMonsterCount; ++kind)
    resources().loadResourceMonster(static_cast<TypeOfMonster>(kind));
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

}  // namespace
