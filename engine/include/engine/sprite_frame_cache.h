#pragma once
// Sprite frames by name, filled from texture-atlas property lists. The
// atlas's texture is looked for beside the .plist first, then through the
// search paths.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/name_filter.h"
#include "engine/ref_ptr.h"
#include "engine/sprite_frame.h"
#include "engine/string_hash.h"

namespace engine {

class SpriteFrameCache {
 public:
  // Inline: the bot and the battle reach the cache a few million times a run.
  static SpriteFrameCache& instance() {
    static SpriteFrameCache cache;
    return cache;
  }
  ~SpriteFrameCache();

  // Adds every frame of the atlas `plistName`. Loading the same file again
  // does nothing. False when the file or its texture is missing (reported)
  // or the file is not an atlas (logged once); frames already known under
  // the same name are replaced.
  bool addSpriteFramesWithFile(std::string_view plistName);
  // The same with a texture of the caller's choosing.
  bool addSpriteFramesWithFile(std::string_view plistName, Texture* texture);
  void addSpriteFrame(SpriteFrame* frame, std::string_view name);

  // Removes the frames that `plistName` added. A sheet missing any of its
  // frames after a removal counts as not loaded, so adding it again brings
  // all of them back.
  void removeSpriteFramesFromFile(std::string_view plistName);
  void removeSpriteFrameByName(std::string_view name);
  void removeSpriteFrames();
  // Drops every frame nothing else holds.
  void removeUnusedSpriteFrames();

  // Null for an unknown name, reported once as a missing frame.
  SpriteFrame* getSpriteFrameByName(std::string_view name) const;
  // Whether `name` is known, without reporting anything.
  bool hasSpriteFrame(std::string_view name) const {
    return names_.mayHold(name) && frames_.count(name) != 0;
  }
  bool isLoaded(std::string_view plistName) const;
  size_t frameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  bool addFrames(std::string_view plistName, Texture* texture);
  void put(const std::string& name, SpriteFrame* frame);
  void forgetIncompleteFiles();
  // After removals: names gone leave no bits behind to be tested in vain.
  void refilter();

  // Hashed: the bot and the battle ask for frames by name every frame.
  StringMap<RefPtr<SpriteFrame>> frames_;
  NameFilter names_;  // every name in frames_, and perhaps some removed since
  std::map<std::string, std::set<std::string>, std::less<>> files_;  // plist -> frame names it added
};

}  // namespace engine
