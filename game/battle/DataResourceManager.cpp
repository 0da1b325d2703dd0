#include "battle/DataResourceManager.h"

#include <algorithm>

#include "app/SoundManager.h"
#include "battle/AnimationManager.h"
#include "data/DataUser.h"
#include "data/GlobalObject.h"
#include "data/TableRecords.h"
#include "engine/armature_data_manager.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace {

constexpr const char* kGateArmature = "gate_destroy.ExportJson";
constexpr const char* kBossBloodBar = "blood_boss_bar.plist";
constexpr const char* kBossShieldBar = "boss_shield_bar.plist";

// Skeletal files in TypeOfMonster order.
constexpr const char* kArmatureFiles[kMonsterCount] = {
    "Worker.ExportJson",       "Skating.ExportJson",    "Harley.ExportJson",       "gobin.ExportJson",
    "phong lao.ExportJson",    "giap.ExportJson",       "rambo.ExportJson",        "marine.ExportJson",
    "Buff Speeder.ExportJson", "Healer.ExportJson",     "kamikaze.ExportJson",     "Bug.ExportJson",
    "Spider .ExportJson",      "dracula.ExportJson",    "tau luon.ExportJson",     "Police.ExportJson",
    "Orc3.ExportJson",         "Biozara 2.ExportJson",  "Ninja.ExportJson",        "boss tank.ExportJson",
    "Predator.ExportJson",     "Final boss.ExportJson", "NewAnimation.ExportJson",
};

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
constexpr const char* kPredatorTextures[] = {"Predator0.png",  "Predator1.png", "laser_start.png",
                                             "laser_body.png", "laser_end.png", "laser_effect.png"};

void addSheet(const std::string& sheet) {
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

// A stored index outside its range would name sheets that do not exist.
int heldInRange(int value, int count, const char* what) {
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
  return kArmatureFiles[heldInRange(kind, kMonsterCount, "monster kind")];
}

void DataResourceManager::loadResourceActionPhase() {
  loadBackground();
  loadDataWeaponInUse();
  AnimationManager::sharedInstance()->loadAnimationActionPhase();
  AnimationManager::sharedInstance()->loadAnimationUnknow();
  for (const char* sheet : kBattleSheets) addSheet(sheet);
  engine::ArmatureDataManager::instance().addArmatureFileInfo(kGateArmature);
}

void DataResourceManager::removeResourceActionPhase() {
  for (const char* sheet : kRemovedAtTearDown)
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(kGateArmature);
}

void DataResourceManager::loadBackground() {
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
    if (weapon == HYDROBOMB) continue;
    const std::string sheet =
        GlobalObject::shareInstance()->getPlistWeaponImageInGame(weapon, user->getCurrentWeaponLevel(weapon));
    addSheet(sheet + ".plist");
  }
}

void DataResourceManager::loadResourceMonster(TypeOfMonster kind) {
  engine::ArmatureDataManager::instance().addArmatureFileInfo(armatureFileOf(kind));
  AnimationManager* animations = AnimationManager::sharedInstance();
  SoundManager* sounds = SoundManager::shareInstance();
  switch (kind) {
    case ZOOMBIE_BUFF:
      animations->loadAminationBuffSpeed();
      break;
    case ZOOMBIE_HEALER:
      animations->loadAminationBuffBlood();
      break;
    case ZOOMBIE_SLING:
      animations->loadAnimationSpider();
      break;
    case ZOOMBIE_DRACULA:
      animations->loadAminationDracula();
      break;
    case BOSS_ORC_GAINT:
      sounds->loadSoundEffect("Ogre die.wav");
      addSheet(kBossBloodBar);
      break;
    case BOSS_BIOHAZZAS:
      sounds->loadSoundEffect("Nemesys die.wav");
      animations->loadAnimBossBiohaza();
      addSheet(kBossBloodBar);
      break;
    case BOSS_NINJA:
      sounds->loadSoundEffect("Ogre die.wav");
      addSheet(kBossBloodBar);
      animations->loadAnimBossNinja();
      break;
    case BOSS_AMORED:
      sounds->loadSoundEffect("Ogre die.wav");
      sounds->loadSoundEffect("Shield active.wav");
      addSheet(kBossShieldBar);
      addSheet(kBossBloodBar);
      animations->loadAnimBossTank();
      break;
    case BOSS_PREDATOR:
      sounds->loadSoundEffect("Predator die.wav");
      addSheet(kBossBloodBar);
      animations->loadAnimBossPredator();
      break;
    case BOSS_ULTIMATE:
      sounds->loadSoundEffect("Xeno Queen die.wav");
      sounds->loadSoundEffect("Shield active.wav");
      addSheet(kBossBloodBar);
      animations->loadAnimBossUltimate();
      addSheet(kBossShieldBar);
      break;
    default:
      break;
  }
}

void DataResourceManager::removeResourceMonster(TypeOfMonster kind) {
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(armatureFileOf(kind));
  AnimationManager* animations = AnimationManager::sharedInstance();
  switch (kind) {
    case ZOOMBIE_BUFF:
      animations->removeAminationBuffSpeed();
      break;
    case ZOOMBIE_HEALER:
      animations->removeAminationBuffBlood();
      break;
    case ZOOMBIE_SLING:
      animations->removeAminationSpider();
      break;
    case ZOOMBIE_DRACULA:
      animations->removeAminationDracula();
      break;
    case BOSS_BIOHAZZAS:
      animations->removeAnimBossBiohaza();
      break;
    case BOSS_NINJA:
      animations->removeAnimBossNinja();
      break;
    case BOSS_AMORED:
      animations->removeAnimBossTank();
      break;
    case BOSS_PREDATOR:
      animations->removeAnimBossPredator();
      break;
    case BOSS_ULTIMATE:
      animations->removeAnimBossUltimate();
      break;
    default:
      break;
  }
}

void DataResourceManager::removeDataBossPredator() {
  for (const char* texture : kPredatorTextures) engine::TextureCache::instance().removeTextureForKey(texture);
}
