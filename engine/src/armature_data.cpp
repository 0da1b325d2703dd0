/*
 * Turns the JSON text of an armature file into ArmatureFileData and works out bone poses from it.
 * parseArmatureFile reads the armatures with their bones before the animations, because movements
 * store their key frames by bone index. Members are read through a Reader, which puts a default in
 * place of a missing or mistyped one, so the parse fails only when the text is not a JSON object.
 * evaluatePose then lays a movement's key frames over each bone's rest pose, and poseTransform
 * makes a matrix of one such pose.
 */
#include "engine/armature_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Keeps only a view of the source name, so the text behind it must outlive the reader. A missing
// member gives the default silently; one of the wrong type gives it with a complaint.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  float number(const json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) {
      complain(std::string("member \"") + key + "\" is not a number");
      return fallback;
    }
    double v = it->get<double>();
    if (!std::isfinite(v)) {
      complain(std::string("member \"") + key + "\" is not finite");
      return fallback;
    }
    return float(v);
  }

  // Reads through number(), so a fraction is cut toward zero: 2.9 gives 2. The range is checked
  // before the cast, since converting a float that does not fit an int is undefined.
  int integer(const json& object, const char* key, int fallback) {
    float v = number(object, key, float(fallback));
    if (v > 1e9f || v < -1e9f) {
      complain(std::string("member \"") + key + "\" is out of range");
      return fallback;
    }
    return int(v);
  }

  bool boolean(const json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) {
      complain(std::string("member \"") + key + "\" is not a boolean");
      return fallback;
    }
    return it->get<bool>();
  }

  std::string string(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) {
      complain(std::string("member \"") + key + "\" is not a string");
      return {};
    }
    return it->get<std::string>();
  }

  // The member as an array or object of the wanted kind, else an empty one.
  const json& array(const json& object, const char* key) { return member(object, key, json::value_t::array); }
  const json& map(const json& object, const char* key) { return member(object, key, json::value_t::object); }

  // Every complaint about one source goes to logOnce under the same key, whichever member it
  // concerns.
  void complain(const std::string& what) {
    // Built by appending: GCC 12 misreports `"literal" + std::string` (-Wrestrict).
    std::string message = "\"";
    message.append(source_).append("\": ").append(what);
    logOnce("armature-file:" + std::string(source_), LogLevel::Warning, "armature", message);
  }

 private:
  // Returns a reference, either into the parsed document or to one of two static empties, so
  // callers can loop over the result without a null check or a copy. The reference into the
  // document is good only while the root value lives.
  const json& member(const json& object, const char* key, json::value_t kind) {
    static const json emptyArray = json::array();
    static const json emptyObject = json::object();
    const json& empty = kind == json::value_t::array ? emptyArray : emptyObject;
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (it->type() != kind) {
      complain(std::string("member \"") + key + "\" has the wrong type");
      return empty;
    }
    return *it;
  }

  std::string_view source_;
};

// A parent is looked up among the bones already in `armature`, and the caller adds this bone only
// afterwards. So a parent's index is always below its child's: the bone at index 2 can name only
// those at 0 and 1, and neither itself nor a cycle is possible. An unknown parent leaves the index
// at -1, and the bone is kept.
BoneData readBone(Reader& r, const json& j, const ArmatureData& armature) {
  BoneData bone;
  bone.name = r.string(j, "name");
  std::string parent = r.string(j, "parent");
  if (!parent.empty()) {
    bone.parent = armature.boneIndex(parent);
    if (bone.parent < 0)
      r.complain("bone \"" + bone.name + "\" names an unknown or later parent \"" + parent + "\"");
  }
  bone.position = {r.number(j, "x", 0), r.number(j, "y", 0)};
  bone.rotation = r.number(j, "rotation", 0);
  bone.scale = {r.number(j, "scaleX", 1), r.number(j, "scaleY", 1)};
  bone.z = r.number(j, "z", 0);
  for (const json& d : r.array(j, "displays")) {
    if (!d.is_object()) continue;
    // Checked before the push, so a full list drops the remaining displays but keeps the bone and
    // those already read.
    if (bone.displays.size() == ArmatureLimits::kDisplaysPerBone) {
      r.complain("bone \"" + bone.name + "\" has more displays than " +
                 std::to_string(ArmatureLimits::kDisplaysPerBone));
      break;
    }
    bone.displays.push_back(
        {r.string(d, "frame"), {r.number(d, "anchorX", 0.5f), r.number(d, "anchorY", 0.5f)}});
  }
  return bone;
}

// The defaults change nothing: no offset or rotation, scale 1 and full opacity, so a key that
// gives only its frame shows the bone in its rest pose. The frame is held within the movement:
// with a duration of 30, a key at 45 moves to 30.
KeyFrame readKeyFrame(Reader& r, const json& j, int duration) {
  KeyFrame key;
  key.frame = std::clamp(r.integer(j, "frame", 0), 0, duration);
  key.offset = {r.number(j, "x", 0), r.number(j, "y", 0)};
  key.rotation = r.number(j, "rotation", 0);
  key.scale = {r.number(j, "scaleX", 1), r.number(j, "scaleY", 1)};
  key.opacity = std::clamp(r.number(j, "opacity", 255), 0.0f, 255.0f);
  key.display = r.integer(j, "display", 0);
  key.event = r.string(j, "event");
  return key;
}

// The duration must be settled first, both its minimum of 1 and its upper limit, because each key
// frame is clamped to it. The bones of `armature` must already be complete, as key frames are
// filed by bone index.
MovementData readMovement(Reader& r, const json& j, const ArmatureData& armature) {
  MovementData movement;
  movement.name = r.string(j, "name");
  movement.duration = std::max(1, r.integer(j, "duration", 1));
  if (movement.duration > ArmatureLimits::kDurationFrames) {
    r.complain("movement \"" + movement.name + "\" lasts " + std::to_string(movement.duration) +
               " frames, cut to " + std::to_string(ArmatureLimits::kDurationFrames));
    movement.duration = ArmatureLimits::kDurationFrames;
  }
  movement.loop = r.boolean(j, "loop", false);
  // One slot for each bone, so boneFrames[i] belongs to bones[i]. A bone the movement does not
  // mention keeps an empty list and stays in its rest pose.
  movement.boneFrames.resize(armature.bones.size());
  for (auto& [boneName, frames] : r.map(j, "bones").items()) {
    int bone = armature.boneIndex(boneName);
    if (bone < 0) {
      r.complain("movement \"" + movement.name + "\" animates unknown bone \"" + boneName + "\"");
      continue;
    }
    if (!frames.is_array()) continue;
    auto& keys = movement.boneFrames[size_t(bone)];
    for (const json& k : frames) {
      if (!k.is_object()) continue;
      if (keys.size() == ArmatureLimits::kKeyFramesPerBone) {
        r.complain("movement \"" + movement.name + "\" has more key frames for bone \"" + boneName +
                   "\" than " + std::to_string(ArmatureLimits::kKeyFramesPerBone));
        break;
      }
      keys.push_back(readKeyFrame(r, k, movement.duration));
    }
    // evaluatePose searches these keys by halving, which needs them in frame order. The stable
    // sort keeps keys of equal frame in file order, so the last one written is the one in force
    // from that frame on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
  }
  return movement;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// The pointer leads into `movements` and is lost when that vector grows or is destroyed.
const MovementData* ArmatureData::movement(std::string_view movementName) const {
  int i = movementIndex(movementName);
  return i < 0 ? nullptr : &movements[size_t(i)];
}

int ArmatureData::movementIndex(std::string_view movementName) const {
  for (size_t i = 0; i < movements.size(); ++i)
    if (movements[i].name == movementName) return int(i);
  return -1;
}

// When two bones share a name, the first is found; -1 means there is none.
int ArmatureData::boneIndex(std::string_view boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return int(i);
  return -1;
}

// `out` is cleared first, so nothing from an earlier parse remains, even on failure. An object
// with none of the expected members still counts as success and gives empty data.
bool parseArmatureFile(std::string_view text, std::string_view sourceName, ArmatureFileData& out) {
  out = {};
  Reader r(sourceName);
  // With exceptions off, a syntax error comes back as a discarded value, which the next line
  // tests.
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    r.complain("not a JSON object");
    return false;
  }
  for (const json& a : r.array(root, "atlases"))
    if (a.is_string()) out.atlases.push_back(a.get<std::string>());

  for (const json& a : r.array(root, "armatures")) {
    if (!a.is_object()) continue;
    if (out.armatures.size() == ArmatureLimits::kArmatures) {
      r.complain("more armatures than " + std::to_string(ArmatureLimits::kArmatures));
      break;
    }
    ArmatureData armature;
    armature.name = r.string(a, "name");
    for (const json& b : r.array(a, "bones")) {
      if (!b.is_object()) continue;
      if (armature.bones.size() == ArmatureLimits::kBones) {
        r.complain("armature \"" + armature.name + "\" has more bones than " +
                   std::to_string(ArmatureLimits::kBones));
        break;
      }
      // readBone runs before the push, so it sees only the earlier bones.
      armature.bones.push_back(readBone(r, b, armature));
    }
    out.armatures.push_back(std::move(armature));
  }
  // A second pass over the root, so an animation finds its armature wherever the two stand in the
  // file. Several entries may name the same armature; their movements add up toward one limit.
  for (const json& anim : r.array(root, "animations")) {
    if (!anim.is_object()) continue;
    std::string owner = r.string(anim, "armature");
    auto it = std::find_if(out.armatures.begin(), out.armatures.end(),
                           [&](const ArmatureData& a) { return a.name == owner; });
    if (it == out.armatures.end()) {
      r.complain("animations for unknown armature \"" + owner + "\"");
      continue;
    }
    for (const json& m : r.array(anim, "movements")) {
      if (!m.is_object()) continue;
      if (it->movements.size() == ArmatureLimits::kMovements) {
        r.complain("armature \"" + owner + "\" has more movements than " +
                   std::to_string(ArmatureLimits::kMovements));
        break;
      }
      it->movements.push_back(readMovement(r, m, *it));
    }
  }
  return true;
}

// Each pose is relative to the bone's own rest pose; parents are not applied here. Offsets and
// rotation are added and scale is multiplied. `frame` is not wrapped, so a time past the last key
// holds that key. With x offset 0 at frame 0 and 10 at frame 20, frame 5 gives t = 0.25 and an
// offset of 2.5.
void evaluatePose(const ArmatureData& armature, const MovementData* movement, float frame,
                  std::vector<BonePose>& out) {
  out.resize(armature.bones.size());
  for (size_t i = 0; i < armature.bones.size(); ++i) {
    const BoneData& bone = armature.bones[i];
    BonePose& pose = out[i];
    pose = {bone.position, bone.rotation, bone.scale, 255, 0};
    if (!movement || i >= movement->boneFrames.size()) continue;
    const auto& keys = movement->boneFrames[i];
    if (keys.empty()) continue;

    // The last key at or before `frame`, and the one after it.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const KeyFrame& k) { return f < float(k.frame); });
    // Before the first key, both `a` and `b` are that key, and after the last key both are the
    // last one. Then t stays 0 and the key's values are used unblended.
    const KeyFrame& a = next == keys.begin() ? keys.front() : *(next - 1);
    const KeyFrame& b = next == keys.end() ? a : *next;
    float t = 0;
    // The frame test also keeps the division below from having a zero divisor.
    if (&a != &b && b.frame > a.frame)
      t = std::clamp((frame - float(a.frame)) / float(b.frame - a.frame), 0.0f, 1.0f);

    pose.position = bone.position + Vec2(lerp(a.offset.x, b.offset.x, t), lerp(a.offset.y, b.offset.y, t));
    pose.rotation = bone.rotation + lerp(a.rotation, b.rotation, t);
    pose.scale = {bone.scale.x * lerp(a.scale.x, b.scale.x, t), bone.scale.y * lerp(a.scale.y, b.scale.y, t)};
    pose.opacity = lerp(a.opacity, b.opacity, t);
    // A display index cannot be blended, so the picture changes only when the next key is reached.
    pose.display = a.display;
  }
}

// Scale is applied first, then rotation, then the move to the position. At 90 degrees and scale 1,
// the point (1, 0) turns to (0, -1) before the move.
AffineTransform poseTransform(const BonePose& pose) {
  // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
  float rad = degreesToRadians(pose.rotation);
  float c = std::cos(rad), s = std::sin(rad);
  return {c * pose.scale.x, -s * pose.scale.x, s * pose.scale.y,
          c * pose.scale.y, pose.position.x,   pose.position.y};
}

}  // namespace engine
