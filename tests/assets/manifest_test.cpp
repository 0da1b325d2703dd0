// Every name in assets/manifest/*.txt must be in the generated asset root:
// files through the game's search paths, frames in some atlas, animation
// sheets holding exactly their numbered frames, armatures with their
// movements. A missing asset is a bug the game would only show as a blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/SearchPaths.h"
#include "engine/armature_data.h"
#include "engine/plist.h"

namespace fs = std::filesystem;

namespace {

const fs::path kManifestRoot = GD_TEST_ASSET_ROOT;
const fs::path kManifests = fs::path(GD_TEST_SOURCE_DIR) / "assets" / "manifest";

// The folders the game searches, in its order; the root comes last.
std::vector<fs::path> searchFolders() {
  std::vector<fs::path> folders;
  for (const std::string& path : buildSearchPaths()) folders.push_back(kManifestRoot / path);
  folders.push_back(kManifestRoot);
  return folders;
}

fs::path findAsset(const std::string& name) {
  static const std::vector<fs::path> folders = searchFolders();
  for (const auto& folder : folders) {
    std::error_code ec;
    fs::path candidate = folder / name;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keys of the top-level "frames" dictionary of an atlas property list.
std::vector<std::string> atlasFrames(const fs::path& plist) {
  std::vector<std::string> names;
  engine::Value atlas = engine::parsePlist(readText(plist), plist.filename().string());
  for (const auto& [name, frame] : atlas["frames"].asMap()) names.push_back(name);
  return names;
}

// Every frame of every atlas under the root, with the sheet it came from.
const std::map<std::string, std::string>& allFrames() {
  static const std::map<std::string, std::string> frames = [] {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(kManifestRoot, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
      for (auto& name : atlasFrames(entry.path())) out.emplace(name, entry.path().filename().string());
    }
    return out;
  }();
  return frames;
}

struct Entry {
  std::string manifest;
  int line;
  std::string text;
};

std::vector<Entry> manifestEntries(bool pending) {
  std::vector<Entry> entries;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(kManifests))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::istringstream in(readText(file));
    std::string line;
    int number = 0;
    bool inPending = false;
    while (std::getline(in, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == "# pending") inPending = true;
      if (line == "# end pending") inPending = false;
      if (line.empty() || line[0] == '#') continue;
      if (inPending == pending) entries.push_back({file.filename().string(), number, line});
    }
  }
  return entries;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// "" when the entry holds, else what is wrong.
std::string checkEntry(const std::string& text) {
  if (startsWith(text, "frame:")) {
    std::string name = text.substr(6);
    return allFrames().count(name) ? "" : "no atlas has the frame";
  }
  if (startsWith(text, "sequence:")) {
    std::string rest = text.substr(9);
    size_t slash = rest.find(".plist/");
    if (slash == std::string::npos) return "malformed sequence line";
    std::string sheet = rest.substr(0, slash + 6), prefix = rest.substr(slash + 7);
    fs::path path = findAsset(sheet);
    if (path.empty()) return "sheet not found";
    std::vector<std::string> frames = atlasFrames(path);
    if (frames.empty()) return "sheet has no frames";
    std::set<std::string> have(frames.begin(), frames.end());
    for (size_t i = 0; i < frames.size(); ++i)
      if (!have.count(prefix + std::to_string(i) + ".png"))
        return "frame " + prefix + std::to_string(i) + ".png missing among " + std::to_string(frames.size());
    return "";
  }
  if (startsWith(text, "armature:")) {
    std::string rest = text.substr(9);
    size_t fileEnd = rest.find(".ExportJson/");
    if (fileEnd == std::string::npos) return "malformed armature line";
    std::string file = rest.substr(0, fileEnd + 11);
    std::string tail = rest.substr(fileEnd + 12);
    size_t slash = tail.find('/');
    if (slash == std::string::npos) return "malformed armature line";
    std::string armature = tail.substr(0, slash), movement = tail.substr(slash + 1);
    fs::path path = findAsset(file);
    if (path.empty()) return "file not found";
    engine::ArmatureFileData data;
    if (!engine::parseArmatureFile(readText(path), file, data)) return "file does not parse";
    for (const auto& a : data.armatures)
      if (a.name == armature) return a.movement(movement) ? "" : "no such movement";
    return "no such armature";
  }
  if (text.find(':') != std::string::npos && text.find(':') < text.find('.')) return "unknown line kind";
  return findAsset(text).empty() ? "not found through the search paths" : "";
}

TEST(AssetManifest, EveryListedAssetIsGenerated) {
  std::vector<Entry> entries = manifestEntries(false);
  ASSERT_FALSE(entries.empty()) << "no manifest lines under " << kManifests;
  std::ostringstream failures;
  int failed = 0;
  for (const auto& e : entries) {
    std::string problem = checkEntry(e.text);
    if (problem.empty()) continue;
    if (++failed <= 60)
      failures << "  " << e.manifest << ":" << e.line << " \"" << e.text << "\": " << problem << "\n";
  }
  EXPECT_EQ(failed, 0) << failed << " of " << entries.size() << " manifest entries fail:\n" << failures.str();
}

// A name listed twice in the checked part is a sign of a copy-paste slip in
// the lists (the second entry was probably meant to be another name).
TEST(AssetManifest, NoEntryIsListedTwice) {
  std::map<std::string, std::string> seen;
  std::ostringstream twice;
  for (const auto& e : manifestEntries(false)) {
    std::string where = e.manifest + ":" + std::to_string(e.line);
    auto [it, fresh] = seen.emplace(e.text, where);
    if (!fresh) twice << "  \"" << e.text << "\" at " << it->second << " and " << where << "\n";
  }
  EXPECT_TRUE(twice.str().empty()) << twice.str();
}

}  // namespace
