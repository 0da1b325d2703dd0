/*
 * Collects bones, movements and key frames from recipe calls and turns them into one JSON text
 * with its atlas pages. Armatures go into an ArmatureFile, bones and movements into each armature,
 * and keys into each movement; json() then checks the names they use against each other and walks
 * everything in declaration order. Duplicate names and missing parents stop the process as they
 * are declared, while display frames and keyed bones are checked just before output, so a recipe
 * may mention those before adding them. Producing the text packs the atlas, so its pictures must
 * be complete by then.
 */
#include "draw/armature_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "step.h"

namespace assetgen::draw {
namespace {

using ojson = nlohmann::ordered_json;

// Ends the process with status 1, so callers need no error path after it; std::exit skips the
// destructors of local objects.
[[noreturn]] void recipeBug(const std::string& what) {
  std::fprintf(stderr, "assetgen: %s\n", what.c_str());
  std::exit(1);
}

// Two decimals are plenty for pixels and degrees and keep the files small.
double rounded(double v) {
  // For example 1.238 becomes 123.8, then 124, then 1.24; -0.004 rounds to negative zero, which
  // the next line turns into plain 0.
  double r = std::round(v * 100) / 100;
  return r == 0 ? 0 : r;  // no "-0"
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// A duration below 1 becomes 1, so frames 0 and 1 exist in the shortest movement.
Movement::Movement(std::string name, int duration, bool loop)
    : name_(std::move(name)), duration_(std::max(1, duration)), loop_(loop) {}

// Finds the bone's keys by a linear search and adds an empty track on first use. The returned
// reference lasts only until another bone gets a track, because growing bones_ may move its
// elements.
std::vector<Key>& Movement::track(const std::string& bone) {
  for (auto& [name, keys] : bones_)
    if (name == bone) return keys;
  bones_.push_back({bone, {}});
  return bones_.back().second;
}

// Keeps each track strictly ascending with one key per frame; event() relies on that order when it
// looks for neighbours.
Movement& Movement::key(const std::string& bone, Key k) {
  // Frames outside the movement land on its ends: with duration 30, a key at 45 becomes the key at
  // 30 and replaces the pose already there.
  k.frame = std::clamp(k.frame, 0, duration_);
  auto& keys = track(bone);
  auto at = std::find_if(keys.begin(), keys.end(), [&](const Key& o) { return o.frame == k.frame; });
  if (at != keys.end()) {
    // Two keys on one frame: the new pose wins, an event already there stays.
    if (k.event.empty()) k.event = at->event;
    *at = k;
  } else {
    // No key has this frame here, so inserting before the first later key keeps the track sorted.
    keys.insert(std::upper_bound(keys.begin(), keys.end(), k,
                                 [](const Key& a, const Key& b) { return a.frame < b.frame; }),
                k);
  }
  return *this;
}

Movement& Movement::event(int frame, const std::string& eventName, const std::string& bone) {
  frame = std::clamp(frame, 0, duration_);
  auto& keys = track(bone);
  Key k;
  k.frame = frame;
  // On a bone without keys the event key keeps Key's default values, which is the rest pose.
  if (!keys.empty()) {
    auto next = std::find_if(keys.begin(), keys.end(), [&](const Key& o) { return o.frame >= frame; });
    if (next != keys.end() && next->frame == frame) {
      // Repeating the same event on the same bone and frame is accepted; only a different name is
      // an error, since a key holds one event.
      if (!next->event.empty() && next->event != eventName)
        recipeBug("movement " + name_ + ": two events on bone " + bone + " at frame " +
                  std::to_string(frame));
      next->event = eventName;
      return *this;
    }
    // Before the first key or after the last one, a and b are the same key, so t is 0 and the
    // nearest pose is held.
    const Key& a = next == keys.begin() ? *next : *(next - 1);
    const Key& b = next == keys.end() ? a : *next;
    // With keys at frames 10 and 20 and x going from 0 to 8, an event at 15 gives t = 0.5 and x =
    // 4.
    double t = b.frame > a.frame ? double(frame - a.frame) / (b.frame - a.frame) : 0;
    k.x = lerp(a.x, b.x, t);
    k.y = lerp(a.y, b.y, t);
    k.rotation = lerp(a.rotation, b.rotation, t);
    k.scaleX = lerp(a.scaleX, b.scaleX, t);
    k.scaleY = lerp(a.scaleY, b.scaleY, t);
    k.opacity = lerp(a.opacity, b.opacity, t);
    // A display is an index and can't be blended, so the earlier key's picture stays until the
    // next key.
    k.display = a.display;
  }
  k.event = eventName;
  return key(bone, k);
}

// Returns a copy, and an empty list for a bone without a track; unlike track() it never creates
// one.
std::vector<Key> Movement::keysOf(const std::string& bone) const {
  for (const auto& [name, keys] : bones_)
    if (name == bone) return keys;
  return {};
}

std::vector<std::string> Movement::bonesWithKeys() const {
  std::vector<std::string> out;
  for (const auto& entry : bones_) out.push_back(entry.first);
  return out;
}

std::vector<std::pair<int, std::string>> Movement::events() const {
  std::vector<std::pair<int, std::string>> out;
  for (const auto& entry : bones_)
    for (const Key& k : entry.second)
      if (!k.event.empty()) out.push_back({k.frame, k.event});
  // The stable sort leaves events on the same frame in the order their bones were first keyed.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return out;
}

// A bone isn't in the list while its own parent is looked up, so it can't be its own parent, and
// parents come before their children in bones_.
Armature& Armature::bone(BoneDesc desc) {
  if (hasBone(desc.name)) recipeBug("armature " + name_ + ": bone " + desc.name + " declared twice");
  if (!desc.parent.empty() && !hasBone(desc.parent))
    recipeBug("armature " + name_ + ": bone " + desc.name + " has an undeclared parent " + desc.parent);
  bones_.push_back(std::move(desc));
  return *this;
}

bool Armature::hasBone(const std::string& name) const {
  return std::any_of(bones_.begin(), bones_.end(), [&](const BoneDesc& b) { return b.name == name; });
}

// The returned reference survives later calls, because appending to a deque doesn't move its
// elements.
Movement& Armature::movement(const std::string& name, int duration, bool loop) {
  if (findMovement(name)) recipeBug("armature " + name_ + ": movement \"" + name + "\" declared twice");
  movements_.emplace_back(name, duration, loop);
  return movements_.back();
}

const Movement* Armature::findMovement(const std::string& name) const {
  for (const Movement& m : movements_)
    if (m.name() == name) return &m;
  return nullptr;
}

ArmatureFile::ArmatureFile(std::string fileName, std::string atlasBase, int maxPageSize)
    : fileName_(std::move(fileName)), atlas_(std::move(atlasBase), /*indexedPages=*/true, maxPageSize) {}

Armature& ArmatureFile::armature(const std::string& name) {
  for (const Armature& a : armatures_)
    if (a.name() == name) recipeBug(fileName_ + ": armature " + name + " declared twice");
  armatures_.emplace_back(name);
  return armatures_.back();
}

// Covers the names that could not be checked when they were given. Parents need no second look,
// since Armature::bone() already refused undeclared ones.
void ArmatureFile::check() {
  for (const Armature& a : armatures_) {
    for (const BoneDesc& b : a.bones())
      for (const std::string& frame : b.displays)
        if (!atlas_.has(frame)) recipeBug(fileName_ + ": bone " + b.name + " shows unknown frame " + frame);
    for (const Movement& m : a.movements())
      for (const std::string& bone : m.bonesWithKeys())
        if (!a.hasBone(bone))
          recipeBug(fileName_ + ": movement \"" + m.name() + "\" keys unknown bone " + bone);
  }
}

std::string ArmatureFile::json() {
  check();
  ojson root;
  root["format"] = "gatedefence-armature";
  root["version"] = 1;
  root["frameRate"] = 60;
  // Packs the atlas, after which adding a picture stops the generator. check() runs first so that
  // an unknown frame is reported before packing.
  root["atlases"] = atlas_.plistNames();
  ojson armatures = ojson::array();
  ojson animations = ojson::array();
  for (const Armature& a : armatures_) {
    ojson bones = ojson::array();
    for (const BoneDesc& b : a.bones()) {
      ojson displays = ojson::array();
      for (const std::string& frame : b.displays)
        displays.push_back(
            {{"frame", frame}, {"anchorX", rounded(b.anchorX)}, {"anchorY", rounded(b.anchorY)}});
      bones.push_back({{"name", b.name},
                       {"parent", b.parent},
                       {"x", rounded(b.x)},
                       {"y", rounded(b.y)},
                       {"rotation", rounded(b.rotation)},
                       {"scaleX", rounded(b.scaleX)},
                       {"scaleY", rounded(b.scaleY)},
                       {"z", rounded(b.z)},
                       {"displays", displays}});
    }
    armatures.push_back({{"name", a.name()}, {"bones", bones}});

    ojson movements = ojson::array();
    for (const Movement& m : a.movements()) {
      ojson boneKeys = ojson::object();
      // Bone order of the armature, so same-frame events arrive in a fixed order.
      for (const BoneDesc& b : a.bones()) {
        std::vector<Key> keys = m.keysOf(b.name);
        // Bones without keys are left out of the movement altogether.
        if (keys.empty()) continue;
        ojson list = ojson::array();
        for (const Key& k : keys) {
          ojson key = {{"frame", k.frame},
                       {"x", rounded(k.x)},
                       {"y", rounded(k.y)},
                       {"rotation", rounded(k.rotation)},
                       {"scaleX", rounded(k.scaleX)},
                       {"scaleY", rounded(k.scaleY)}};
          // Opacity 255 and display 0 are omitted as defaults. An opacity of 300 passes the test
          // and is written as 255.
          if (k.opacity != 255) key["opacity"] = rounded(std::clamp(k.opacity, 0.0, 255.0));
          if (k.display != 0) key["display"] = k.display;
          if (!k.event.empty()) key["event"] = k.event;
          list.push_back(std::move(key));
        }
        boneKeys[b.name] = std::move(list);
      }
      movements.push_back({{"name", m.name()},
                           {"duration", m.duration()},
                           {"loop", m.loop()},
                           {"bones", std::move(boneKeys)}});
    }
    animations.push_back({{"armature", a.name()}, {"movements", std::move(movements)}});
  }
  root["armatures"] = std::move(armatures);
  root["animations"] = std::move(animations);
  // ordered_json keeps keys in insertion order, so this code's order of assignments is the order
  // in the file.
  return root.dump(1) + "\n";
}

// Builds the text first, so a failed check ends the process before anything is written to the
// folder.
void ArmatureFile::write(const std::filesystem::path& folder) {
  std::string text = json();
  atlas_.write(folder);
  writeFileIfChanged(folder / fileName_, text);
}

}  // namespace assetgen::draw
