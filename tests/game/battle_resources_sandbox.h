/*
 * Wires up the shared services a battle load depends on and offers short accessors to them. SetUp
 * installs paths, store, audio and log capture before it first asks for the warehouse and the user
 * data, which may need them. TearDown goes the other way: animations and monster resources, then
 * the caches, then the data, and the store and log last.
 */
#pragma once
// The generated asset root behind the game's search paths, a scratch
// progress store, recorded sound and a captured log, for the tests of what a
// battle loads. Tear-down releases everything the managers may hold, so each
// test starts from empty caches.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SearchPaths.h"
#include "battle/AnimationManager.h"
#include "battle/DataResourceManager.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/armature_data_manager.h"
#include "engine/audio.h"
#include "engine/autorelease_pool.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/recording_audio.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace battletest {

// Looks the instance up on each call, so do not keep the reference past DataUser::destroy.
inline DataUser& user() { return *DataUser::shareInstance(); }
inline AnimationManager& anims() { return *AnimationManager::sharedInstance(); }
inline DataResourceManager& resources() { return *DataResourceManager::getInstance(); }
inline bool sheetLoaded(const std::string& sheet) {
  return engine::SpriteFrameCache::instance().isLoaded(sheet);
}
inline bool armatureLoaded(const std::string& file) {
  return engine::ArmatureDataManager::instance().isFileLoaded(file);
}

class BattleResources : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
    engine::FileLookup::instance().setSearchPaths(buildSearchPaths());
    engine::KeyValueStore::instance().open((storeDir_ / "store").string());
    engine::Audio::instance().useBackend(std::make_unique<engine::RecordingAudio>());
    log_ = std::make_unique<testsupport::LogCapture>();
    DataWareHouse::shareInstance();
    user().setCurUserLevel(0);
    // Sets a known baseline of locked weapons at level 0; tests unlock what they need.
    for (int w = 0; w < kWeaponCount; ++w) {
      user().setWeaponUnlocked(w, false);
      user().setCurrentWeaponLevel(w, 0);
    }
  }

  void TearDown() override {
    AnimationManager& anims = *AnimationManager::sharedInstance();
    // The saw has one sheet per level, and a test may have loaded several, so each level is
    // removed in turn.
    for (int level = 0; level < 4; ++level) anims.removeAnimationChainSaw(level);
    // Unlocking everything lets the action-phase remover reach weapons that a test has locked
    // again since loading.
    for (int w = 0; w < kWeaponCount; ++w) user().setWeaponUnlocked(w, true);
    anims.removeAnimationActionPhase();
    anims.removeAnimationUnknow();
    for (int kind = 0; kind < kMonsterCount; ++kind)
      DataResourceManager::shareInstance()->removeResourceMonster(static_cast<TypeOfMonster>(kind));
    anims.removeAnimEffect("effect unlock weapon_default.plist");
    anims.removeAnimEffect("Effect_Level_Up_default.plist");
    engine::ArmatureDataManager::instance().removeAll();
    // Frames refer to textures, so they are dropped first.
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    DataWareHouse::destroy();
    DataUser::destroy();
    engine::KeyValueStore::instance().close();
    log_.reset();
  }

  static std::string missing() { return testsupport::missingAssetsText(); }

  // Declared first and so destroyed last, which keeps the pool in place for the whole test,
  // TearDown included.
  engine::AutoreleasePool pool_;
  testsupport::TempDir storeDir_{"gd-services"};
  std::unique_ptr<testsupport::LogCapture> log_;
};

}  // namespace battletest
