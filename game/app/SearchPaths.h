#pragma once
// The asset search paths, in lookup priority order: the root folder, its
// sub-folders, and the three top-level folders Data, DataTexture and Sounds.

#include <string>
#include <vector>

constexpr const char* kAssetRootFolder = "1024x768 Tiny";

std::vector<std::string> buildSearchPaths();
