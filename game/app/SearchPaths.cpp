/*
 * Expands a fixed pattern table into the list of asset folders, keeping the table's order because
 * earlier entries take priority.
 */
#include "app/SearchPaths.h"

#include <cstdio>

namespace {

// Each pattern is formatted with the root folder name; the three without a
// placeholder name top-level folders.
constexpr const char* kPatterns[] = {
    "%s/Background",
    "%s/Effect_Monster",
    "%s/Effect_UI",
    "%s/Effect_Weapon",
    "%s/Monsters",
    "%s/MonsterItems",
    "%s/UI",
    "%s/FontBitmaps",
    "%s/res",
    "Data",
    "DataTexture",
    "%s/Particles",
    "%s/UI/UI_Splash",
    "%s/UI/UI_MoreGame",
    "%s/UI/UI_Common",
    "%s/UI/UI_RateGame",
    "%s/UI/UI_ExitGame",
    "%s/UI/UI_WInFailLevel",
    "%s/UI/UI_PauseScreen",
    "%s/UI/UI_Shop",
    "%s/UI/UI_SelectLevel",
    "%s/UI/UI_Upgrade",
    "%s/UI/UI_Collection",
    "%s/UI/UI_ActionPhase",
    "%s/UI/UI_About",
    "%s/UI/UI_MainMenu",
    "%s/UI/UI_WeaponsInUse",
    "%s/UI/UI_StoryLine",
    "%s/UI/UI_NewZombie",
    "%s/UI/UI_Tutorial",
    "%s/UI/UI_Loading",
    "Sounds",
};

}  // namespace

std::vector<std::string> buildSearchPaths() {
  std::vector<std::string> paths{kAssetRootFolder};
  char buffer[128];
  for (const char* pattern : kPatterns) {
    // "%s/UI" becomes "1024x768 Tiny/UI", while "Data" comes out unchanged because the printf
    // family ignores surplus arguments. A result longer than 127 characters would be cut, so a
    // longer root or pattern needs a larger buffer.
    std::snprintf(buffer, sizeof buffer, pattern, kAssetRootFolder);
    paths.emplace_back(buffer);
  }
  return paths;
}
