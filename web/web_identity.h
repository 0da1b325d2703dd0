#pragma once
// The names the browser build goes by, handed to the engine.

namespace web {

// Where the packed asset root is mounted in the page's file system.
inline constexpr const char* kAssetRoot = "/assets";
// The folder kept in the browser's IndexedDB (mounted by pre.js before the
// game starts), and the store file in it.
inline constexpr const char* kSaveFolder = "/save";
inline constexpr const char* kStoreFileName = "progress.sqlite";

}  // namespace web
