#pragma once
// Builds skeletal armatures (bones with rest transforms and atlas pictures)
// and their movements, and writes them as an .ExportJson file with its atlas
// pages (docs/skeletal-format.md). Coordinates are the engine's: y up,
// rotation in degrees clockwise, times in frames at 60 per second.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "draw/atlas.h"

namespace assetgen::draw {

struct BoneDesc {
  std::string name{};
  std::string parent{};  // "" for the armature root
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, z = 0;
  std::vector<std::string> displays{};  // sprite-frame names; empty draws nothing
  double anchorX = 0.5, anchorY = 0.5;  // of every display on the bone
};

// Offsets from the rest transform at one frame (x, y, rotation added; scales
// multiplied). display -1 hides the bone.
struct Key {
  int frame = 0;
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;
  int display = 0;
  std::string event{};
};

class Movement {
 public:
  Movement(std::string name, int duration, bool loop);

  const std::string& name() const { return name_; }
  int duration() const { return duration_; }
  bool loop() const { return loop_; }

  // Adds a key frame for `bone`; keys may come in any order.
  Movement& key(const std::string& bone, Key k);
  // A frame event at `frame` on `bone`. When the bone already moves, the
  // event key takes the interpolated pose there, so the motion is unchanged.
  Movement& event(int frame, const std::string& eventName, const std::string& bone);

  // Key frames of one bone, sorted by frame.
  std::vector<Key> keysOf(const std::string& bone) const;
  std::vector<std::string> bonesWithKeys() const;           // in order of first key
  std::vector<std::pair<int, std::string>> events() const;  // (frame, name), by frame

 private:
  friend class ArmatureFile;
  std::string name_;
  int duration_;
  bool loop_;
  std::vector<std::pair<std::string, std::vector<Key>>> bones_;
  std::vector<Key>& track(const std::string& bone);
};

class Armature {
 public:
  explicit Armature(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Bones are drawn in order of z, then of declaration; a parent must be declared first.
  Armature& bone(BoneDesc desc);
  bool hasBone(const std::string& name) const;
  const std::vector<BoneDesc>& bones() const { return bones_; }

  // A new movement; the name must be unique in the armature.
  Movement& movement(const std::string& name, int duration, bool loop);
  const std::deque<Movement>& movements() const { return movements_; }
  std::deque<Movement>& movements() { return movements_; }  // for passes over a finished recipe
  const Movement* findMovement(const std::string& name) const;

 private:
  std::string name_;
  std::vector<BoneDesc> bones_;
  std::deque<Movement> movements_;  // stable references while a recipe adds more
};

// One .ExportJson file: its armatures and the atlas their pictures come from.
class ArmatureFile {
 public:
  // `fileName` like "Worker.ExportJson"; the atlas pages are named `atlasBase`0, 1, ...
  ArmatureFile(std::string fileName, std::string atlasBase, int maxPageSize = 2048);

  Atlas& atlas() { return atlas_; }
  Armature& armature(const std::string& name);  // adds a new one
  const std::deque<Armature>& armatures() const { return armatures_; }

  // Checks every bone's parent and display frame and every keyed bone (a
  // miss is a recipe bug and stops the generator), then writes the atlas
  // pages and the file into `folder`.
  void write(const std::filesystem::path& folder);
  std::string json();  // the file's text

 private:
  void check();
  std::string fileName_;
  Atlas atlas_;
  std::deque<Armature> armatures_;
};

}  // namespace assetgen::draw
