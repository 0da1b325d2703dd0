#pragma once
// Overview sheets of generated pictures, for looking at the art in one go.

#include <filesystem>
#include <string>

namespace assetgen::ui {

// Tiles every PNG under `root` whose name contains `filter` (all when empty),
// scaled into labelled cells, into contact_NN.png files in `outDir`.
// Returns the number of sheets written.
int writeContactSheets(const std::filesystem::path& root, const std::filesystem::path& outDir,
                       const std::string& filter = "");

}  // namespace assetgen::ui
