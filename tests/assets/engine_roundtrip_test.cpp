// Everything the generator writes loads through the engine's own readers, with
// nothing reported missing: every atlas and its frames, every bitmap font,
// every particle system, every armature and each of its movements.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SearchPaths.h"
#include "engine/armature.h"
#include "engine/armature_data_manager.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/label_bmfont.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;

namespace {

// The extension is compared whole, dot included and case-sensitive, so callers pass ".plist" and
// not "plist". Sorting is needed because a directory iterator has no specified order; with it,
// failures appear in the same order on each run.
std::vector<fs::path> generatedFiles(const std::string& extension) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(GD_TEST_ASSET_ROOT))
    if (entry.path().extension() == extension) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

class GeneratedRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& lookup = engine::FileLookup::instance();
    lookup.setAssetRoot(GD_TEST_ASSET_ROOT);
    lookup.setSearchPaths(buildSearchPaths());
    // The tests end by expecting a missing-asset count of zero, so nothing counted by an earlier
    // test may carry over into this one.
    engine::resetDiagnostics();
    engine::Director::instance().reset();
    scene_ = engine::Scene::create();
    engine::Director::instance().runWithScene(scene_);
    // One frame of zero length runs before the test body, so children are added only after the
    // director has been given the scene and has stepped once.
    engine::Director::instance().mainLoop(0);
  }
  void TearDown() override {
    // These are process-wide singletons. Emptying them keeps an armature or frame loaded by one
    // test from satisfying a lookup in the next.
    engine::ArmatureDataManager::instance().removeAll();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::Director::instance().reset();
    engine::TextureCache::instance().removeAllTextures();
  }
  // The bare name the game asks for; the search paths find its folder.
  static std::string bare(const fs::path& p) { return p.filename().string(); }

  // The fixture never deletes this pointer. GoogleTest builds a new fixture object for each test,
  // so it starts null and SetUp fills it.
  engine::Scene* scene_ = nullptr;
};

}  // namespace

TEST_F(GeneratedRoot, EveryAtlasLoadsWithAllItsFrames) {
  int atlases = 0;
  auto& frames = engine::SpriteFrameCache::instance();
  for (const auto& path : generatedFiles(".plist")) {
    // The file is parsed here separately from the cache's own load, which gives an independent
    // list of the frame names to expect.
    engine::Value plist = engine::loadPlist(path.string());
    if (plist["frames"].isNull()) continue;  // particle systems and credits
    ++atlases;
    EXPECT_TRUE(frames.addSpriteFramesWithFile(path.string())) << path;
    for (const auto& [name, frame] : plist["frames"].asMap())
      EXPECT_TRUE(frames.hasSpriteFrame(name)) << path << ": " << name;
  }
  // Without a floor, an empty or half-generated root would pass, since the loop would have nothing
  // to check.
  EXPECT_GT(atlases, 100);
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
}

TEST_F(GeneratedRoot, EveryFontLaysOutTextAndEveryParticleSystemRuns) {
  auto fonts = generatedFiles(".fnt");
  ASSERT_FALSE(fonts.empty());
  for (const auto& path : fonts) {
    auto* label = engine::LabelBMFont::create("Wave 12: +500 HP, $1,234!", bare(path));
    ASSERT_NE(label, nullptr) << path;
    EXPECT_GT(label->getContentSize().width, 0) << path;
    scene_->addChild(label);
  }
  int systems = 0;
  for (const auto& path : generatedFiles(".plist")) {
    if (engine::loadPlist(path.string())["emitterType"].isNull()) continue;
    ++systems;
    auto* particles = engine::ParticleSystem::create(bare(path));
    ASSERT_NE(particles, nullptr) << path;
    scene_->addChild(particles);
  }
  EXPECT_GE(systems, 3);
  // Thirty steps of 1/60 s simulate half a second with all labels and particle systems in the
  // scene together, so assets reported missing while running are counted below too.
  for (int i = 0; i < 30; ++i) engine::Director::instance().mainLoop(1.0f / 60);
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
}

TEST_F(GeneratedRoot, EveryArmaturePlaysEveryMovement) {
  auto files = generatedFiles(".ExportJson");
  ASSERT_GE(files.size(), 27u);  // 23 kinds and the four effect armatures
  auto& registry = engine::ArmatureDataManager::instance();
  for (const auto& path : files) {
    ASSERT_TRUE(registry.addArmatureFileInfo(bare(path))) << path;
    // The registry is only asked to load the file; this second parse supplies the armature and
    // movement names to iterate over.
    engine::ArmatureFileData data;
    std::string text;
    ASSERT_TRUE(engine::FileLookup::readPath(path.string(), text));
    ASSERT_TRUE(engine::parseArmatureFile(text, bare(path), data));
    for (const auto& armatureData : data.armatures) {
      auto* armature = engine::Armature::create(armatureData.name);
      ASSERT_NE(armature, nullptr) << armatureData.name;
      scene_->addChild(armature);
      for (const auto& movement : armatureData.movements) {
        armature->getAnimation()->play(movement.name);
        // The name is checked straight after play(), before any frame can advance the animation.
        // The five frames that follow cover about 0.08 s of each movement.
        EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), movement.name);
        for (int i = 0; i < 5; ++i) engine::Director::instance().mainLoop(1.0f / 60);
      }
      EXPECT_GT(armature->getBoundingBox().size.width, 0) << armatureData.name;
    }
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
}
