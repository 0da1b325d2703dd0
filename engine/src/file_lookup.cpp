#include "engine/file_lookup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  return fs::is_regular_file(path, ec);
}

// True when any component of a relative name is "..".
bool climbsOut(std::string_view name) {
  // Compares whole components: "a/../b" is caught at its second one, while "a..b" passes.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string join(const std::string& folder, std::string_view name) {
  std::string out = folder;
  // An empty folder adds no slash, so join("", "a.png") stays "a.png".
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace

FileLookup& FileLookup::instance() {
  static FileLookup lookup;
  return lookup;
}

void FileLookup::setAssetRoot(std::string root) {
  // Made absolute once: a name resolved to a path under a relative root is
  // looked up again as that path, which must not be joined to the root twice.
  std::error_code error;
  if (!root.empty() && root.front() != '/')
    if (std::filesystem::path whole = std::filesystem::absolute(root, error); !error) root = whole.string();
  std::lock_guard lock(mutex_);
  root_ = std::move(root);
  cache_.clear();
}

void FileLookup::setSearchPaths(std::vector<std::string> paths) {
  std::lock_guard lock(mutex_);
  paths_ = std::move(paths);
  cache_.clear();
}

// Needed when files appear or vanish at run time, since cached answers are not checked again.
void FileLookup::purgeCache() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

// Takes no lock itself; the caller must hold mutex_.
std::string FileLookup::resolve(std::string_view name) const {
  if (name.empty()) return {};
  if (name.front() == '/') {
    std::string path(name);
    return isRegularFile(path) ? path : std::string();
  }
  if (climbsOut(name)) return {};
  for (const std::string& folder : paths_) {
    std::string path = join(join(root_, folder), name);
    if (isRegularFile(path)) return path;
  }
  std::string path = join(root_, name);
  return isRegularFile(path) ? path : std::string();
}

std::string FileLookup::fullPathFor(std::string_view name) const {
  std::lock_guard lock(mutex_);
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  // Misses are cached too: a missing sound asked for every frame must not
  // probe the disk every frame.
  std::string path = resolve(name);
  cache_.emplace(std::string(name), path);
  return path;
}

bool FileLookup::readFile(std::string_view name, std::string& out) const {
  out.clear();
  std::string path = fullPathFor(name);
  return !path.empty() && readPath(path, out);
}

bool FileLookup::readPath(const std::string& path, std::string& out) {
  return readPathStart(path, SIZE_MAX, out);
}

bool FileLookup::readPathStart(const std::string& path, size_t maxBytes, std::string& out) {
  out.clear();
  if (!isRegularFile(path)) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[64 * 1024];
  size_t got;
  while (out.size() < maxBytes &&
         (got = std::fread(buffer, 1, std::min(sizeof buffer, maxBytes - out.size()), file)) > 0)
    out.append(buffer, got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) out.clear();
  return !failed;
}

}  // namespace engine
