/*
 * Puts a battle's files into the engine's shared caches and takes part of them out again.
 * loadResourceActionPhase covers the battle itself, loadResourceMonster adds one monster kind, and
 * each has a counterpart for the tear-down. The state lives in those caches, in AnimationManager
 * and in the player's data, so a removal must name the same file as the load did.
 */
#include "battle/DataResourceManager.h"

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "data/DataUser.h"
#include "data/GlobalObject.h"
#include "data/MonsterKinds.h"
#include "data/TableRecords.h"
#include "engine/armature_data_manager.h"
#include "engine/bitmap_font.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace {

constexpr const char* kGateArmature = "gate_destroy.ExportJson";

// The sheets dropped by name at tear-down, a subset of kBattleSheets; removeResourceActionPhase
// leaves the other four in the frame cache.
constexpr const char* kRemovedAtTearDown[] = {"items.plist", "wave_text.plist", "ui_actionphase.plist"};
constexpr const char* kBattleSheets[] = {
    "items.plist",
    "wave_text.plist",
    "ui_actionphase.plist",
    "weapon_upgrade.plist",
    "collectionBatchNode_2.plist",
    "collectionBatchNode_4.plist",
    "newZoombieBatchnode.plist",
};
// Read at the build, so no frame of the battle reads their files.
constexpr const char* kBattleFonts[] = {"fontStroke_44.fnt",  "fontStroke_50.fnt", "fontStroke_60.fnt",
                                        "fontStroke_70.fnt",  "fontOrange_70.fnt", "fontOrange_75.fnt",
                                        "fontOrange_130.fnt", "fontKomica_55.fnt"};
constexpr const char* kBattleBursts[] = {"particle_collect_coin.plist", "symbol_dollar.plist",
                                         "starExplosion.plist"};
constexpr const char* kPredatorTextures[] = {"Predator0.png",  "Predator1.png", "laser_start.png",
                                             "laser_body.png", "laser_end.png", "laser_effect.png"};

void addSheet(const std::string& sheet) {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

// A stored index outside its range would name sheets that do not exist.
int heldInRange(int value, int count, const char* what) {
  // The upper bound is exclusive: with a count of 5, 4 passes and 5 becomes 0. The log key
  // contains `what`, so a bad world and a bad gate level are reported separately.
  if (value >= 0 && value < count) return value;
  engine::logOnce(std::string("DataResourceManager:range:") + what, engine::LogLevel::Warning,
                  "DataResourceManager",
                  std::string(what) + " " + std::to_string(value) + " is out of range; using 0");
  return 0;
}

}  // namespace

DataResourceManager* DataResourceManager::shareInstance() {
  static DataResourceManager* instance = new DataResourceManager();
  return instance;
}

std::string DataResourceManager::armatureFileOf(TypeOfMonster kind) {
  // The leading :: selects the free function; without it the lookup stops at this member, which
  // takes a kind and not a record.
  return ::armatureFileOf(monsterKindInfo(kind));
}

void DataResourceManager::loadResourceActionPhase() {
  loadBackground();
  loadDataWeaponInUse();
  AnimationManager::sharedInstance()->loadAnimationActionPhase();
  AnimationManager::sharedInstance()->loadAnimationUnknow();
  for (const char* sheet : kBattleSheets) addSheet(sheet);
  engine::ArmatureDataManager::instance().addArmatureFileInfo(kGateArmature);
  for (const char* font : kBattleFonts) engine::BitmapFont::load(font);
  for (const char* burst : kBattleBursts) engine::ParticleSystem::preload(burst);
}

// Undoes three sheets and the gate armature; fonts, bursts, background and weapon sheets are left
// loaded, and the battle drops its frame animations itself through AnimationManager.
void DataResourceManager::removeResourceActionPhase() {
  for (const char* sheet : kRemovedAtTearDown)
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(kGateArmature);
}

void DataResourceManager::loadBackground() {
  // Stored indices count from 0 and these sheet names from 1: world 0 at gate level 0 loads
  // mapBatchNode_1.plist, columnBatchNode_1.plist and gateWorld1Lv1BatchNode.plist.
  const int world = heldInRange(engine::KeyValueStore::instance().getInteger("CurrentWorld", 0), kWorldCount,
                                "CurrentWorld") +
                    1;
  const int gate =
      heldInRange(DataUser::shareInstance()->getCurGateBoodLevel(), kGateLevels, "gate level") + 1;
  addSheet("mapBatchNode_" + std::to_string(world) + ".plist");
  addSheet("columnBatchNode_" + std::to_string(world) + ".plist");
  addSheet("gateWorld" + std::to_string(world) + "Lv" + std::to_string(gate) + "BatchNode.plist");
}

void DataResourceManager::loadDataWeaponInUse() {
  DataUser* user = DataUser::shareInstance();
  for (TypeOfWeapons weapon : user->getListWeaponUnlocked()) {
    // Its sheet is added by the battle in createAtomicMarkers, when the bomb is unlocked.
    if (weapon == HYDROBOMB) continue;
    const std::string sheet =
        GlobalObject::shareInstance()->getPlistWeaponImageInGame(weapon, user->getCurrentWeaponLevel(weapon));
    addSheet(sheet + ".plist");
  }
}

void DataResourceManager::loadResourceMonster(TypeOfMonster kind) {
  const MonsterKindInfo& info = monsterKindInfo(kind);
  // The name comes from the same record lookup that removeResourceMonster uses, so the removal
  // finds what was added here.
  engine::ArmatureDataManager::instance().addArmatureFileInfo(::armatureFileOf(info));
  for (const char* sound : info.sounds) SoundManager::shareInstance()->loadSoundEffect(sound);
  for (const char* sheet : info.sheets) addSheet(sheet);
  AnimationManager::sharedInstance()->loadAnimationsOf(kind);
}

void DataResourceManager::removeResourceMonster(TypeOfMonster kind) {
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(armatureFileOf(kind));
  AnimationManager::sharedInstance()->removeAnimationsOf(kind);
}

void DataResourceManager::removeDataBossPredator() {
  for (const char* texture : kPredatorTextures) engine::TextureCache::instance().removeTextureForKey(texture);
}
