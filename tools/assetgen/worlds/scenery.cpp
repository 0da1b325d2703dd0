/*
 * Paints the backdrop of each of five worlds, along with the columns and fence that stand in it
 * and a reduced picture of the whole. Colours come from one table looked up by world number, while
 * the shapes are chosen by switches and comparisons on that same number. The backdrop is built
 * from back to front in fixed 1024 x 768 coordinates: sky, distant scenery, ground, lanes, then a
 * dark strip at the bottom. Variation comes from a hash of loop counters or positions instead of a
 * random source, so a repeated run places things identically.
 */
#include "worlds/scenery.h"

#include <cmath>
#include <vector>

#include "ui/kit.h"

namespace assetgen::worlds {

using draw::Canvas;
using draw::Color;
using draw::Paint;
using draw::Point;
using draw::Style;
namespace outline = draw::palette;

// Returns a reference into a static table, so it stays valid after the call. World numbers are
// clamped: -1 reads the first entry and 9 the last.
const Palette& palette(int world) {
  static const Palette all[5] = {
      {Color::hex(0x231d45), Color::hex(0x6a4f86), Color::hex(0x44503a), Color::hex(0x58664a),
       Color::hex(0x4f5c42), Color::hex(0x8d8f9a), Color::hex(0xd8e070), "GRAVEYARD"},
      {Color::hex(0x6cbdf0), Color::hex(0xd8f0ff), Color::hex(0x4f9a33), Color::hex(0x6cbd45),
       Color::hex(0x62b03e), Color::hex(0x2f7a2a), Color::hex(0xf7e04a), "SILENT MEADOW"},
      {Color::hex(0x8aa6cc), Color::hex(0xe4eef8), Color::hex(0xc9d8e4), Color::hex(0xe6eef5),
       Color::hex(0xd9e5ef), Color::hex(0x2f5a48), Color::hex(0xffffff), "NORTHERN SNOW"},
      {Color::hex(0xe8703a), Color::hex(0xffd08a), Color::hex(0x5a4a3e), Color::hex(0x8a6c50),
       Color::hex(0x7e6248), Color::hex(0x5c6670), Color::hex(0xff9a3a), "BRIDGE"},
      {Color::hex(0x141a30), Color::hex(0x3c4a6a), Color::hex(0x3a3c42), Color::hex(0x4b4d54),
       Color::hex(0x44464d), Color::hex(0x2a3048), Color::hex(0xffe27a), "CITY"},
  };
  return all[world < 0 ? 0 : world > 4 ? 4 : world];
}

namespace {

// Turns two integers into a repeatable fraction from 0 to 0.9999. The arithmetic is unsigned, so
// overflow wraps in a defined way. Swapping a and b gives a different value in general, which
// background uses to get separate x and y offsets from one pair. Changing a constant here would
// shift the scenery of several worlds.
double hashed(int a, int b) {
  unsigned h = unsigned(a + 7) * 2654435761u ^ unsigned(b + 3) * 40503u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return (h % 10000) / 10000.0;
}

// The stone stands on base and is 0.8 s wide. The curve's control point is at 1.25 s, but the
// curve passes only halfway to it, so the top is at 1.025 s: 61.5 pixels for s = 60.
void tombstone(Canvas& c, double x, double base, double s, const Color& stone) {
  c.draw(draw::Path()
             .moveTo(x - s * 0.4, base)
             .lineTo(x - s * 0.4, base - s * 0.8)
             .quadTo(x, base - s * 1.25, x + s * 0.4, base - s * 0.8)
             .lineTo(x + s * 0.4, base)
             .close(),
         {Paint::vertical(base - s, base, stone, 0.3), outline::outline, 3});
  c.line(x, base - s * 0.85, x, base - s * 0.35, 3, stone.darker(0.4));
  c.line(x - s * 0.18, base - s * 0.7, x + s * 0.18, base - s * 0.7, 3, stone.darker(0.4));
}

void pine(Canvas& c, double x, double base, double s, const Color& leaf, bool snow) {
  c.rect(x - s * 0.08, base - s * 0.3, s * 0.16, s * 0.3, {Color::hex(0x5a3a22), outline::outline, 2});
  for (int k = 0; k < 3; ++k) {
    // Tiers rise 0.28 s apart but are 0.42 s tall, so each covers the tip of the one below. With s
    // = 100 they start 25, 53 and 81 pixels above base, with half widths of 50, 38 and 26, and the
    // tip is at 123.
    double y = base - s * 0.25 - k * s * 0.28, w = s * (0.5 - k * 0.12);
    c.polygon({{x - w, y}, {x, y - s * 0.42}, {x + w, y}},
              {Paint::vertical(y - s * 0.4, y, leaf, 0.3), outline::outline, 2.5});
    // Snow covers the top 0.18 s of a tier. The tier's half width there is about 0.43 w, so the
    // 0.45 w used hangs over a little.
    if (snow)
      c.polygon({{x - w * 0.45, y - s * 0.24}, {x, y - s * 0.42}, {x + w * 0.45, y - s * 0.24}},
                Style::fillOnly(outline::white));
  }
}

void building(Canvas& c, double x, double base, double w, double h, const Color& wall, const Color& light,
              int seed) {
  c.rect(x, base - h, w, h, {Paint::vertical(base - h, base, wall, 0.2), outline::outline, 3});
  // The loop limits keep windows clear of the walls: a row ends more than 6 pixels above base and
  // a column more than 4 from the right side. A wall 96 wide gets four columns, at 10, 32, 54 and
  // 76. The seed changes the pattern of lit windows from one building to the next, and a little
  // over half come out lit.
  for (double wy = base - h + 14; wy < base - 20; wy += 26)
    for (double wx = x + 10; wx < x + w - 16; wx += 22)
      c.rect(wx, wy, 12, 14,
             Style::fillOnly(hashed(int(wx), int(wy) + seed) > 0.45 ? light : wall.darker(0.4)));
}

// A full moon lit from the upper left: a soft halo, a shaded face with a
// few craters, a thin rim.
void moon(Canvas& c, double cx, double cy, double r, const Color& glow) {
  // The halo goes first and begins inside the disc at 0.9 r, so the face hides its inner edge and
  // no gap shows at the rim.
  c.circle(cx, cy, r * 2.1,
           Style::fillOnly(Paint::radial(
               {cx, cy}, r * 0.9, r * 2.1,
               {{0, glow.withAlpha(0.45)}, {0.5, glow.withAlpha(0.15)}, {1, glow.withAlpha(0)}})));
  const Color face = Color::hex(0xf6f1d0);
  // The gradient is centred up and to the left by 0.35 r, which puts the highlight there and the
  // darkest tone at the opposite edge.
  c.circle(cx, cy, r,
           {Paint::radial({cx - r * 0.35, cy - r * 0.35}, r * 0.1, r * 1.35,
                          {{0, face.lighter(0.3)}, {0.7, face}, {1, face.darker(0.25)}}),
            Color::hex(0x8a8470), 2});
  const Color crater = face.darker(0.18);
  struct Crater {
    // Offsets and radii are fractions of the moon's radius. With r = 44 the first crater sits
    // about 14 left and 8 up, with radii near 8.8 and 7.5. For a new crater, distance from the
    // centre plus radius must stay below 1 or it would spill over the rim.
    double x, y, rx, ry;
  } craters[] = {{-0.32, -0.18, 0.2, 0.17},
                 {0.28, 0.12, 0.26, 0.22},
                 {-0.08, 0.42, 0.14, 0.11},
                 {0.22, -0.45, 0.1, 0.08},
                 {-0.5, 0.22, 0.09, 0.08}};
  for (const Crater& k : craters) {
    c.ellipse(cx + k.x * r, cy + k.y * r, k.rx * r, k.ry * r, Style::fillOnly(crater));
    // The lit lower right lip of each crater.
    c.ellipse(cx + k.x * r + k.rx * r * 0.18, cy + k.y * r + k.ry * r * 0.2, k.rx * r * 0.8, k.ry * r * 0.75,
              Style::fillOnly(crater.darker(0.12)));
  }
  // The unlit lower right edge.
  c.ellipse(cx + r * 0.12, cy + r * 0.1, r * 0.95, r * 0.95,
            Style::fillOnly(Paint::radial({cx - r * 0.4, cy - r * 0.4}, r * 1.1, r * 1.7,
                                          {{0, Color::hex(0x000000, 0)}, {1, Color::hex(0x3a3048, 0.35)}})));
}

// A bare, gnarled tree: a trunk that leans and splits into forked branches.
void deadTree(Canvas& c, double x, double base, double height, const Color& bark) {
  const double h = height;
  auto branch = [&](std::vector<Point> points, double width) {
    c.limb(points, width, bark, outline::outline, 2.5);
  };
  // The trunk is drawn first, and the boughs start on or near it, so their thicker ends overlap
  // it. Heights are fractions of h, while sideways offsets are fixed pixels, so a taller tree
  // grows slimmer.
  branch({{x - 16, base}, {x - 6, base - h * 0.35}, {x + 2, base - h * 0.62}, {x - 4, base - h * 0.9}}, 12);
  branch({{x - 2, base - h * 0.55}, {x + 26, base - h * 0.72}, {x + 40, base - h * 0.86}}, 6);
  // Starts exactly at the middle point of the bough above it; moving that point means moving this
  // one, and the same holds for the twig on the left.
  branch({{x + 26, base - h * 0.72}, {x + 46, base - h * 0.7}}, 3.5);
  branch({{x - 4, base - h * 0.42}, {x - 30, base - h * 0.58}, {x - 44, base - h * 0.56}}, 5);
  branch({{x - 30, base - h * 0.58}, {x - 36, base - h * 0.74}}, 3.5);
  branch({{x - 3, base - h * 0.84}, {x + 10, base - h * 1.0}}, 4);
  // Roots spreading into the ground.
  branch({{x - 14, base - 4}, {x - 30, base + 2}}, 5);
  branch({{x - 12, base - 4}, {x + 4, base + 3}}, 5);
}

// Horizontal positions are fixed for a picture 1024 wide; heights hang on horizon. Many shapes
// reach a few pixels below the horizon on purpose: background paints the ground afterwards and
// cuts them off cleanly.
void scenery(Canvas& c, int world, double horizon) {
  const Palette& p = palette(world);
  switch (world) {
    case 0:
      moon(c, 820, 110, 44, p.accent);
      // Stones are 90 apart with up to 30 of shift, so the last lands between 960 and 990, and
      // sizes run from 46 to 72.
      for (int k = 0; k < 9; ++k)
        tombstone(c, 240 + k * 90 + hashed(k, 1) * 30, horizon + 8, 46 + hashed(k, 2) * 26, p.prop);
      deadTree(c, 150, horizon + 6, 150, Color::hex(0x2a2024));
      break;
    case 1:
      // The centre is 30 below the horizon and the half height 110, so a cap of 80 remains
      // visible, which is where the gradient begins. The second hill shows 90 in the same way.
      c.ellipse(
          300, horizon + 30, 360, 110,
          {Paint::vertical(horizon - 80, horizon + 40, Color::hex(0x7acb52), 0.2), outline::outline, 3});
      c.ellipse(
          820, horizon + 40, 320, 130,
          {Paint::vertical(horizon - 90, horizon + 40, Color::hex(0x64b83f), 0.2), outline::outline, 3});
      c.circle(880, 90, 48, {Paint::ball({880, 90}, 48, Color::hex(0xffe04a)), outline::outline, 3});
      for (int k = 0; k < 4; ++k)
        c.ellipse(160 + k * 230, 80 + hashed(k, 5) * 60, 70, 26, {outline::white, Color::hex(0x9ab8d0), 2});
      break;
    case 2:
      c.polygon({{150, horizon}, {380, horizon - 230}, {610, horizon}},
                {Paint::vertical(horizon - 230, horizon, Color::hex(0xb8c8dc), 0.2), outline::outline, 3});
      // The slope is 45 degrees, so at 60 below the peak the mountain spans 320 to 440. The snow
      // spans 300 to 460 and overhangs by 20 on each side.
      c.polygon({{300, horizon - 170}, {380, horizon - 230}, {460, horizon - 170}},
                Style::fillOnly(outline::white));
      c.polygon({{520, horizon}, {760, horizon - 190}, {1000, horizon}},
                {Paint::vertical(horizon - 190, horizon, Color::hex(0xa8bcd4), 0.2), outline::outline, 3});
      for (int k = 0; k < 8; ++k)
        pine(c, 230 + k * 105 + hashed(k, 3) * 30, horizon + 10, 90 + hashed(k, 4) * 40, p.prop, true);
      break;
    case 3:
      c.circle(700, 170, 70, Style::fillOnly(Color::hex(0xffe0a0)));
      // Each post carries a pair of crossing braces to the next, 200 further on. The fifth pair
      // starts at 1011 and runs off the right edge, so the bridge seems to go on.
      for (int k = 0; k < 5; ++k) {
        double x = 200 + k * 200;
        c.rect(x, horizon - 210, 22, 210, {p.prop, outline::outline, 3});
        c.line(x + 11, horizon - 200, x + 211, horizon - 60, 8, p.prop.darker(0.2));
        c.line(x + 11, horizon - 60, x + 211, horizon - 200, 8, p.prop.darker(0.2));
      }
      // Drawn last so that the girder covers the tops of posts and braces.
      c.rect(0, horizon - 214, 1024, 16, {p.prop.lighter(0.1), outline::outline, 3});
      break;
    default:
      // Buildings are 96 wide and 110 apart, leaving gaps of 14; the last one crosses the right
      // edge. Heights vary from 120 to just under 270, and k also serves as the window seed.
      for (int k = 0; k < 8; ++k)
        building(c, 180 + k * 110, horizon + 6, 96, 120 + hashed(k, 9) * 150,
                 k % 2 ? p.prop : p.prop.lighter(0.12), p.accent, k);
      c.circle(140, 90, 30, {Color::hex(0xe8ecf0), outline::outline, 3});
      break;
  }
}

}  // namespace

void background(Canvas& c, int world) {
  const Palette& p = palette(world);
  // The horizon is 307.2 pixels down, with the ground taking the lower 0.6 of the picture.
  const double H = 768, horizon = H - 0.6 * H;
  // The sky reaches 2 pixels past the horizon so that no seam shows at the fractional border; the
  // ground covers the excess.
  c.rect(0, 0, 1024, horizon + 2,
         Style::fillOnly(Paint::linear({0, 0}, {0, horizon}, {{0, p.skyTop}, {1, p.skyBottom}})));
  scenery(c, world, horizon);
  c.rect(0, horizon, 1024, H - horizon, Style::fillOnly(Paint::vertical(horizon, H, p.ground, 0.2)));
  // Lane bands, back (3) to front (0), each a little lighter towards the viewer.
  const double centres[4] = {0.19, 0.31, 0.43, 0.535};
  for (int lane = 3; lane >= 0; --lane) {
    double cy = H - centres[lane] * H, half = 0.055 * H;
    Color band = (lane % 2 ? p.laneA : p.laneB).lighter(0.04 * (3 - lane));
    // The band runs 20 pixels past both sides, which hides its rounded ends.
    c.roundRect(-20, cy - half, 1064, 2 * half, 18,
                {Paint::vertical(cy - half, cy + half, band, 0.12), band.darker(0.25), 2});
    for (int k = 0; k < 14; ++k) {
      double x = 40 + k * 72 + hashed(k, lane) * 40, y = cy - half * 0.6 + hashed(lane, k) * half * 1.2;
      // World 3 gets upright lines nearly as tall as the band and world 4 gets dashes along its
      // middle, so those two ignore y; the others get scattered flat spots.
      if (world == 3)
        c.line(x, cy - half + 2, x, cy + half - 2, 2, band.darker(0.3));
      else if (world == 4)
        c.rect(x, cy - 2, 30, 4, Style::fillOnly(Color::hex(0xd8d8c0).withAlpha(0.6)));
      else
        c.ellipse(x, y, 8 + hashed(k, lane + 9) * 8, 3, Style::fillOnly(band.darker(0.18)));
    }
  }
  // The strip is 0.09 H high and lane 0 ends at 0.135 H, so plain ground stays visible between
  // them.
  c.rect(0, H - 0.09 * H, 1024, 0.09 * H,
         Style::fillOnly(Paint::linear({0, H - 0.09 * H}, {0, H},
                                       {{0, p.ground.darker(0.2)}, {1, p.ground.darker(0.5)}})));
}

void frontColumn(Canvas& c, int world) {
  const Palette& p = palette(world);
  double w = c.width(), h = c.height();
  Color stone = world == 2 ? Color::hex(0xb8c8d8) : world == 4 ? Color::hex(0x6a6e78) : Color::hex(0x8c8378);
  // Shaft, cap and ball are centred on 0.4 of the width, leaving the right fifth free. The shaft
  // runs 10 pixels below the canvas so its rounded foot isn't seen.
  c.roundRect(w * 0.1, h * 0.2, w * 0.6, h * 0.8 + 10, 12,
              {Paint::vertical(h * 0.2, h, stone, 0.35), outline::outline, 4});
  for (int k = 0; k < 5; ++k)
    c.line(w * 0.12, h * (0.32 + k * 0.14), w * 0.68, h * (0.32 + k * 0.14), 3, stone.darker(0.35));
  c.roundRect(0, h * 0.1, w * 0.8, h * 0.14, 8,
              {Paint::vertical(h * 0.1, h * 0.24, stone.lighter(0.1), 0.3), outline::outline, 4});
  c.circle(w * 0.4, h * 0.07, h * 0.06,
           {Paint::ball({w * 0.4, h * 0.07}, h * 0.06, p.accent), outline::outline, 3});
}

void backColumn(Canvas& c, int world) {
  Color stone = world == 2 ? Color::hex(0xa8b8c8) : world == 4 ? Color::hex(0x5a5e68) : Color::hex(0x7a7268);
  double w = c.width(), h = c.height();
  c.rect(w * 0.2, h * 0.12, w * 0.6, h * 0.88, {Paint::vertical(0, h, stone, 0.3), outline::outline, 4});
  // The slab reaches down to 0.14 h and so covers the shaft's top edge at 0.12 h.
  c.roundRect(w * 0.05, h * 0.02, w * 0.9, h * 0.12, 6, {stone.lighter(0.1), outline::outline, 4});
  for (int k = 0; k < 4; ++k)
    c.line(w * 0.22, h * (0.3 + k * 0.17), w * 0.78, h * (0.3 + k * 0.17), 3, stone.darker(0.35));
}

void fence(Canvas& c, int world, int level) {
  const Palette& p = palette(world);
  double h = c.height();
  // Posts along the gate line from the front lane (bottom left) to the back lane (top right).
  const int posts = 9;
  const Color wood = Color::hex(0x8a5a30), stone = Color::hex(0x9a948a), steel = Color::hex(0x7c8894);
  // Counts down so that nearer posts are painted over farther ones.
  for (int k = posts - 1; k >= 0; --k) {
    double t = double(k) / (posts - 1);
    // Going from front to back, t runs from 0 to 1. With h = 200 the foot moves from (30, 196) to
    // (160, 72), and the post shrinks from 72 x 26 to 52 x 20. Posts are 16.25 apart, less than
    // their width, so they close into a solid wall. Only the vertical sizes follow the canvas; x
    // and widths are fixed pixels.
    double bx = 30 + t * 130, by = h * 0.98 - t * h * 0.62;
    double ph = h * 0.36 - t * h * 0.1, pw = 26 - t * 6;
    Style look = level == 0 ? Style{Paint::vertical(by - ph, by, wood, 0.3), outline::outline, 3}
                 : level == 1
                     ? Style{Paint::vertical(by - ph, by, wood.darker(0.1), 0.3), outline::outline, 3}
                 : level == 2 ? Style{Paint::vertical(by - ph, by, stone, 0.3), outline::outline, 3}
                              : Style{Paint::vertical(by - ph, by, steel, 0.35), outline::outline, 3};
    // Wooden posts end in a point, while stone and steel ones are flat blocks 4 pixels wider.
    if (level < 2)
      c.polygon({{bx - pw / 2, by},
                 {bx - pw / 2, by - ph},
                 {bx, by - ph - pw * 0.8},
                 {bx + pw / 2, by - ph},
                 {bx + pw / 2, by}},
                look);
    else
      c.rect(bx - pw / 2 - 2, by - ph, pw + 4, ph, look);
    if (level == 1 || level == 3)
      for (int b = 0; b < 2; ++b)
        c.rect(bx - pw / 2 - 1, by - ph * (0.3 + 0.4 * b), pw + 2, 6,
               {Color::hex(0x4a4e56), outline::outline, 2});
    if (level == 2) c.line(bx - pw / 2, by - ph * 0.5, bx + pw / 2 + 2, by - ph * 0.5, 2, stone.darker(0.35));
    if (level == 3)
      c.polygon({{bx - 6, by - ph}, {bx, by - ph - 20}, {bx + 6, by - ph}},
                {Color::hex(0xc8d0d8), outline::outline, 2});
    // Snow goes on last, so it lies over the post's top and, at level 3, over the foot of the
    // spike.
    if (world == 2) c.ellipse(bx, by - ph - 2, pw * 0.6, 5, Style::fillOnly(outline::white));
  }
  // Cross rails tie the posts together.
  for (int r = 0; r < 2; ++r) {
    // Rails climb by the same 0.62 h as the posts' feet, but the upper one is lowered by 0.05 h at
    // the far end. With h = 200 they start at 172 and 144 and end at 48 and 30, so the gap narrows
    // from 28 to 18 with distance.
    double y0 = h * 0.98 - h * (0.12 + 0.14 * r), y1 = y0 - h * 0.62;
    c.line(30, y0, 160, y1 + h * 0.05 * r, level >= 2 ? 8 : 10,
           level >= 2 ? p.prop.darker(0.3) : wood.darker(0.25));
  }
}

void thumbnail(Canvas& c, int world) {
  // background works in fixed pixels, so it needs a canvas of this exact size before the result
  // can be shrunk.
  Canvas full(1024, 768);
  background(full, world);
  c.save();
  // Width and height are scaled separately, so a target that isn't 4:3 is filled but stretched.
  // The casts keep the ratios fractional: 256 / 1024 has to give 0.25.
  c.scale(double(c.width()) / 1024, double(c.height()) / 768);
  c.paste(full, 0, 0);
  c.restore();
}

}  // namespace assetgen::worlds
