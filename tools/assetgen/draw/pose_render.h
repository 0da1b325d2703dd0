#pragma once
// Draws an armature in its rest pose (or a movement's pose at one frame) onto
// a canvas, the way the engine would: portraits, contact sheets and checks.

#include <string>

#include "draw/armature_writer.h"

namespace assetgen::draw {

struct PoseBounds {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // armature space, y up
};

// Union of the display rectangles of the pose (the armature's bounding box).
PoseBounds poseBounds(ArmatureFile& file, const Armature& armature, const Movement* movement = nullptr,
                      int frame = 0);

// Draws the pose at `scale` canvas pixels per armature unit with the
// armature's origin at canvas pixel (originX, originY).
void drawPose(ArmatureFile& file, const Armature& armature, Canvas& canvas, double scale, double originX,
              double originY, const Movement* movement = nullptr, int frame = 0);

// Draws the pose scaled to fit `canvas` with `margin` pixels on each side,
// centred horizontally and standing on the bottom margin.
void renderPose(ArmatureFile& file, const Armature& armature, Canvas& canvas, double margin = 4,
                const Movement* movement = nullptr, int frame = 0);

}  // namespace assetgen::draw
