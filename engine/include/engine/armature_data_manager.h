#pragma once
// The registry of skeletal data: `.ExportJson` files by name, the armatures
// they define, and the atlases their displays come from. Armature nodes
// share the data by reference, so removing a file while its armatures are
// still on screen is safe; new armatures of that name can no longer be made.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/armature_data.h"

namespace engine {

class ArmatureDataManager {
 public:
  static ArmatureDataManager& instance();
  static ArmatureDataManager* getInstance() { return &instance(); }

  // Reads `file` through FileLookup, registers its armatures and adds its
  // atlases to the sprite-frame cache (each atlas is looked for beside the
  // file first). Adding a file again does nothing. False when the file is
  // missing (reported once) or unusable (logged once). An armature name that
  // another file already defines is taken from the newer file.
  bool addArmatureFileInfo(std::string_view file);
  // Registers data already parsed (or made in code) under the name `file`,
  // as addArmatureFileInfo would; its atlases go through the file lookup.
  void addArmatureFileData(std::string_view file, ArmatureFileData data);
  // Unregisters the file's armatures and removes the atlases no other
  // registered file still uses.
  void removeArmatureFileInfo(std::string_view file);
  void removeAll();

  bool isFileLoaded(std::string_view file) const { return files_.count(file) != 0; }
  // Null when no registered file defines `name`; reports nothing.
  std::shared_ptr<const ArmatureData> getArmatureData(std::string_view name) const;

 private:
  ArmatureDataManager() = default;
  struct FileEntry {
    std::vector<std::string> armatures;
    std::vector<std::string> atlases;  // as given to the sprite-frame cache
  };
  void releaseAtlas(const std::string& atlas);
  void registerFile(std::string_view file, ArmatureFileData data, const std::string& folder);

  std::map<std::string, FileEntry, std::less<>> files_;
  std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> armatures_;
  std::map<std::string, std::string, std::less<>> armatureOwner_;  // armature -> file
  std::map<std::string, int, std::less<>> atlasUsers_;
};

}  // namespace engine
