// The generated bitmap fonts and particle files through the label and the
// emitter: every font lays out the text the game shows with its page found,
// every emitter finds its texture and emits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/bitmap_font.h"
#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/label_bmfont.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/texture_cache.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Files of `extension` under the asset root whose text holds `marker`, with
// their folders as search paths.
std::vector<std::string> generated(const std::string& extension, const std::string& marker) {
  std::set<std::string> folders;
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(GD_TEST_ASSET_ROOT)) {
    if (e.path().extension() != extension) continue;
    std::string text;
    if (!FileLookup::readPath(e.path().string(), text) || text.find(marker) == std::string::npos) continue;
    folders.insert(fs::relative(e.path().parent_path(), GD_TEST_ASSET_ROOT).string());
    names.push_back(e.path().filename().string());
  }
  FileLookup::instance().setAssetRoot(GD_TEST_ASSET_ROOT);
  FileLookup::instance().setSearchPaths({folders.begin(), folders.end()});
  return names;
}

class GeneratedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    resetDiagnostics();
    BitmapFont::purgeCache();
  }
  void TearDown() override {
    Director::instance().reset();
    BitmapFont::purgeCache();
    TextureCache::instance().removeAllTextures();
    resetDiagnostics();
  }
};

TEST_F(GeneratedAssets, EveryBitmapFontLaysOutGameTextFromItsPage) {
  std::vector<std::string> fonts = generated(".fnt", "common ");
  ASSERT_FALSE(fonts.empty());
  for (const std::string& font : fonts) {
    LabelBMFont* label = LabelBMFont::create("World 1 - Level 02: 1,250 $", font, 0, TextHAlignment::Center);
    EXPECT_EQ(label->getLineCount(), 1) << font;
    EXPECT_GE(label->getGlyphCount(), 20u) << font;  // every character but the spaces
    EXPECT_GT(label->getContentSize().height, 0) << font;
  }
  EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

TEST_F(GeneratedAssets, EveryParticleFileFindsItsTextureAndEmits) {
  std::vector<std::string> files = generated(".plist", "emitterType");
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    ParticleSystem* system = ParticleSystem::create(file);
    ASSERT_NE(system, nullptr) << file;
    EXPECT_NE(system->getTexture(), nullptr) << file;
    // A burst must read as one: several particles alive at once, not a trickle.
    int peak = 0;
    for (int i = 0; i < 30; ++i) {
      system->update(1 / 60.f);
      peak = std::max(peak, system->getParticleCount());
    }
    EXPECT_GE(peak, 8) << file;
  }
  EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

}  // namespace
