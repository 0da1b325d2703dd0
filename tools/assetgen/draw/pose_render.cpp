/*
 * Poses a bone hierarchy and paints it with Cairo. poseOf blends one bone's keys for a frame, and
 * place chains the results through the parents into a list of pictures, each with its matrix,
 * sorted back to front. Both poseBounds and drawPose build that list afresh from the same
 * arguments, so the box and the picture agree only if movement and frame match. renderPose
 * measures first, then picks the scale and origin for drawPose. Nothing here clears the canvas.
 */
#include "draw/pose_render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace assetgen::draw {
namespace {

// x' = a x + c y + tx, y' = b x + d y + ty (y up).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Affine then(const Affine& parent) const {  // this, then parent
    return {parent.a * a + parent.c * b,
            parent.b * a + parent.d * b,
            parent.a * c + parent.c * d,
            parent.b * c + parent.d * d,
            parent.a * tx + parent.c * ty + parent.tx,
            parent.b * tx + parent.d * ty + parent.ty};
  }
  void apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + tx;
    oy = b * x + d * y + ty;
  }
};

struct BonePoseNow {
  double x, y, rotation, scaleX, scaleY, opacity;
  int display;
};

// Key values modify the rest pose: position and rotation add, scale multiplies, opacity replaces.
// A bone without keys stays at rest, fully opaque, showing display 0.
BonePoseNow poseOf(const BoneDesc& bone, const Movement* movement, int frame) {
  BonePoseNow p{bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, 255, 0};
  if (!movement) return p;
  std::vector<Key> keys = movement->keysOf(bone.name);
  if (keys.empty()) return p;
  // Finding the first later key relies on keys sorted by frame. Before the first key or after the
  // last, a and b are the same key, so its values hold.
  auto next = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.frame > frame; });
  const Key& a = next == keys.begin() ? keys.front() : *(next - 1);
  const Key& b = next == keys.end() ? a : *next;
  // With keys at frames 10 and 20, frame 15 gives t = 0.5.
  double t = b.frame > a.frame ? std::clamp(double(frame - a.frame) / (b.frame - a.frame), 0.0, 1.0) : 0;
  auto mix = [t](double u, double v) { return u + (v - u) * t; };
  p.x += mix(a.x, b.x);
  p.y += mix(a.y, b.y);
  p.rotation += mix(a.rotation, b.rotation);
  p.scaleX *= mix(a.scaleX, b.scaleX);
  p.scaleY *= mix(a.scaleY, b.scaleY);
  p.opacity = mix(a.opacity, b.opacity);
  // Display indices cannot be blended, so the earlier key's picture stays until the next key is
  // reached.
  p.display = a.display;
  return p;
}

struct Placed {
  const Canvas* picture;
  Affine toArmature;  // picture pixels (y down from top left) to armature space
  double opacity;
  double z;
  size_t order;
};

std::vector<Placed> place(ArmatureFile& file, const Armature& armature, const Movement* movement, int frame) {
  const auto& bones = armature.bones();
  std::vector<Affine> world(bones.size());
  std::vector<Placed> out;
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneDesc& bone = bones[i];
    BonePoseNow p = poseOf(bone, movement, frame);
    double rad = p.rotation * M_PI / 180;
    double cs = std::cos(rad), sn = std::sin(rad);
    // Positive rotation is clockwise with y up: at 90 degrees the x axis maps to (0, -1).
    Affine local{cs * p.scaleX, -sn * p.scaleX, sn * p.scaleY, cs * p.scaleY, p.x, p.y};
    size_t parent = bones.size();
    // Only earlier bones are searched because their world matrices are already done. A parent
    // listed later, or not found, leaves the bone as a root.
    for (size_t j = 0; j < i; ++j)
      if (bones[j].name == bone.parent) parent = j;
    world[i] = parent < bones.size() ? local.then(world[parent]) : local;
    // A negative or out-of-range display hides the bone, but its world matrix is already stored
    // for its children.
    if (p.display < 0 || size_t(p.display) >= bone.displays.size()) continue;
    const Canvas* pic = file.atlas().picture(bone.displays[size_t(p.display)]);
    if (!pic) continue;
    double w = pic->width(), h = pic->height();
    // Pixel (u, v) sits at bone-space (u - ax w, (1 - ay) h - v).
    Affine pixel{1, 0, 0, -1, -bone.anchorX * w, (1 - bone.anchorY) * h};
    // Like the engine, a key's opacity is the bone's own: it does not pass on to children.
    out.push_back({pic, pixel.then(world[i]), std::clamp(p.opacity / 255, 0.0, 1.0), bone.z, i});
  }
  // Stability keeps bone order among equal z, so the later bone is painted on top.
  std::stable_sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
  return out;
}

}  // namespace

PoseBounds poseBounds(ArmatureFile& file, const Armature& armature, const Movement* movement, int frame) {
  PoseBounds b{1e9, 1e9, -1e9, -1e9};
  // Whole picture rectangles count, even at zero opacity, so fading does not change the box.
  for (const Placed& p : place(file, armature, movement, frame)) {
    double w = p.picture->width(), h = p.picture->height();
    for (auto [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
      double x, y;
      p.toArmature.apply(u, v, x, y);
      b.minX = std::min(b.minX, x);
      b.maxX = std::max(b.maxX, x);
      b.minY = std::min(b.minY, y);
      b.maxY = std::max(b.maxY, y);
    }
  }
  // The start values are still crossed when nothing was placed; the result is then an all-zero
  // box.
  if (b.minX > b.maxX) return {};
  return b;
}

void drawPose(ArmatureFile& file, const Armature& armature, Canvas& canvas, double scale, double originX,
              double originY, const Movement* movement, int frame) {
  // Armature (x, y up) to canvas pixels (y down).
  Affine toCanvas{scale, 0, 0, -scale, originX, originY};
  cairo_t* cr = canvas.context();
  for (const Placed& p : place(file, armature, movement, frame)) {
    if (p.opacity <= 0) continue;
    // The picture matrix and toCanvas each flip y, so the pictures come out upright.
    Affine m = p.toArmature.then(toCanvas);
    cairo_save(cr);
    cairo_matrix_t matrix;
    // Cairo's matrix maps user space (picture pixels) to device space: x' = xx x + xy y + x0.
    cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_transform(cr, &matrix);
    cairo_surface_flush(p.picture->surface());
    cairo_set_source_surface(cr, p.picture->surface(), 0, 0);
    cairo_paint_with_alpha(cr, p.opacity);
    cairo_restore(cr);
  }
}

void renderPose(ArmatureFile& file, const Armature& armature, Canvas& canvas, double margin,
                const Movement* movement, int frame) {
  PoseBounds b = poseBounds(file, armature, movement, frame);
  // At least one unit per side keeps an empty or flat box from dividing by zero.
  double bw = std::max(1.0, b.maxX - b.minX), bh = std::max(1.0, b.maxY - b.minY);
  // A 100 by 100 canvas with margin 4 and a 46 by 92 box gives ratios 2 and 1, so s is 1.
  double s = std::min((canvas.width() - 2 * margin) / bw, (canvas.height() - 2 * margin) / bh);
  // The lowest point lands on the margin: with s = 1, minY = -10 and height 100, originY is 86 and
  // the bottom is drawn at 96.
  drawPose(file, armature, canvas, s, canvas.width() / 2.0 - s * (b.minX + b.maxX) / 2,
           canvas.height() - margin + s * b.minY, movement, frame);
}

}  // namespace assetgen::draw
