#pragma once
// The names the desktop build goes by, handed to the engine, which knows none
// of them.

namespace desktop {

// The window's title and its icon, a picture of the asset root.
inline constexpr const char* kWindowTitle = "Gate Defence";
inline constexpr const char* kWindowIcon = "1024x768 Tiny/res/window_icon.png";
// The folder under the user's data directory, and the store file in it.
inline constexpr const char* kDataFolder = "gatedefence";
inline constexpr const char* kStoreFileName = "progress.sqlite";
// A file every asset root holds; without it the folder is not one.
inline constexpr const char* kAssetRootMark = "Data/MonsterData.csv";

}  // namespace desktop
