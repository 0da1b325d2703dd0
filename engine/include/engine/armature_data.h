#pragma once
// Shared data of skeletal armatures as read from a `.ExportJson` file (see
// docs/skeletal-format.md): bones with rest transforms and displays, and the
// movements with their per-bone key frames. Many Armature nodes share one
// ArmatureData; playback state lives in each node.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// What one file may declare, bounded as pictures are: many times what any
// armature of the game uses (a dozen bones, two-second movements), far from
// what would stall a frame or keep a battle waiting for ever on a movement.
// Whatever lies beyond is left out (a movement's length is cut to the
// limit) and the file is named in the log.
struct ArmatureLimits {
  static constexpr std::size_t kArmatures = 64;
  static constexpr std::size_t kBones = 256;
  static constexpr std::size_t kDisplaysPerBone = 64;
  static constexpr std::size_t kMovements = 256;
  static constexpr int kDurationFrames = 60 * 60;  // one minute
  static constexpr std::size_t kKeyFramesPerBone = 1024;
};

struct BoneDisplay {
  std::string frame;  // sprite-frame name
  Vec2 anchor{0.5f, 0.5f};
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, or -1 for the armature root
  Vec2 position;
  float rotation = 0;  // degrees clockwise
  Vec2 scale{1, 1};
  float z = 0;
  std::vector<BoneDisplay> displays;
};

struct KeyFrame {
  int frame = 0;
  Vec2 offset;
  float rotation = 0;
  Vec2 scale{1, 1};
  float opacity = 255;
  int display = 0;  // -1 hides the bone
  std::string event;
};

struct MovementData {
  std::string name;
  int duration = 1;  // frames at 60 per second
  bool loop = false;
  // Indexed like ArmatureData::bones; an empty list leaves the bone at rest.
  std::vector<std::vector<KeyFrame>> boneFrames;
};

struct ArmatureData {
  std::string name;
  std::vector<BoneData> bones;
  std::vector<MovementData> movements;

  const MovementData* movement(std::string_view movementName) const;
  int movementIndex(std::string_view movementName) const;  // -1 when absent
  int boneIndex(std::string_view boneName) const;          // -1 when absent
};

struct ArmatureFileData {
  std::vector<std::string> atlases;
  std::vector<ArmatureData> armatures;
};

// Parses the text of a `.ExportJson` file. Never throws: members of the wrong
// type take their defaults, and anything malformed is logged once under
// `sourceName`. Returns false when the text is not a usable file at all
// (then `out` is empty).
bool parseArmatureFile(std::string_view json, std::string_view sourceName, ArmatureFileData& out);

// The transform a bone has at one moment of a movement, relative to its parent.
struct BonePose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  float opacity = 255;
  int display = 0;
};

// Poses of every bone at `frame` (fractional) of `movement`; a null movement
// gives the rest pose. `out` is resized to the bone count and reused.
void evaluatePose(const ArmatureData& armature, const MovementData* movement, float frame,
                  std::vector<BonePose>& out);

// Local transform of a pose: translate, rotate clockwise, scale.
AffineTransform poseTransform(const BonePose& pose);

}  // namespace engine
