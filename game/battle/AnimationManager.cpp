/*
 * Builds frame animations from sprite sheets and holds them by sheet name in two maps: slots_ for
 * weapon, blood and monster animations, effects_ for named effects. Weapon and monster loaders go
 * through loadSlot, effects through loadAnimEffect, and both build with createAnimation. Loading a
 * slot again replaces what it held and getAnimation hands out the held object itself, while an
 * effect keeps its first load and is handed out as clones. The action-phase pair walks the
 * unlocked weapons, so a weapon's remover has to cover the sheets its loader named.
 */
#include "battle/AnimationManager.h"

#include <algorithm>

#include "data/Catalogue.h"
#include "data/DataUser.h"
#include "data/MonsterKinds.h"
#include "engine/armature_data_manager.h"
#include "engine/plist.h"
#include "engine/sprite_frame_cache.h"

namespace {

// Upgrade levels 0 to 3 have sheets of their own, numbered lv1 to lv4 in the file names.
constexpr int kAnimatedWeaponLevels = 4;
constexpr const char* kDroneArmature = "Drone Effect 01.ExportJson";
constexpr const char* kHydroArmature = "atomic bomb 01.ExportJson";

// Level 5 becomes 3 and level -1 becomes 0, so a sheet name built from the result stays within lv1
// to lv4.
int heldLevel(int level) { return std::clamp(level, 0, kAnimatedWeaponLevels - 1); }

}  // namespace

AnimationManager* AnimationManager::sharedInstance() {
  // Allocated once and not deleted, so the held references are not released by static destruction
  // at process exit.
  static AnimationManager* instance = new AnimationManager();
  return instance;
}

engine::Animation* AnimationManager::createAnimation(const std::string& sheet, const std::string& prefix,
                                                     float duration, bool restoreOriginal) {
  auto* animation = engine::Animation::create();
  animation->setRestoreOriginalFrame(restoreOriginal);
  const engine::Value plist = engine::loadPlist(sheet);  // reports a missing sheet
  // The count comes from the sheet, so adding frames to a sheet makes the motion finer without
  // making it longer.
  const size_t count = plist["frames"].asMap().size();
  // Leaves before the division by count below; the caller still gets a non-null animation to
  // store.
  if (count == 0) return animation;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
  // The sheet has to be in the cache before the loop looks its frames up by name.
  frames.addSpriteFramesWithFile(sheet);
  // The index is not padded: the prefix "fire_0" gives fire_00.png to fire_09.png, then
  // fire_010.png for index 10.
  for (size_t i = 0; i < count; ++i) animation->addSpriteFrameWithName(prefix + std::to_string(i) + ".png");
  // A duration of 0.3 s over 6 frames gives 0.05 s for each frame.
  animation->setDelayPerUnit(duration / static_cast<float>(count));
  animation->setLoops(1);
  return animation;
}

std::string AnimationManager::chainSawSheet(int level) {
  return "chainsaw_lv" + std::to_string(heldLevel(level) + 1) + ".plist";
}

std::string AnimationManager::grenadeSheet(int level) {
  // The file name starts with "granade" but the frames inside start with "grenade", so the frame
  // prefix cannot be derived from this name.
  return "granade_lv" + std::to_string(heldLevel(level) + 1) + ".plist";
}

engine::Animation* AnimationManager::getAnimation(std::string_view sheet) const {
  // The map compares with std::less<>, so a string_view is looked up without building a string.
  auto it = slots_.find(sheet);
  return it == slots_.end() ? nullptr : it->second.get();
}

void AnimationManager::loadSlot(const std::string& sheet, const std::string& prefix, float duration) {
  // A slot shared by two loaders keeps the later animation.
  slots_.insert_or_assign(sheet, createAnimation(sheet, prefix, duration, false));
}

void AnimationManager::removeSlot(std::string_view sheet) {
  // An empty slot is simply skipped, so removers may run for sheets that were not loaded.
  if (auto it = slots_.find(sheet); it != slots_.end()) slots_.erase(it);
}

void AnimationManager::loadAnimationActionPhase() {
  DataUser* user = DataUser::shareInstance();
  for (TypeOfWeapons weapon : user->getListWeaponUnlocked()) {
    switch (weapon) {
      case KNIFE:
        loadAnimationKnife();
        break;
      case CHAINSAW:
        loadAnimationChainSaw(user->getCurrentWeaponLevel(weapon));
        break;
      case HANDGUN:
        loadAnimationHandgun();
        break;
      case SHOTGUN:
        loadAnimationShotgun();
        break;
      case MACHINEGUN:
        loadAnimationMachinegun();
        break;
      case FIREGUN:
        loadAnimationFiregun();
        break;
      case SHOCKGUN:
        loadAnimationShockgun();
        break;
      case GRENADE:
        loadAnimationGrenade(user->getCurrentWeaponLevel(weapon));
        break;
      case DRONE:
        loadAnimationDrone();
        break;
      case HYDROBOMB:
        loadAnimationHydro();
        break;
    }
  }
}

void AnimationManager::removeAnimationActionPhase() {
  DataUser* user = DataUser::shareInstance();
  // The list is read afresh, so a weapon unlocked since loading gets its remover too; its missing
  // slots are ignored by removeSlot.
  for (TypeOfWeapons weapon : user->getListWeaponUnlocked()) {
    switch (weapon) {
      case KNIFE:
        removeAnimationKnife();
        break;
      case CHAINSAW:
        removeAnimationChainSaw(user->getCurrentWeaponLevel(weapon));
        break;
      case HANDGUN:
        removeAnimationHandgun();
        break;
      case SHOTGUN:
        removeAnimationShotgun();
        break;
      case MACHINEGUN:
        removeAnimationMachinegun();
        break;
      case FIREGUN:
        removeAnimationFiregun();
        break;
      case SHOCKGUN:
        removeAnimationShockgun();
        break;
      case GRENADE:
        removeAnimationGrenade();
        break;
      case DRONE:
        removeAnimationDrone();
        break;
      case HYDROBOMB:
        removeAnimationHydro();
        break;
    }
  }
}

void AnimationManager::loadAnimationUnknow() {
  loadSlot("blood_spray.plist", "blood_red_0", 0.1f);
  loadSlot("wound_effect.plist", "wound_effect_0", 0.15f);
}
void AnimationManager::removeAnimationUnknow() {
  removeSlot("blood_spray.plist");
  removeSlot("wound_effect.plist");
}

void AnimationManager::loadAnimationChainSaw(int level) {
  // The frame names carry the same level number as the sheet, so both must go through the same
  // clamp: level 2 reads "chainsaw_lv3_0" frames from chainsaw_lv3.plist.
  const std::string number = std::to_string(heldLevel(level) + 1);
  loadSlot(chainSawSheet(level), "chainsaw_lv" + number + "_0", 0.1f);
  // These frames go only into the sprite-frame cache; they have no slot, and the remover leaves
  // them there.
  engine::SpriteFrameCache::instance().addSpriteFramesWithFile("timerSaw.plist");
}
// Only the given level's slot is emptied, so the level must lead to the same sheet as at loading.
void AnimationManager::removeAnimationChainSaw(int level) { removeSlot(chainSawSheet(level)); }

void AnimationManager::loadAnimationHandgun() { loadSlot("case_machine.plist", "case_machine_0", 0.2f); }
void AnimationManager::removeAnimationHandgun() { removeSlot("case_machine.plist"); }

void AnimationManager::loadAnimationShotgun() {
  loadSlot("cartouche_shortgun.plist", "cartouche_shortgun_0", 0.2f);
  loadSlot("shotgun_effect.plist", "shotgun_effect_0", 0.15f);
}
void AnimationManager::removeAnimationShotgun() {
  removeSlot("cartouche_shortgun.plist");
  removeSlot("shotgun_effect.plist");
}

void AnimationManager::loadAnimationFiregun() { loadSlot("fire.plist", "fire_0", 0.3f); }
void AnimationManager::removeAnimationFiregun() { removeSlot("fire.plist"); }

void AnimationManager::loadAnimationShockgun() { loadSlot("shock_gun.plist", "shock_0", 0.1f); }
void AnimationManager::removeAnimationShockgun() { removeSlot("shock_gun.plist"); }

void AnimationManager::loadAnimationGrenade(int level) {
  // The explosion is shared by the four levels; only the second sheet depends on the level.
  loadSlot("explosion.plist", "explosion_0", 0.2f);
  loadSlot(grenadeSheet(level), "grenade_lv" + std::to_string(heldLevel(level) + 1) + "_0", 0.1f);
}
void AnimationManager::removeAnimationGrenade() {
  removeSlot("explosion.plist");
  for (int level = 0; level < kAnimatedWeaponLevels; ++level) removeSlot(grenadeSheet(level));
}

void AnimationManager::loadAnimationDrone() {
  engine::ArmatureDataManager::instance().addArmatureFileInfo(kDroneArmature);
  loadSlot("drone_lane_effect.plist", "drone_lane_effect_0", 0.5f);
  loadSlot("drone_effect_light.plist", "drone_effect_light_0", 1.0f);
}
void AnimationManager::removeAnimationDrone() {
  // The armature lives in the engine's own registry, not in slots_, so it needs a removal of its
  // own.
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(kDroneArmature);
  removeSlot("drone_lane_effect.plist");
  removeSlot("drone_effect_light.plist");
}

void AnimationManager::loadAnimationHydro() {
  engine::ArmatureDataManager::instance().addArmatureFileInfo(kHydroArmature);
}
void AnimationManager::removeAnimationHydro() {
  engine::ArmatureDataManager::instance().removeArmatureFileInfo(kHydroArmature);
}

void AnimationManager::loadAnimationsOf(TypeOfMonster kind) {
  // A sheet already loaded by another kind is built again, and the newer animation takes over the
  // slot.
  for (const AnimationSlot& slot : monsterKindInfo(kind).animations)
    loadSlot(slot.sheet, slot.prefix, slot.duration);
}
void AnimationManager::removeAnimationsOf(TypeOfMonster kind) {
  for (const AnimationSlot& slot : monsterKindInfo(kind).animations) removeSlot(slot.sheet);
}

void AnimationManager::loadAnimEffect(int, const std::string& sheet, const std::string& prefix,
                                      float duration, bool restoreOriginal) {
  // The first load wins, even when a later call brings another prefix, duration or restore flag.
  if (effects_.count(sheet)) return;
  effects_.emplace(sheet, createAnimation(sheet, prefix, duration, restoreOriginal));
}

engine::Animation* AnimationManager::getAnimEffect(std::string_view sheet) const {
  auto it = effects_.find(sheet);
  return it == effects_.end() ? nullptr : it->second->clone();
}

void AnimationManager::removeAnimEffect(std::string_view sheet) {
  if (auto it = effects_.find(sheet); it != effects_.end()) effects_.erase(it);
}
