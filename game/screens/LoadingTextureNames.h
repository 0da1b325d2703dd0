#pragma once
// The textures the loading screen preloads for each destination, in the
// order it loads them. The battle's list follows the level being played:
// its monster kinds, the player's unlocked weapons at their levels, and the
// current world with the gate's level.

#include <string>
#include <vector>

std::vector<std::string> textureNamesForUpgrade();
std::vector<std::string> textureNamesForSelectLevel();
std::vector<std::string> textureNamesForCollection();
std::vector<std::string> textureNamesForMainGame();
// What a battle shows besides its list above (fonts, shadows, bursts, the
// pause and effect sheets); loaded beside the list, not counted on the bar.
std::vector<std::string> textureNamesShownInEveryBattle();
