#pragma once
// Finds asset files by name through an ordered list of search paths laid over
// one asset root, then the root itself. The first folder that holds the name
// wins. Lookups are cached, so the frame loop never touches the disk twice
// for the same name. Lookups and reads may come from any thread; setting the
// root or the paths, and reading them back, is main-thread work.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/string_hash.h"

namespace engine {

class FileLookup {
 public:
  static FileLookup& instance();

  // The folder every search path is relative to. Clears the lookup cache.
  void setAssetRoot(std::string root);
  const std::string& assetRoot() const { return root_; }

  // Replaces the whole list (relative to the asset root). Clears the cache.
  void setSearchPaths(std::vector<std::string> paths);
  const std::vector<std::string>& searchPaths() const { return paths_; }

  // Full path of the first match, or "" when no folder holds `name`.
  // An absolute path that exists is returned as it is. A relative name that
  // climbs out of its folder ("..") never matches: names come from data
  // files, and those must not reach outside the asset root. Logs nothing:
  // callers decide whether a miss is a missing asset.
  std::string fullPathFor(std::string_view name) const;
  bool exists(std::string_view name) const { return !fullPathFor(name).empty(); }

  // Whole-file read through the lookup. False (and `out` empty) when the file
  // is not found or cannot be read.
  bool readFile(std::string_view name, std::string& out) const;

  // Whole-file read of a plain path, outside the lookup.
  static bool readPath(const std::string& path, std::string& out);
  // The first `maxBytes` of a plain path (all of a shorter file): enough for
  // a header without reading what follows it.
  static bool readPathStart(const std::string& path, size_t maxBytes, std::string& out);

  // Forgets every cached answer, for when files appear or vanish under the
  // root while running (the asset root itself never changes during play).
  void purgeCache();

 private:
  std::string resolve(std::string_view name) const;

  std::string root_;
  std::vector<std::string> paths_;
  // The texture loader thread resolves names too.
  mutable std::mutex mutex_;
  mutable StringMap<std::string> cache_;
};

}  // namespace engine
