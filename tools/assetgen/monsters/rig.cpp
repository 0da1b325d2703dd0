/*
 * Draws a cartoon figure part by part and gives it keyframed movements. buildHumanoid() paints the
 * limbs into the atlas through addPart(), hangs them on a tree of bones and returns the
 * measurements by which the movement builders scale their poses. Those builders list channel
 * values at fractions of the duration in a Motion, whose destructor turns them into complete frame
 * keys, so a movement has its keys only once its Motion has gone out of scope. inheritOpacity()
 * rewrites finished keys and therefore belongs after the bones and movements are complete.
 */
#include "monsters/rig.h"

#include <algorithm>
#include <cmath>

namespace assetgen::monsters {

using draw::Key;
using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

namespace {

constexpr double kPad = 4;  // room for the outline around every part

// The gradient runs between the canvas rows y0 and y1, not relative to the shape, so callers pass
// rows that match the shape being filled.
Style shaded(const Color& c, double y0, double y1, double outline = 3) {
  return {Paint::vertical(y0, y1, c, 0.22), palette::outline, outline, true};
}

// Rounds up so that a canvas is not smaller than the drawing computed for it; 42.7 becomes 43.
int px(double v) { return int(std::ceil(v)); }

}  // namespace

// The pivot is given in canvas pixels from the top left, while the returned anchor is a fraction
// measured from the bottom left, hence the flip of y. On a 50 by 100 canvas a pivot of (25, 10)
// gives the anchor (0.5, 0.9). The drawer runs before this returns, so it may capture the caller's
// locals by reference.
Anchor addPart(ArmatureFile& file, const std::string& frame, int w, int h, double pivotX, double pivotY,
               const PartDrawer& draw) {
  Canvas& c = file.atlas().add(frame, w, h);
  draw(c, w, h);
  return {pivotX / w, 1 - pivotY / h};
}

// Draws the prop and hangs it on a new bone in one step. The pivot is the point of the picture
// that lands on (x, y), measured from the parent bone, and the part turns about it; a grip point
// as pivot with Humanoid::hand as parent makes a tool follow the front arm. The frame name is also
// the bone's single display.
void addProp(ArmatureFile& file, Armature& armature, const std::string& boneName, const std::string& parent,
             const std::string& frame, int w, int h, double pivotX, double pivotY, double x, double y,
             double rotation, double z, const PartDrawer& draw) {
  Anchor an = addPart(file, frame, w, h, pivotX, pivotY, draw);
  armature.bone({.name = boneName,
                 .parent = parent,
                 .x = x,
                 .y = y,
                 .rotation = rotation,
                 .z = z,
                 .displays = {frame},
                 .anchorX = an.x,
                 .anchorY = an.y});
}

// Every measure is a share of the height: for 100 the legs are 34, the shoulders lie at 61, the
// neck at 65 and the arms are 29 long. A change to these shares moves the joints and resizes the
// pictures together, since both are computed from the same values. Bulk widens limbs and torso but
// leaves the joint heights alone.
Humanoid buildHumanoid(ArmatureFile& file, Armature& a, const HumanoidLook& look) {
  const double H = look.height;
  Humanoid h{};
  h.height = H;
  h.legLength = 0.34 * H;
  // The leg picture puts the sole exactly one leg length below its pivot, so a figure without a
  // seat offset stands with its soles at y 0 of the root.
  h.hipY = h.legLength;
  h.shoulderY = h.hipY + 0.27 * H;
  h.neckY = h.hipY + 0.31 * H;
  h.armLength = 0.29 * H;
  h.armRest = look.armRest;
  h.hipX = look.seatX;
  // The real height of the hips, seat included. hipY stays the unseated value, because the
  // shoulder and neck heights are compared with it to get offsets within the body.
  h.hipAbove = h.hipY + look.seatY;
  const double limbW = 0.09 * H * look.bulk;
  const double torsoW = 0.25 * H * look.bulk;
  // The outline grows with the figure but stays at least 2 wide: a height of 200 gives 4, anything
  // up to 100 gives 2.
  const double outline = std::max(2.0, H / 50);
  const std::string p = look.prefix + "_";

  // Legs: trouser leg and a shoe pointing forward (left).
  auto legPicture = [&](const std::string& name, const Color& pants, const Color& shoes) {
    double toe = 0.07 * H;
    if (look.seated) {
      // Thigh forward from the hip, shin down from the knee, shoe on the peg.
      double thigh = 0.55 * h.legLength, shin = 0.5 * h.legLength;
      int w = px(thigh + limbW + toe + 2 * kPad), hh = px(shin + limbW + 2 * kPad);
      // The hip sits at the right end, as the figure faces left. With height 100 and bulk 1 the
      // canvas is 43 wide, the hip lies at 34.5 and the knee 18.7 further left at 15.8, which
      // leaves room for the toe in front of the shin.
      double pivX = w - kPad - limbW / 2, pivY = kPad + limbW / 2, kneeX = pivX - thigh;
      return addPart(file, p + name + ".png", w, hh, pivX, pivY, [&](Canvas& c, double, double) {
        double soleY = pivY + shin, shoeH = limbW * 0.75;
        // The shin goes first so that the thigh covers its top at the knee and the shoe covers its
        // lower end; the shin stops inside the shoe and does not reach the sole.
        c.roundRect(kneeX - limbW / 2, kPad, limbW, soleY - kPad - shoeH * 0.5, limbW * 0.4,
                    shaded(pants, kPad, soleY, outline));
        c.roundRect(kneeX - limbW / 2, kPad, thigh + limbW, limbW, limbW * 0.45,
                    shaded(pants, kPad, kPad + limbW, outline));
        c.roundRect(kPad, soleY - shoeH, limbW + toe, shoeH, shoeH * 0.45,
                    shaded(shoes, soleY - shoeH, soleY, outline));
        // The optional hook comes last, so its drawing lies over the limb. It receives the whole
        // canvas size and runs for the back leg as well as the front one.
        if (look.legDecor) look.legDecor(c, w, hh);
      });
    }
    int w = px(limbW + toe + 2 * kPad + 2), hh = px(h.legLength + limbW / 2 + 2 * kPad);
    // The pivot is the centre of the rounded upper end, so the leg can swing without its top
    // shifting away from the hip. It lies right of the middle, because the toe takes up the left
    // side.
    double pivX = kPad + toe + limbW / 2, pivY = kPad + limbW / 2;
    return addPart(file, p + name + ".png", w, hh, pivX, pivY, [&](Canvas& c, double, double) {
      double soleY = pivY + h.legLength;
      double shoeH = limbW * 0.75;
      c.roundRect(pivX - limbW / 2, kPad, limbW, soleY - kPad - shoeH * 0.5, limbW * 0.4,
                  shaded(pants, kPad, soleY, outline));
      c.roundRect(kPad, soleY - shoeH, limbW + toe, shoeH, shoeH * 0.45,
                  shaded(shoes, soleY - shoeH, soleY, outline));
      if (look.legDecor) look.legDecor(c, w, hh);
    });
  };
  // The far limbs are darker copies of the near ones, which keeps the two apart where they
  // overlap.
  Anchor legB = legPicture("leg_back", look.pants.darker(0.18), look.shoes.darker(0.15));
  Anchor legF = legPicture("leg_front", look.pants, look.shoes);

  // Arms: sleeve, forearm and a hand at the end, hanging down from the shoulder.
  auto armPicture = [&](const std::string& name, const Color& sleeve, const Color& skin) {
    double handR = limbW * 0.62;
    // The width follows the hand when that is wider than the sleeve, which it is with a radius of
    // 0.62 limb widths. The height ends at the bottom of the hand, so the fingertips, a tenth of
    // the radius lower, use a little of the padding.
    int w = px(std::max(limbW, 2 * handR) + 2 * kPad), hh = px(h.armLength + limbW / 2 + handR + 2 * kPad);
    double pivX = w / 2.0, pivY = kPad + limbW / 2;
    return addPart(file, p + name + ".png", w, hh, pivX, pivY, [&](Canvas& c, double, double) {
      double end = pivY + h.armLength;
      // Drawn from the shoulder down in bare skin, then covered by the wider sleeve on its upper
      // part and by the hand at its end, so neither joint needs an exact edge.
      c.roundRect(pivX - limbW * 0.4, pivY, limbW * 0.8, end - pivY, limbW * 0.4,
                  shaded(skin, pivY, end, outline));
      c.roundRect(pivX - limbW / 2, kPad, limbW, h.armLength * 0.55, limbW * 0.45,
                  shaded(sleeve, kPad, kPad + h.armLength * 0.55, outline));
      c.circle(pivX, end, handR, {Paint::ball({pivX, end}, handR, skin), palette::outline, outline});
      // Claw-like fingers make the hand read at small sizes.
      c.line(pivX - handR * 0.5, end + handR * 0.6, pivX - handR * 0.7, end + handR * 1.0, outline,
             palette::outline);
      c.line(pivX + handR * 0.1, end + handR * 0.8, pivX + handR * 0.1, end + handR * 1.1, outline,
             palette::outline);
      if (look.armDecor) look.armDecor(c, w, hh);
    });
  };
  Anchor armB = armPicture("arm_back", look.shirt.darker(0.2), look.skin.darker(0.2));
  Anchor armF = armPicture("arm_front", look.shirt, look.skin);

  // Torso: shirt with a belt line, hips at the bottom.
  double torsoH = h.neckY - h.hipY + 0.05 * H;
  int tw = px(torsoW + 2 * kPad), th = px(torsoH + 0.06 * H + 2 * kPad);
  // The pivot is the hip line, 0.06 of the height above the lower edge. At height 100 the canvas
  // is 50 high and the pivot is at row 40, so the torso hangs 6 below the hips and covers the tops
  // of the legs.
  double tPivX = tw / 2.0, tPivY = th - kPad - 0.06 * H;
  Anchor torso = addPart(file, p + "body.png", tw, th, tPivX, tPivY, [&](Canvas& c, double w, double hh) {
    double top = kPad, bottom = hh - kPad;
    c.roundRect(kPad, top, torsoW, bottom - top, torsoW * 0.3, shaded(look.shirt, top, bottom, outline));
    // Paints the trouser part over the shirt, inset by half an outline at the sides and the bottom
    // to leave the outline there visible. The belt line follows, so that it covers the edge
    // between the two colours.
    c.rect(kPad + outline / 2, bottom - 0.1 * H, torsoW - outline, 0.1 * H - outline / 2,
           Style::fillOnly(look.pants));
    c.line(kPad + 2, bottom - 0.1 * H, kPad + torsoW - 2, bottom - 0.1 * H, outline, palette::outline);
    // A torn hem and a stain: zombies are never tidy.
    c.polygon({{kPad + torsoW * 0.2, bottom - 0.1 * H},
               {kPad + torsoW * 0.3, bottom - 0.16 * H},
               {kPad + torsoW * 0.4, bottom - 0.1 * H}},
              Style::fillOnly(look.shirt.darker(0.35)));
    c.ellipse(kPad + torsoW * 0.62, top + (bottom - top) * 0.35, torsoW * 0.12, torsoW * 0.09,
              Style::fillOnly(Color::hex(0x7a1f1f, 0.6)));
    if (look.torsoDecor) look.torsoDecor(c, w, hh);
  });

  // Head: big cartoon head looking left, one eye bigger than the other.
  double d = 0.3 * H * look.headScale;
  // The skull is an ellipse 1.1 d wide and d high; the extra 0.05 of the height below it is the
  // neck, whose lower end is the pivot about which the head nods.
  int hw = px(d * 1.1 + 2 * kPad), hh = px(d + 0.05 * H + 2 * kPad);
  double hPivX = hw / 2.0, hPivY = hh - kPad;
  Anchor headA = addPart(file, p + "head.png", hw, hh, hPivX, hPivY, [&](Canvas& c, double w, double hgt) {
    double cx = w / 2, cy = kPad + d / 2;
    // The neck precedes the skull, which hides its upper end.
    c.roundRect(cx - d * 0.16, cy + d * 0.3, d * 0.32, hgt - kPad - (cy + d * 0.3), 4,
                shaded(look.skin.darker(0.15), cy, hgt, outline));
    c.ellipse(cx, cy, d * 0.55, d * 0.5,
              {Paint::ball({cx, cy}, d * 0.5, look.skin), palette::outline, outline});
    Color white = Color::hex(0xf4f1de);
    // The larger eye is on the left, the side the face looks to, and both pupils sit slightly left
    // of their eye's centre to give the direction of the gaze.
    c.circle(cx - d * 0.27, cy - d * 0.05, d * 0.13, {white, palette::outline, outline * 0.8});
    c.circle(cx - d * 0.3, cy - d * 0.04, d * 0.05, Style::fillOnly(Color::hex(0xc0161d)));
    c.circle(cx + d * 0.02, cy - d * 0.08, d * 0.09, {white, palette::outline, outline * 0.8});
    c.circle(cx, cy - d * 0.07, d * 0.035, Style::fillOnly(Color::hex(0xc0161d)));
    // Jagged mouth with a few teeth.
    c.draw(draw::Path()
               .moveTo(cx - d * 0.42, cy + d * 0.2)
               .lineTo(cx - d * 0.05, cy + d * 0.18)
               .lineTo(cx - d * 0.08, cy + d * 0.32)
               .lineTo(cx - d * 0.38, cy + d * 0.3)
               .close(),
           {Color::hex(0x3b0d12), palette::outline, outline * 0.8});
    c.rect(cx - d * 0.33, cy + d * 0.19, d * 0.06, d * 0.06, Style::fillOnly(white));
    c.rect(cx - d * 0.2, cy + d * 0.19, d * 0.06, d * 0.05, Style::fillOnly(white));
    c.line(cx + d * 0.18, cy - d * 0.3, cx + d * 0.3, cy - d * 0.1, outline * 0.7, look.skin.darker(0.45));
    if (look.headDecor) look.headDecor(c, w, hgt);
  });

  // Bones use y upwards and x to the right, and a positive angle turns clockwise. As the figure
  // faces left, a negative angle tips the upright body forward, while a positive one swings a
  // hanging arm or leg forward. The movements below depend on these signs.
  double lean = look.hunch ? -10 : -3;
  // The legs hang on the root and not on the body, so the torso can bend, bob and stretch while
  // the feet stay put. Arms and head hang on the body and follow its lean. The z values run from
  // the back arm at 0 through legs, body and head to the front arm at 6, with 5 unused.
  a.bone({.name = Humanoid::root});
  const double hipX = look.seatX, hipY = h.hipAbove;
  a.bone({.name = Humanoid::legBack,
          .parent = Humanoid::root,
          .x = hipX + 0.04 * H,
          .y = hipY,
          .z = 1,
          .displays = {p + "leg_back.png"},
          .anchorX = legB.x,
          .anchorY = legB.y});
  a.bone({.name = Humanoid::body,
          .parent = Humanoid::root,
          .x = hipX,
          .y = hipY,
          .rotation = lean,
          .z = 3,
          .displays = {p + "body.png"},
          .anchorX = torso.x,
          .anchorY = torso.y});
  // Offsets under the body are measured from the hips, hence the subtraction. The back arm rests
  // 12 degrees lower than the front one, so equal keys on both arms still leave them 12 degrees
  // apart.
  a.bone({.name = Humanoid::armBack,
          .parent = Humanoid::body,
          .x = 0.04 * H,
          .y = h.shoulderY - h.hipY,
          .rotation = look.armRest - 12,
          .z = 0,
          .displays = {p + "arm_back.png"},
          .anchorX = armB.x,
          .anchorY = armB.y});
  a.bone({.name = Humanoid::legFront,
          .parent = Humanoid::root,
          .x = hipX - 0.03 * H,
          .y = hipY,
          .z = 2,
          .displays = {p + "leg_front.png"},
          .anchorX = legF.x,
          .anchorY = legF.y});
  a.bone({.name = Humanoid::head,
          .parent = Humanoid::body,
          .x = -0.02 * H,
          .y = h.neckY - h.hipY,
          .z = 4,
          .displays = {p + "head.png"},
          .anchorX = headA.x,
          .anchorY = headA.y});
  a.bone({.name = Humanoid::armFront,
          .parent = Humanoid::body,
          .x = -0.03 * H,
          .y = h.shoulderY - h.hipY,
          .rotation = look.armRest,
          .z = 6,
          .displays = {p + "arm_front.png"},
          .anchorX = armF.x,
          .anchorY = armF.y});
  // A bone without a picture at the end of the front arm, as a mounting point for things held in
  // the hand. It shares the front arm's z.
  a.bone({.name = Humanoid::hand, .parent = Humanoid::armFront, .y = -h.armLength, .z = 6});
  return h;
}

void Motion::add(const std::string& bone, Channel ch, std::initializer_list<std::pair<double, double>> at) {
  add(bone, ch, std::vector<std::pair<double, double>>(at));
}

// Times are fractions of the duration, rounded to whole frames: 0.15 of 24 frames is 3.6 and
// becomes frame 4. Repeated calls for the same bone and channel add to one track. The stable sort
// keeps keys that round to the same frame in the order they were added, and at that frame the
// later one wins in the destructor.
void Motion::add(const std::string& bone, Channel ch, const std::vector<std::pair<double, double>>& at) {
  auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](auto& t) { return t.first == bone; });
  if (it == tracks_.end()) {
    tracks_.push_back({bone, {}});
    it = tracks_.end() - 1;
  }
  auto& list = it->second[size_t(ch)];
  for (auto [t, v] : at) list.push_back({int(std::lround(t * movement_.duration())), v});
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

// An engine key carries all seven channels at once, while the tracks here are sparse. The
// destructor therefore collects the frames used by any channel of a bone and works out every
// channel at each of them. If x goes from 0 to 12 over 24 frames and only rotation has a key at
// frame 4, the key written there gets x 2. The movement must outlive the Motion.
Motion::~Motion() {
  // Rest values for channels without keys, in the order of the Channel enum: x, y, rotation, both
  // scales, opacity, display. The indices of v below follow the same order, so a new channel has
  // to be added in all these places.
  static const double defaults[] = {0, 0, 0, 1, 1, 255, 0};
  for (auto& [bone, channels] : tracks_) {
    std::vector<int> frames;
    for (auto& list : channels)
      for (auto& k : list) frames.push_back(k.first);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    for (int f : frames) {
      double v[7];
      for (size_t c = 0; c < 7; ++c) {
        const auto& list = channels[c];
        v[c] = defaults[c];
        if (list.empty()) continue;
        auto next = std::find_if(list.begin(), list.end(), [&](auto& k) { return k.first > f; });
        // a is the last key at or before f and b the first one after it. Before the first key both
        // are that key, and after the last b falls back to a, so end values are held. Tracks that
        // stop at 0.6 or 0.8 rely on this to keep their pose.
        const auto& a = next == list.begin() ? list.front() : *(next - 1);
        const auto& b = next == list.end() ? a : *next;
        // Display switches are steps, the rest is linear like the engine.
        double t = (c != size_t(Channel::Display) && b.first > a.first)
                       ? std::clamp(double(f - a.first) / (b.first - a.first), 0.0, 1.0)
                       : 0;
        v[c] = a.second + (b.second - a.second) * t;
      }
      movement_.key(bone, {.frame = f,
                           .x = v[0],
                           .y = v[1],
                           .rotation = v[2],
                           .scaleX = v[3],
                           .scaleY = v[4],
                           .opacity = v[5],
                           .display = int(v[6])});
    }
  }
}

// First and last keys are equal, so the loop closes without a jump. The legs swing in opposite
// phase, each arm against the leg on its side, and the body rises at 0.25 and 0.75, when the legs
// pass each other upright. A stride of 1 swings the legs 24 degrees either way.
Movement& walkCycle(Armature& a, const Humanoid& h, const std::string& name, int duration, double stride) {
  Movement& m = a.movement(name, duration, true);
  {
    Motion mo(m);
    double s = 24 * stride;
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, s}, {0.5, -s}, {1, s}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, -s}, {0.5, s}, {1, -s}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, -10}, {0.5, 10}, {1, -10}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 10}, {0.5, -10}, {1, 10}});
    double bob = h.height * 0.025;
    mo.add(Humanoid::body, Channel::Y, {{0, 0}, {0.25, bob}, {0.5, 0}, {0.75, bob}, {1, 0}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, -3}, {0.25, 0}, {0.5, -3}, {0.75, 0}, {1, -3}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, -4}, {0.5, 5}, {1, -4}});
  }
  return m;
}

// The body breathes by stretching 4 percent about its hip pivot, so the hips stay in place; equal
// first and last keys close the loop.
Movement& idleLoop(Armature& a, const Humanoid&, const std::string& name, int duration) {
  Movement& m = a.movement(name, duration, true);
  {
    Motion mo(m);
    mo.add(Humanoid::body, Channel::ScaleY, {{0, 1}, {0.5, 1.04}, {1, 1}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, -3}, {0.5, 6}, {1, -3}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.5, -8}, {1, 0}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.5, 6}, {1, 0}});
  }
  return m;
}

Movement& strike(Armature& a, const Humanoid& h, const std::string& name, int duration,
                 const std::string& event, double reach, double hitAngle) {
  Movement& m = a.movement(name, duration, false);
  {
    Motion mo(m);
    // Angles are the arm's own from hanging down; rising through the front
    // to over the shoulder and chopping down again keeps the swing overhead.
    double up = 150 + 60 * reach - h.armRest, hit = hitAngle - h.armRest;
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0}, {0.15, up * 0.45}, {0.4, up}, {0.55, hit}, {0.75, hit - 10}, {1, 0}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.4, up * 0.45}, {0.55, -25}, {1, 0}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.4, 10}, {0.55, -16}, {0.75, -12}, {1, 0}});
    mo.add(Humanoid::body, Channel::X, {{0, 0}, {0.4, h.height * 0.03}, {0.55, -h.height * 0.05}, {1, 0}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.4, 6}, {0.55, 16}, {1, 0}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, 0}, {0.55, -10}, {1, 0}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.4, 8}, {0.55, -10}, {1, 0}});
  }
  // The event is rounded from the same 0.55 as the hit keys, so it falls on the very frame where
  // the arm lands: frame 22 of 40. Moving the blow means changing both. An empty name adds no
  // event.
  if (!event.empty()) m.event(int(std::lround(0.55 * duration)), event, Humanoid::root);
  return m;
}

// Unlike strike(), this ends in the raised pose and does not return to rest. raise is measured
// from the hanging arm: 150 with a rest of 30 gives keys of 120 for the front arm and 84 for the
// back one. The 8 degree steps after 0.6 make the arm tremble while it is held up.
Movement& windUp(Armature& a, const Humanoid& h, const std::string& name, int duration, double raise) {
  Movement& m = a.movement(name, duration, false);
  {
    Motion mo(m);
    double up = raise - h.armRest;
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0}, {0.6, up}, {0.7, up - 8}, {0.8, up}, {0.9, up - 8}, {1, up}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.6, up * 0.7}, {1, up * 0.7}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.6, 12}, {1, 12}});
    mo.add(Humanoid::body, Channel::ScaleY, {{0, 1}, {0.6, 0.93}, {0.8, 0.96}, {1, 0.93}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.6, 10}, {1, 10}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.6, 12}, {1, 12}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, 0}, {0.6, -10}, {1, -10}});
  }
  return m;
}

// Three pumps at 0.2, 0.5 and 0.8, with the body lifted on the same beats. Only the body rises, so
// the feet stay on the ground. Both arms get the same peak key, which takes the front arm to 170
// degrees and the back one to 158.
Movement& cheer(Armature& a, const Humanoid& h, const std::string& name, int duration) {
  Movement& m = a.movement(name, duration, false);
  {
    Motion mo(m);
    double up = 170 - h.armRest;
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0}, {0.2, up}, {0.35, up - 25}, {0.5, up}, {0.65, up - 25}, {0.8, up}, {1, 0}});
    mo.add(Humanoid::armBack, Channel::Rotation,
           {{0, 0}, {0.2, up}, {0.35, up - 20}, {0.5, up}, {0.65, up - 20}, {0.8, up}, {1, 0}});
    double jump = h.height * 0.04;
    mo.add(Humanoid::body, Channel::Y,
           {{0, 0}, {0.2, jump}, {0.35, 0}, {0.5, jump}, {0.65, 0}, {0.8, jump}, {1, 0}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.2, 14}, {0.5, 8}, {0.8, 14}, {1, 0}});
  }
  return m;
}

// Each kind starts and ends in the rest pose, so the figure can carry on with another movement.
// Positive x is backwards, away from where the figure faces. For Normal at height 100 the root is
// pushed back by 8 and then slides home.
Movement& hitReaction(Armature& a, const Humanoid& h, const std::string& name, HitKind kind, int duration) {
  Movement& m = a.movement(name, duration, false);
  {
    Motion mo(m);
    double back = h.height * 0.05;
    switch (kind) {
      case HitKind::Normal:
        // Knocked back: the body snaps back at the hips, head and arms fly after it.
        mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.15, 22}, {0.45, 8}, {1, 0}});
        mo.add(Humanoid::root, Channel::X, {{0, 0}, {0.15, back * 1.6}, {1, 0}});
        mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.15, 26}, {0.5, 6}, {1, 0}});
        mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.15, -35}, {0.5, 10}, {1, 0}});
        mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.15, -30}, {1, 0}});
        mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.15, -10}, {1, 0}});
        break;
      case HitKind::Fire:
        mo.add(Humanoid::body, Channel::Rotation,
               {{0, 0}, {0.15, 10}, {0.3, -6}, {0.45, 10}, {0.6, -6}, {0.8, 6}, {1, 0}});
        mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.2, 80}, {0.4, 50}, {0.6, 80}, {1, 0}});
        mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.2, 90}, {0.4, 60}, {0.6, 90}, {1, 0}});
        mo.add(Humanoid::root, Channel::Y, {{0, 0}, {0.2, back * 0.6}, {0.4, 0}, {0.6, back * 0.6}, {1, 0}});
        break;
      case HitKind::Shock:
        // The shaking is a fixed 4 units to either side, whatever the height of the figure.
        mo.add(Humanoid::root, Channel::X,
               {{0, 0}, {0.1, 4}, {0.2, -4}, {0.3, 4}, {0.4, -4}, {0.5, 4}, {0.6, -4}, {0.7, 4}, {1, 0}});
        mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.1, 60}, {0.7, 70}, {1, 0}});
        mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.1, -70}, {0.7, -60}, {1, 0}});
        mo.add(Humanoid::body, Channel::ScaleX, {{0, 1}, {0.2, 1.06}, {0.4, 0.96}, {0.6, 1.06}, {1, 1}});
        break;
    }
  }
  return m;
}

Movement& death(Armature& a, const Humanoid& h, const std::string& name, bool forward, HitKind kind,
                bool fade, int duration) {
  Movement& m = a.movement(name, duration, false);
  {
    Motion mo(m);
    // The root turns about the ground point between the feet, which would leave the figure's
    // middle line lying at ground level; lying lifts it by about half its thickness, 11 or 9 for a
    // height of 100.
    double fall = forward ? -90 : 90;
    double lying = h.height * (forward ? 0.11 : 0.09);
    // The burning figure sinks in place by flattening the root to a fifth of its height while it
    // widens, so forward makes no difference here.
    if (kind == HitKind::Fire) {
      // Burns down to a smouldering heap.
      mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.15, 10}, {0.3, -10}, {0.45, 10}, {0.6, 0}});
      mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.2, 90}, {0.45, 60}, {0.6, 90}});
      mo.add(Humanoid::root, Channel::ScaleY, {{0, 1}, {0.45, 0.9}, {0.8, 0.25}, {1, 0.2}});
      mo.add(Humanoid::root, Channel::ScaleX, {{0, 1}, {0.8, 1.25}, {1, 1.3}});
    } else {
      if (kind == HitKind::Shock)
        mo.add(Humanoid::root, Channel::X,
               {{0, 0}, {0.05, 4}, {0.1, -4}, {0.15, 4}, {0.2, -4}, {0.25, 4}, {0.3, 0}});
      // Leans a tenth of the way in the opposite direction first, drops, bounces back to 93
      // percent of the angle and settles by 0.8. The last value holds until the end.
      mo.add(Humanoid::root, Channel::Rotation,
             {{0, 0}, {0.3, -fall * 0.1}, {0.6, fall}, {0.7, fall * 0.93}, {0.8, fall}});
      mo.add(Humanoid::root, Channel::Y, {{0, 0}, {0.6, lying}, {0.8, lying}});
      if (forward) {
        // Face down: the arms go out over the head and lie along the ground.
        double over = 183 - h.armRest;
        mo.add(Humanoid::armFront, Channel::Rotation,
               {{0, 0}, {0.3, 30}, {0.6, over}, {0.7, over - 8}, {0.8, over}});
        mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.3, 20}, {0.6, over + 4}, {0.8, over + 4}});
        mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.3, -20}, {0.6, 0}});
        mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.3, -15}, {0.6, 10}});
      } else {
        mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.3, -50}, {0.6, 30}});
        mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.3, -60}, {0.6, 20}});
        mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.3, 25}, {0.6, 10}});
        mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.3, 20}, {0.6, -10}});
      }
    }
    // The fade is keyed on the root, which has no picture of its own; inheritOpacity() carries it
    // over to the bones that have one. Without fade the figure stays lying in full view.
    if (fade) mo.add(Humanoid::root, Channel::Opacity, {{0, 255}, {0.8, 255}, {1, 0}});
  }
  return m;
}

// The rider's fall is keyed on body and legs and not on the root, so the vehicle can move
// separately. Fire gets no treatment of its own here and plays like Normal.
Movement& riderDeath(Armature& a, const Humanoid& h, const std::string& name, bool forward, HitKind kind,
                     const std::string& vehicle, int duration) {
  Movement& m = a.movement(name, duration, false);
  {
    Motion mo(m);
    double fall = forward ? -90 : 90, side = forward ? -1 : 1;
    // drop brings the hips from the seat down to 0.12 of the height above the ground: with height
    // 100 and hips at 60 it is -48. off throws the rider 40 to the front or 25 to the back.
    double drop = -(h.hipAbove - h.height * 0.12), off = side * h.height * (forward ? 0.4 : 0.25);
    if (kind == HitKind::Shock)
      mo.add(Humanoid::root, Channel::X,
             {{0, 0}, {0.05, 4}, {0.1, -4}, {0.15, 4}, {0.2, -4}, {0.25, 4}, {0.3, 0}});
    // The rider turns about the hips as one piece, so body and legs share the keys.
    for (const char* bone : {Humanoid::body, Humanoid::legBack, Humanoid::legFront}) {
      mo.add(bone, Channel::Rotation,
             {{0, 0}, {0.25, -fall * 0.15}, {0.6, fall}, {0.7, fall * 0.93}, {0.8, fall}});
      mo.add(bone, Channel::X, {{0, 0}, {0.25, -off * 0.1}, {0.6, off}});
      mo.add(bone, Channel::Y, {{0, 0}, {0.25, h.height * 0.08}, {0.6, drop}});
    }
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.3, -50}, {0.6, 30}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.3, -60}, {0.6, 20}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.3, 20}, {0.6, -10}});
    // Riderless, the vehicle rolls on (or, when the rider goes over the front, stops short) and wobbles.
    double roll = forward ? h.height * 0.12 : -h.height * 0.45;
    // For a fall to the back at height 100 the vehicle covers 45 units by 0.6 and only 9 more
    // until the end, so it appears to coast to a stop.
    mo.add(vehicle, Channel::X, {{0, 0}, {0.6, roll}, {1, roll * 1.2}});
    mo.add(vehicle, Channel::Rotation, {{0, 0}, {0.3, -6}, {0.5, 4}, {0.7, 0}});
    mo.add(Humanoid::root, Channel::Opacity, {{0, 255}, {0.8, 255}, {1, 0}});
  }
  return m;
}

// Spreads count events evenly from first to last, both included, in frames and not in fractions.
// Four events between 10 and 30 fall on 10, 17, 23 and 30. A single event goes on first, which
// also avoids dividing by zero, and a count of zero adds none.
void volley(Movement& m, const std::string& name, int count, int first, int last) {
  for (int i = 0; i < count; ++i) {
    int frame = count == 1 ? first : first + int(std::lround(double(last - first) * i / (count - 1)));
    m.event(frame, name, Humanoid::root);
  }
}

// Uses the same seven movement names as commonReactions() and creatureReactions(), so an armature
// needs just one of the three. vehicle must name the bone that carries the vehicle. Death by fire
// takes the general death(), which flattens the root and with it whatever hangs on it.
void riderReactions(Armature& a, const Humanoid& h, const std::string& vehicle) {
  hitReaction(a, h, "get_hit", HitKind::Normal);
  hitReaction(a, h, "get_fire_hit", HitKind::Fire, 30);
  hitReaction(a, h, "get_lightning_hit", HitKind::Shock, 30);
  riderDeath(a, h, "die", false, HitKind::Normal, vehicle);
  riderDeath(a, h, "die_2", true, HitKind::Normal, vehicle);
  death(a, h, "die_fire", false, HitKind::Fire, true, 60);
  riderDeath(a, h, "die_lightning", false, HitKind::Shock, vehicle, 60);
}

// The movements written here key only root, body, head and legs; die_fire comes from death() and
// keys the front arm too. Of the measurements only height and hipY matter. Each Motion has its own
// block, so its keys are written before the next movement is created.
void creatureReactions(Armature& a, const Humanoid& h) {
  const double H = h.height, back = H * 0.1;
  {
    Motion mo(a.movement("get_hit", 24, false));
    mo.add(Humanoid::root, Channel::X, {{0, 0}, {0.15, back}, {1, 0}});
    // Width and height change in opposite directions, so the body looks squeezed and not merely
    // resized.
    mo.add(Humanoid::body, Channel::ScaleX, {{0, 1}, {0.15, 0.86}, {0.45, 1.06}, {1, 1}});
    mo.add(Humanoid::body, Channel::ScaleY, {{0, 1}, {0.15, 1.12}, {0.45, 0.95}, {1, 1}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.15, 18}, {0.5, -4}, {1, 0}});
  }
  {
    // Hops about, legs kicking.
    Motion mo(a.movement("get_fire_hit", 30, false));
    mo.add(Humanoid::root, Channel::Y,
           {{0, 0}, {0.15, H * 0.18}, {0.35, 0}, {0.55, H * 0.12}, {0.75, 0}, {1, 0}});
    mo.add(Humanoid::body, Channel::Rotation,
           {{0, 0}, {0.15, 10}, {0.35, -8}, {0.55, 10}, {0.75, -6}, {1, 0}});
    mo.add(Humanoid::legFront, Channel::Rotation,
           {{0, 0}, {0.15, 25}, {0.35, -20}, {0.55, 25}, {0.75, -15}, {1, 0}});
    mo.add(Humanoid::legBack, Channel::Rotation,
           {{0, 0}, {0.15, -25}, {0.35, 20}, {0.55, -25}, {0.75, 15}, {1, 0}});
  }
  {
    // Jitters and flickers in size.
    Motion mo(a.movement("get_lightning_hit", 30, false));
    mo.add(Humanoid::root, Channel::X,
           {{0, 0}, {0.1, 4}, {0.2, -4}, {0.3, 4}, {0.4, -4}, {0.5, 4}, {0.6, -4}, {0.7, 4}, {1, 0}});
    mo.add(Humanoid::body, Channel::ScaleX,
           {{0, 1}, {0.15, 1.08}, {0.3, 0.94}, {0.45, 1.08}, {0.6, 0.94}, {1, 1}});
    mo.add(Humanoid::legFront, Channel::ScaleY,
           {{0, 1}, {0.15, 0.8}, {0.3, 1.1}, {0.45, 0.8}, {0.6, 1.1}, {1, 1}});
    mo.add(Humanoid::legBack, Channel::ScaleY,
           {{0, 1}, {0.15, 1.1}, {0.3, 0.8}, {0.45, 1.1}, {0.6, 0.8}, {1, 1}});
  }
  // Deaths: over onto the back about the body's centre, legs twitching, then gone.
  for (auto [name, turn, shock] :
       {std::tuple{"die", 180.0, false}, {"die_2", -180.0, false}, {"die_lightning", 180.0, true}}) {
    int duration = shock ? 60 : 54;
    Motion mo(a.movement(name, duration, false));
    // The shaking and the turn both key the root's x, so the turn waits until the shaking has come
    // back to 0 at 0.3. In the other deaths the track begins at 0.1 with zeros, which also hold
    // for the frames before it.
    double start = shock ? 0.3 : 0.1;
    if (shock)
      mo.add(Humanoid::root, Channel::X,
             {{0, 0}, {0.05, 4}, {0.1, -4}, {0.15, 4}, {0.2, -4}, {0.25, 4}, {0.3, 0}});
    // Turning by r about (0, c) is the root turning by r and rising by c (1 - cos r), shifted by -c sin r.
    std::vector<std::pair<double, double>> rot, x, y;
    // Seven samples trace the arc, because keys are joined by straight lines and x is about 0 at
    // both ends of the half turn. With height 100 and hips at 34, the middle sample has x -34 and
    // y 34 plus a hop of 25; the last has y 68, which keeps the body's centre at its old height.
    for (int i = 0; i <= 6; ++i) {
      double t = start + (0.6 - start) * i / 6, r = turn * i / 6, rad = r * M_PI / 180;
      rot.push_back({t, r});
      x.push_back({t, -h.hipY * std::sin(rad)});
      y.push_back({t, h.hipY * (1 - std::cos(rad)) + H * 0.25 * std::sin(M_PI * i / 6)});
    }
    mo.add(Humanoid::root, Channel::Rotation, rot);
    mo.add(Humanoid::root, Channel::X, x);
    mo.add(Humanoid::root, Channel::Y, y);
    mo.add(Humanoid::legFront, Channel::Rotation,
           {{0, 0}, {0.6, 0}, {0.68, 25}, {0.76, -15}, {0.84, 18}, {0.92, -8}, {1, 0}});
    mo.add(Humanoid::legBack, Channel::Rotation,
           {{0, 0}, {0.6, 0}, {0.68, -20}, {0.76, 18}, {0.84, -12}, {0.92, 6}, {1, 0}});
    mo.add(Humanoid::root, Channel::Opacity, {{0, 255}, {0.8, 255}, {1, 0}});
  }
  death(a, h, "die_fire", false, HitKind::Fire, true, 60);
}

namespace {

// A bone's key values at `frame`, interpolated the way the engine does.
draw::Key keyAt(const std::vector<draw::Key>& keys, int frame) {
  // A bone that the movement does not touch gets a key with its default values.
  if (keys.empty()) return {.frame = frame};
  auto next = std::find_if(keys.begin(), keys.end(), [&](const draw::Key& k) { return k.frame > frame; });
  const draw::Key& a = next == keys.begin() ? keys.front() : *(next - 1);
  const draw::Key& b = next == keys.end() ? a : *next;
  double t = b.frame > a.frame ? std::clamp(double(frame - a.frame) / (b.frame - a.frame), 0.0, 1.0) : 0;
  auto mix = [t](double u, double v) { return u + (v - u) * t; };
  return {.frame = frame,
          .x = mix(a.x, b.x),
          .y = mix(a.y, b.y),
          .rotation = mix(a.rotation, b.rotation),
          .scaleX = mix(a.scaleX, b.scaleX),
          .scaleY = mix(a.scaleY, b.scaleY),
          .opacity = mix(a.opacity, b.opacity),
          .display = a.display};
}

}  // namespace

// Multiplies the fades of a bone's ancestors into the bone's own keys, so that fading the root
// makes every picture below it fade. Call it once per armature: a second run would apply the same
// fades again, turning a half faded 127.5 into about 64.
void inheritOpacity(Armature& a) {
  const auto& bones = a.bones();
  for (Movement& m : a.movements()) {
    std::vector<std::vector<draw::Key>> own(bones.size());
    // All keys are copied before any are written. Otherwise a bone handled later would read a
    // parent that already contains the grandparent's fade and apply that fade twice.
    for (size_t i = 0; i < bones.size(); ++i) own[i] = m.keysOf(bones[i].name);
    // Ancestors whose keys change opacity, nearest first.
    for (size_t i = 0; i < bones.size(); ++i) {
      std::vector<size_t> fading;
      for (std::string parent = bones[i].parent; !parent.empty();) {
        size_t j = 0;
        while (j < bones.size() && bones[j].name != parent) ++j;
        // A parent name that matches no bone ends the walk like a root does, and the ancestors
        // found so far still count.
        if (j == bones.size()) break;
        if (std::any_of(own[j].begin(), own[j].end(), [](const draw::Key& k) { return k.opacity != 255; }))
          fading.push_back(j);
        parent = bones[j].parent;
      }
      // Bones without a picture, such as the hand, have nothing to fade; their own opacity still
      // reaches their children through the copied keys.
      if (fading.empty() || bones[i].displays.empty()) continue;
      // The bone needs keys wherever it or a fading ancestor has one, or a fade starting between
      // two of its own keys would be lost. The product is exact on these frames and runs linearly
      // between them.
      std::vector<int> frames;
      for (size_t j : fading)
        for (const draw::Key& k : own[j]) frames.push_back(k.frame);
      for (const draw::Key& k : own[i]) frames.push_back(k.frame);
      std::sort(frames.begin(), frames.end());
      frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
      for (int f : frames) {
        draw::Key k = keyAt(own[i], f);
        for (size_t j : fading) k.opacity *= keyAt(own[j], f).opacity / 255;
        // The bone's own frames are written again here, so this counts on key() replacing a key
        // that already exists at that frame.
        m.key(bones[i].name, k);
      }
    }
  }
}

// The set for figures on foot. Both falls, the fire and the shock death all end faded out, and
// fire and shock get their own lengths while the others use the default.
void commonReactions(Armature& a, const Humanoid& h) {
  hitReaction(a, h, "get_hit", HitKind::Normal);
  hitReaction(a, h, "get_fire_hit", HitKind::Fire, 30);
  hitReaction(a, h, "get_lightning_hit", HitKind::Shock, 30);
  death(a, h, "die", false, HitKind::Normal, true);
  death(a, h, "die_2", true, HitKind::Normal, true);
  death(a, h, "die_fire", false, HitKind::Fire, true, 60);
  death(a, h, "die_lightning", false, HitKind::Shock, true, 60);
}

}  // namespace assetgen::monsters
