/*
 * Registers armature files, loads the sprite atlases they list and hands out armatures by name as
 * shared read-only data. Files read from disk and data already parsed both end in registerFile,
 * which records what each file brought in. removeArmatureFileInfo works back through that record:
 * an atlas leaves the SpriteFrameCache with its last user, and an armature goes only if the file
 * still owns its name.
 */
#include "engine/armature_data_manager.h"

#include <filesystem>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "parsed_files.h"

namespace engine {
namespace {

// The name in quotes, for log lines.
std::string quoted(std::string_view name) {
  std::string out(1, '"');
  out.append(name);
  out.push_back('"');
  return out;
}

// Atlas names come from the file; they may name a subfolder of the file's
// folder but never climb out of it.
bool staysInside(const std::string& name) {
  // Compares whole path parts, so "..hat.plist" passes, while "a/../b" is refused even though it
  // would end up inside.
  std::filesystem::path p(name);
  if (name.empty() || p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Parsed once and kept while its bytes stay the same (parsed_files.h).
bool readArmatureFile(const std::string& path, std::string_view file, ArmatureFileData& data) {
  // Lives as long as the process, so a file removed and added again is not parsed anew if its text
  // is unchanged. The text is still read each time, as the comparison needs it.
  static ParsedFiles<ArmatureFileData> parsed;
  std::string text;
  if (!FileLookup::readPath(path, text)) {
    reportMissingAsset("armature", file);
    return false;
  }
  if (const ArmatureFileData* known = parsed.find(path, text)) {
    data = *known;
    return true;
  }
  if (!parseArmatureFile(text, file, data)) {
    // The key matches the one the parser's complaints use for this file, so logOnce treats them as
    // the same message.
    logOnce("armature-file:" + std::string(file), LogLevel::Warning, "armature",
            quoted(file) + " is not a usable armature file");
    return false;
  }
  parsed.keep(path, text, data);
  return true;
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
  static ArmatureDataManager manager;
  return manager;
}

// True also when the file was registered before. A failure registers nothing, so a later call
// tries again; an atlas that fails to load does not count as a failure here.
bool ArmatureDataManager::addArmatureFileInfo(std::string_view file) {
  if (files_.count(file)) return true;
  FileLookup& lookup = FileLookup::instance();
  std::string path = lookup.fullPathFor(file);
  if (path.empty()) {
    reportMissingAsset("armature", file);
    return false;
  }
  ArmatureFileData data;
  if (!readArmatureFile(path, file, data)) return false;
  registerFile(file, std::move(data), std::filesystem::path(path).parent_path().string());
  return true;
}

void ArmatureDataManager::addArmatureFileData(std::string_view file, ArmatureFileData data) {
  if (files_.count(file)) return;
  // With no folder, atlas names go to the sprite frame cache just as the data gives them.
  registerFile(file, std::move(data), "");
}

void ArmatureDataManager::registerFile(std::string_view file, ArmatureFileData data,
                                       const std::string& folder) {
  FileEntry entry;
  for (const std::string& atlas : data.atlases) {
    std::string name = atlas;
    std::error_code ec;
    if (!folder.empty() && staysInside(atlas) &&
        std::filesystem::exists(std::filesystem::path(folder) / atlas, ec))
      name = (std::filesystem::path(folder) / atlas).string();
    // An atlas that fails is neither counted nor recorded, so removing the file will not release a
    // use it never had.
    if (!SpriteFrameCache::instance().addSpriteFramesWithFile(name)) continue;  // reported by the cache
    ++atlasUsers_[name];
    entry.atlases.push_back(name);
  }
  for (ArmatureData& armature : data.armatures) {
    std::string name = armature.name;
    entry.armatures.push_back(name);
    // A name already taken passes to the newer file, which replaces the older armature.
    armatureOwner_[name] = std::string(file);
    armatures_[name] = std::make_shared<const ArmatureData>(std::move(armature));
  }
  files_.emplace(std::string(file), std::move(entry));
}

// With two users, the first release lowers the count to 1 and keeps the frames; the second removes
// them.
void ArmatureDataManager::releaseAtlas(const std::string& atlas) {
  auto it = atlasUsers_.find(atlas);
  if (it == atlasUsers_.end()) return;
  if (--it->second > 0) return;
  atlasUsers_.erase(it);
  SpriteFrameCache::instance().removeSpriteFramesFromFile(atlas);
}

void ArmatureDataManager::removeArmatureFileInfo(std::string_view file) {
  auto it = files_.find(file);
  if (it == files_.end()) return;
  FileEntry entry = std::move(it->second);
  files_.erase(it);
  for (const std::string& name : entry.armatures) {
    auto owner = armatureOwner_.find(name);
    if (owner == armatureOwner_.end() || owner->second != file) continue;  // a newer file took the name
    armatureOwner_.erase(owner);
    armatures_.erase(name);
  }
  for (const std::string& atlas : entry.atlases) releaseAtlas(atlas);
}

// The key is copied because removeArmatureFileInfo still compares against `file` after erasing the
// entry that holds it.
void ArmatureDataManager::removeAll() {
  while (!files_.empty()) removeArmatureFileInfo(std::string(files_.begin()->first));
}

// Null for an unknown name. Holders of the pointer keep the armature alive after its file is
// removed.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(std::string_view name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : it->second;
}

}  // namespace engine
