#pragma once
// Review sheets of the skeletal movements: every movement of an armature as
// a strip of evenly spaced frames (plus the frames that carry events), drawn
// the way the engine poses them, all at one scale over a common ground line,
// so walking, striking, falling and recoiling can be judged frame by frame.

#include <filesystem>
#include <string>
#include <vector>

#include "draw/armature_writer.h"

namespace assetgen::review {

// Frames shown for a movement: `count` evenly spaced over 0..duration, and
// the first frame of every event not already shown, sorted and unique.
std::vector<int> sampleFrames(const draw::Movement& m, int count = 8);

// Key pairs of one bone whose rotation changes by more than half a turn
// between neighbouring keys: interpolation spins the long way round there.
struct SpinWarning {
  std::string movement, bone;
  int fromFrame, toFrame;
  double delta;
};
std::vector<SpinWarning> spinWarnings(const draw::Armature& armature);

// One PNG per armature whose name contains `filter` (all when empty), named
// after the armature, and movements.txt listing each movement's duration,
// loop flag and events, then any spin warnings. Returns the sheets written.
int writeMotionSheets(const std::filesystem::path& outDir, const std::string& filter = "");

}  // namespace assetgen::review
