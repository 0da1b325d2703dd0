/*
 * Paints two complete pictures from the canvas's basic shapes, back to front, so later shapes hide
 * the ends and joints of earlier ones. The runner scene measures everything from the box it is
 * given, and the icon from a grid 128 units wide. Neither keeps any state between calls, and the
 * order of the drawing calls is what gives depth.
 */
#include "ui/house_art.h"

#include <vector>

#include "ui/kit.h"

namespace assetgen::ui {

using draw::Color;
using draw::Paint;
using draw::Point;
using draw::Style;
namespace palette = draw::palette;

void laneRunnerScene(Canvas& c, double x, double y, double w, double h) {
  const double horizon = y + h * 0.38, bottom = y + h, cx = x + w / 2;
  c.save();
  c.roundRect(x, y, w, h, h * 0.08,
              {Paint::linear({0, y}, {0, horizon}, {{0, Color::hex(0x58b8f0)}, {1, Color::hex(0xbfe8ff)}}),
               palette::outline, 2});
  c.circle(x + w * 0.82, y + h * 0.16, h * 0.1, Style::fillOnly(Color::hex(0xfff3a0)));
  // Three lanes narrowing to a point on the horizon, with dashes between them.
  c.polygon(
      {{cx - w * 0.06, horizon}, {cx + w * 0.06, horizon}, {x + w * 0.98, bottom}, {x + w * 0.02, bottom}},
      {Paint::vertical(horizon, bottom, Color::hex(0x5a5f6a), 0.2), palette::outline, 2});
  // `side` mirrors the dashes about the middle of the road. The last one ends at t = 0.82 + 0.12 =
  // 0.94, short of the bottom edge.
  for (double side : {-1.0, 1.0}) {
    for (int k = 0; k < 4; ++k) {
      double t0 = 0.1 + k * 0.24, t1 = t0 + 0.12;
      // Maps t = 0 at the horizon to t = 1 at the bottom. The offset grows from 0.02w to 0.16w, a
      // third of the road's half width at each end (0.06w and 0.48w), so the dashes keep three
      // equal lanes at any depth.
      auto at = [&](double t) {
        return Point{cx + side * (w * 0.02 + t * w * 0.14), horizon + t * (bottom - horizon)};
      };
      Point a = at(t0), b = at(t1);
      c.line(a.x, a.y, b.x, b.y, 1 + t1 * h * 0.03, Color::hex(0xf4f0e0));
    }
  }
  // The verges reuse the road's corner points; moving the road means moving these too.
  c.polygon({{x, horizon}, {cx - w * 0.06, horizon}, {x + w * 0.02, bottom}, {x, bottom}},
            Style::fillOnly(Color::hex(0x5cb84a)));
  c.polygon({{x + w, horizon}, {cx + w * 0.06, horizon}, {x + w * 0.98, bottom}, {x + w, bottom}},
            Style::fillOnly(Color::hex(0x5cb84a)));
  // A coin in the runner's lane ahead of her.
  const double s = h * 0.01;  // the runner's unit
  ui::coin(c, cx + w * 0.09, horizon + h * 0.2, h * 0.07);
  // The runner, leaning into her stride in the right lane.
  const double rx = cx + w * 0.2, feet = bottom - h * 0.06;
  const Color skin = Color::hex(0xf2c49b), shirt = colors::orange, legs = Color::hex(0x2f4f8f);
  // All body offsets are in units of s, a hundredth of the box height, measured up from `feet`.
  // Both legs and the rear arm come first so that the shirt covers where they join.
  c.limb({{rx, feet - 26 * s}, {rx - 10 * s, feet - 14 * s}, {rx - 16 * s, feet - 4 * s}}, 5 * s, legs);
  c.limb({{rx, feet - 26 * s}, {rx + 8 * s, feet - 14 * s}, {rx + 18 * s, feet - 12 * s}}, 5 * s, legs);
  c.limb({{rx + 3 * s, feet - 46 * s}, {rx - 10 * s, feet - 38 * s}, {rx - 16 * s, feet - 44 * s}}, 4 * s,
         skin);
  c.limb({{rx + 1, feet - 27 * s}, {rx + 4 * s, feet - 47 * s}}, 10 * s, shirt);
  // The front arm is drawn after the shirt so that it passes over the body.
  c.limb({{rx + 4 * s, feet - 46 * s}, {rx + 14 * s, feet - 38 * s}, {rx + 20 * s, feet - 46 * s}}, 4 * s,
         skin);
  c.circle(rx + 7 * s, feet - 56 * s, 7 * s, {skin, palette::outline, 2});
  c.limb({{rx + 1 * s, feet - 60 * s}, {rx - 8 * s, feet - 58 * s}}, 4 * s, Color::hex(0x7a3a1a));
  c.restore();
}

void windowIcon(Canvas& c) {
  // Shapes inside the tile are placed by u, taken from the width alone, so the picture needs a
  // square canvas. At 16 pixels u is 0.125.
  const double w = c.width(), h = c.height(), u = w / 128;
  c.roundRect(2 * u, 2 * u, w - 4 * u, h - 4 * u, 24 * u,
              {Paint::linear({0, 0}, {0, h}, {{0, Color::hex(0x2a1d4a)}, {1, Color::hex(0x5a3a7a)}}),
               palette::outline, 4 * u});
  c.circle(
      88 * u, 34 * u, 18 * u,
      {Paint::radial({82 * u, 28 * u}, 2 * u, 22 * u, {{0, Color::hex(0xfffbe8)}, {1, Color::hex(0xe8dca8)}}),
       palette::outline, 2.5 * u});
  c.circle(94 * u, 38 * u, 4 * u, Style::fillOnly(Color::hex(0xcfc390)));
  c.rect(6 * u, 96 * u, w - 12 * u, 24 * u, Style::fillOnly(Color::hex(0x2f4a2a)));
  // The hand of the dead reaching over the planks.
  const Color rot = Color::hex(0x7fbf4a);
  // The arm starts at y = 80, below the plank tops at 58 and 62, so the planks drawn later hide
  // its end and the hand seems to come from behind.
  c.limb({{70 * u, 80 * u}, {64 * u, 56 * u}}, 12 * u, rot, palette::outline, 3 * u);
  // Tips spread 1.3 times as far as the knuckles: the first finger goes from -7 to -9.1 units off
  // centre.
  for (double fx : {-7.0, -2.5, 2.0, 6.5})
    c.limb({{64 * u + fx * u, 52 * u}, {64 * u + fx * 1.3 * u, 40 * u}}, 4 * u, rot, palette::outline,
           2.5 * u);
  c.limb({{58 * u, 58 * u}, {52 * u, 50 * u}}, 4.5 * u, rot, palette::outline, 2.5 * u);
  // The gate: planks between two posts, a cross brace, iron bands.
  const Color wood = colors::wood;
  // Planks 15 wide are set every 17 units, leaving gaps of 2, and cover x = 22 to 105. Odd ones
  // start 4 units lower for an uneven top.
  for (int k = 0; k < 5; ++k) {
    double px = 22 * u + k * 17 * u, top = (k % 2 ? 62 : 58) * u;
    c.polygon({{px, top + 6 * u},
               {px + 7.5 * u, top},
               {px + 15 * u, top + 6 * u},
               {px + 15 * u, 108 * u},
               {px, 108 * u}},
              {Paint::vertical(top, 108 * u, wood, 0.3), palette::outline, 2.5 * u});
  }
  // The brace is drawn twice, and the wider dark line leaves a 1.5-unit outline on each side.
  c.line(26 * u, 100 * u, 102 * u, 68 * u, 7 * u, palette::outline);
  c.line(26 * u, 100 * u, 102 * u, 68 * u, 4 * u, wood.darker(0.25));
  // The bands run from x = 20 to 108, so both ends disappear under the posts, which have to come
  // last.
  for (double by : {72.0, 98.0})
    c.rect(20 * u, by * u, 88 * u, 5 * u, {colors::steel, palette::outline, 2 * u});
  for (double px : {12.0, 106.0})
    c.roundRect(px * u, 50 * u, 12 * u, 64 * u, 3 * u,
                {Paint::vertical(50 * u, 114 * u, wood.darker(0.3), 0.3), palette::outline, 3 * u});
}

}  // namespace assetgen::ui
