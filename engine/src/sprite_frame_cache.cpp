/*
 * Keeps sprite frames by name and remembers which atlas file supplied which names. Adding a sheet
 * reads its atlas, finds its texture and stores a frame per entry; removal works by sheet, by
 * name, or for frames nobody else holds. Three members must stay in step: frames_ owns the frames,
 * files_ lists the names of each loaded sheet, and names_ is a quick filter asked before a lookup.
 */
#include "engine/sprite_frame_cache.h"

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/texture_cache.h"
#include "parsed_files.h"
#include "texture_atlas.h"

namespace engine {
namespace {

// Keeps the trailing slash so a file name can be appended: "ui/menu.plist" gives "ui/", and a bare
// "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Names that resolve to one file share a key. Loading, testing and removing must all use it, or a
// sheet added under one name would not be found under another.
std::string fileKey(std::string_view plistName) {
  std::string path = FileLookup::instance().fullPathFor(plistName);
  return path.empty() ? std::string(plistName) : path;
}

// Parsed once and kept while its bytes stay the same (parsed_files.h).
bool readAtlasFile(std::string_view plistName, const std::string& key, Atlas& atlas) {
  static ParsedFiles<Atlas> parsed;
  std::string text;
  if (!FileLookup::instance().readFile(plistName, text)) {
    reportMissingAsset("plist", plistName);
    return false;
  }
  // The file is read each time to compare its content; a match spares the parsing.
  if (const Atlas* known = parsed.find(key, text)) {
    atlas = *known;
    return true;
  }
  Value root = parsePlist(text, plistName);
  if (root.isNull() || !readAtlas(root, plistName, atlas)) return false;
  parsed.keep(key, text, atlas);
  return true;
}

// The rect stores the upright size, while a rotated frame lies on its side in the texture: a 30 by
// 50 frame takes up 50 by 30 there.
bool fitsTexture(const AtlasFrame& f, const Texture& texture) {
  float w = f.rotated ? f.rect.size.height : f.rect.size.width;
  float h = f.rotated ? f.rect.size.width : f.rect.size.height;
  return f.rect.origin.x + w <= texture.width() && f.rect.origin.y + h <= texture.height();
}

}  // namespace

SpriteFrameCache::~SpriteFrameCache() = default;

bool SpriteFrameCache::isLoaded(std::string_view plistName) const {
  return files_.count(fileKey(plistName)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistName) {
  return addFrames(plistName, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistName, Texture* texture) {
  // Null is refused here because addFrames takes it as a request to find the texture itself.
  if (!texture) return false;
  return addFrames(plistName, texture);
}

bool SpriteFrameCache::addFrames(std::string_view plistName, Texture* texture) {
  const std::string key = fileKey(plistName);
  // A loaded sheet is left as it is, so a texture passed for it now is not used.
  if (files_.count(key)) return true;
  Atlas atlas;
  if (!readAtlasFile(plistName, key, atlas)) return false;

  if (!texture) {
    std::string file = atlas.textureFileName;
    // Without a texture name the atlas's own is used: "ui/menu.plist" leads to "ui/menu.png".
    if (file.empty()) {
      std::string base(plistName);
      size_t dot = base.find_last_of('.');
      file = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    // Beside the atlas first, then wherever the search paths find it.
    std::string beside = folderOf(key) + file;
    std::string besideName = folderOf(std::string(plistName)) + file;
    FileLookup& files = FileLookup::instance();
    if (file.find('/') == std::string::npos && !beside.empty() && beside[0] == '/' && files.exists(beside))
      texture = TextureCache::instance().addImage(beside);
    else if (besideName != file && files.exists(besideName))
      texture = TextureCache::instance().addImage(besideName);
    else
      texture = TextureCache::instance().addImage(file);
    // Leaves before files_ gets an entry, so a later call tries again.
    if (!texture) return false;
  }

  std::set<std::string>& names = files_[key];
  for (const AtlasFrame& f : atlas.frames) {
    if (!fitsTexture(f, *texture)) {
      std::string message =
          std::string(plistName) + ": frame \"" + f.name + "\" lies outside its texture, skipped";
      logOnce("atlas:" + message, LogLevel::Warning, "atlas", message);
      continue;
    }
    // A frame of the same name from another sheet is replaced. Skipped frames are not recorded, so
    // they do not make the sheet look incomplete later.
    put(f.name, SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize));
    names.insert(f.name);
  }
  return true;
}

void SpriteFrameCache::put(const std::string& name, SpriteFrame* frame) {
  frames_[name] = frame;
  names_.add(name);
}

// Removals leave old names in the filter, so it is rebuilt from the frames that remain.
void SpriteFrameCache::refilter() {
  names_.clear();
  for (const auto& entry : frames_) names_.add(entry.first);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name) {
  if (frame) put(std::string(name), frame);
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plistName) {
  auto file = files_.find(fileKey(plistName));
  if (file == files_.end()) return;
  // The names are read from the files_ entry itself, which is why it is erased only after the
  // loop.
  for (const std::string& name : file->second) removeSpriteFrameByName(name);
  files_.erase(file);
  refilter();
  // Sheets share frame names ("arrow 01.png" is in three): those that gave
  // one of the names just removed are no longer whole either.
  forgetIncompleteFiles();
}

// Drops each sheet with at least one name no longer in frames_, so that adding it again reloads
// it.
void SpriteFrameCache::forgetIncompleteFiles() {
  std::erase_if(files_, [this](const auto& entry) {
    for (const std::string& name : entry.second)
      if (frames_.find(name) == frames_.end()) return true;
    return false;
  });
}

// Leaves names_ alone: a stale name there costs one fruitless lookup, not a wrong result.
void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  const RefPtr<SpriteFrame> frame = std::move(it->second);  // released once out of the cache
  frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  const auto frames = std::move(frames_);  // released once out of the cache
  frames_.clear();
  files_.clear();
  names_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 means the cache holds the only reference.
    if (it->second->referenceCount() == 1) {
      const RefPtr<SpriteFrame> unused = std::move(it->second);
      it = frames_.erase(it);
    } else {
      ++it;
    }
  }
  refilter();
  // A sheet that lost any frame is no longer loaded: adding it again must
  // bring back all of it, not find it there and add nothing. Its frames still
  // in use stay until they are unused too.
  forgetIncompleteFiles();
}

// The filter can rule a name out but not confirm it, so a hit still needs the map. The returned
// frame stays owned by the cache; a miss is reported and gives null.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
  if (names_.mayHold(name))
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
  reportMissingAsset("frame", name);
  return nullptr;
}

}  // namespace engine
