// Every generated skeletal file through the registry and the armature node:
// its atlases load, every armature builds with all its pictures, and every
// movement plays, sends its events and draws without anything missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "recording_renderer.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

TEST(ArmatureAssets, EveryGeneratedArmaturePlaysEveryMovementWithNothingMissing) {
  // The folders that hold skeletal files, as search paths.
  std::set<std::string> folders;
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(GD_TEST_ASSET_ROOT)) {
    if (e.path().extension() != ".ExportJson") continue;
    folders.insert(fs::relative(e.path().parent_path(), GD_TEST_ASSET_ROOT).string());
    files.push_back(e.path().filename().string());
  }
  ASSERT_FALSE(files.empty());
  Director::instance().reset();
  resetDiagnostics();
  FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
  FileLookup::instance().setSearchPaths({folders.begin(), folders.end()});

  auto& manager = ArmatureDataManager::instance();
  RecordingRenderer recorder;
  for (const std::string& file : files) {
    ASSERT_TRUE(manager.addArmatureFileInfo(file)) << file;
    ArmatureFileData parsed;
    std::string text;
    ASSERT_TRUE(FileLookup::instance().readFile(file, text));
    ASSERT_TRUE(parseArmatureFile(text, file, parsed));
    for (const ArmatureData& data : parsed.armatures) {
      Armature* armature = Armature::create(data.name);
      ASSERT_NE(armature, nullptr) << data.name;
      armature->retain();
      int events = 0;
      armature->getAnimation()->setMovementEventCallFunc(
          [&](Armature*, MovementEventType, const std::string&) { ++events; });
      EXPECT_GT(armature->getContentSize().width, 0) << data.name;
      for (const MovementData& movement : data.movements) {
        int before = events;
        armature->getAnimation()->play(movement.name);
        size_t drawn = 0;  // an effect may fade out by its end, so count every frame
        for (int frame = 0; frame <= movement.duration + 1; ++frame) {
          armature->update(1 / 60.f);
          recorder.beginFrame({});
          armature->visit(recorder, AffineTransform::identity(), true);
          drawn += recorder.textured.size();
        }
        EXPECT_GE(events - before, 2) << data.name << "/" << movement.name;  // start and a completion
        EXPECT_GT(drawn, 0u) << data.name << "/" << movement.name;
      }
      armature->release();
    }
    manager.removeArmatureFileInfo(file);
  }
  EXPECT_EQ(missingAssets(), std::vector<std::string>{});
  Director::instance().reset();
  SpriteFrameCache::instance().removeSpriteFrames();
  TextureCache::instance().removeAllTextures();
}

}  // namespace
