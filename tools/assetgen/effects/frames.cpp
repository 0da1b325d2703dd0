/*
 * Paints one frame of an animated effect by handing the canvas to one drawing routine per look.
 * The entry point turns frame i of n into a time t from 0 to 1; looks that play once are shaped by
 * t, while pulsing and flickering ones run on the frame number. No routine keeps state between
 * frames, and all scatter comes from a fixed hash, so a frame can be drawn alone or in any order
 * with the same result. Positions follow the canvas size, with y growing downwards. Nothing here
 * clears the canvas first.
 */
#include "effects/frames.h"

#include <cmath>

#include "ui/kit.h"

namespace assetgen::effects {

using draw::Canvas;
using draw::Color;
using draw::Paint;
using draw::Point;
using draw::Style;
namespace palette = draw::palette;

namespace {

// Fixed pseudo-random numbers so every run draws the same debris.
double hashed(int a, int b) {
  // Unsigned arithmetic wraps by definition, so the overflow here is harmless and repeatable. The
  // result runs from 0 to 0.9999 in steps of 1/10000. Callers use a for the item and b for the
  // property, so one droplet's angle, distance and size look unrelated.
  unsigned h = unsigned(a) * 2654435761u ^ unsigned(b) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h % 10000) / 10000.0;
}

// Pass the radius of the shape being filled: alpha reaches 0 exactly at r, so a larger shape gains
// nothing and a smaller one shows a cut edge.
Paint glow(double cx, double cy, double r, const Color& c, double alpha) {
  return Paint::radial(
      {cx, cy}, 0, r,
      {{0, palette::white.withAlpha(alpha)}, {0.35, c.withAlpha(alpha)}, {1, c.withAlpha(0)}});
}

void burst(Canvas& c, const Color& col, double t) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, R = std::min(cx, cy) - 2;
  // At t = 1 this is 0, so the last frame of a burst is empty.
  double fade = 1 - t;
  c.circle(cx, cy, R * (0.35 + 0.65 * t), Style::fillOnly(glow(cx, cy, R * (0.35 + 0.65 * t), col, fade)));
  c.circle(cx, cy, R * (0.2 + 0.75 * t), Style::strokeOnly(col.lighter(0.3).withAlpha(fade), 3 + 6 * fade));
  for (int k = 0; k < 10; ++k) {
    // Debris travels at 0.6 to 1 times the ring's own radius, so its centres never overtake the
    // ring drawn above.
    double a = 2 * M_PI * hashed(k, 1), d = R * (0.2 + 0.75 * t) * (0.6 + 0.4 * hashed(k, 2));
    c.circle(cx + d * std::cos(a), cy + d * std::sin(a), 2 + 5 * fade * hashed(k, 3),
             {col.darker(0.2).withAlpha(fade), palette::outline.withAlpha(fade), 1.5});
  }
}

void splash(Canvas& c, const Color& col, double t) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, R = std::min(cx, cy) - 4;
  double fade = 1 - 0.8 * t;
  for (int k = 0; k < 12; ++k) {
    // A negative angle between 0 and -pi points upwards because y grows down, so each droplet
    // starts in the upper half.
    double a = -M_PI * hashed(k, 4), d = R * (0.15 + 0.85 * t) * (0.5 + 0.5 * hashed(k, 5));
    // The t * t term is the fall: nothing at first, half of R by the last frame.
    double x = cx + d * std::cos(a), y = cy + d * std::sin(a) + R * 0.5 * t * t;
    // Both radii use the same hash, so a droplet grows as a whole, from 3 by 4 up to nearly 7 by
    // 9.
    c.ellipse(x, y, 3 + 4 * hashed(k, 6), 4 + 5 * hashed(k, 6),
              {col.withAlpha(fade), col.darker(0.5).withAlpha(fade), 1.5});
  }
}

void slash(Canvas& c, const Color& col, double t) {
  // The streak reaches full width at t = 0.5, the moment it starts to fade; at t = 0.25 it is 0.65
  // of the width and still opaque.
  double w = c.width(), h = c.height(), len = w * (0.3 + 0.7 * std::min(1.0, t * 2)),
         fade = t < 0.5 ? 1 : 2 * (1 - t);
  c.save();
  c.translate(w / 2, h / 2);
  c.rotate(-30);
  // Two curves share their end points but bow by different amounts, which leaves a crescent with
  // sharp tips.
  c.draw(draw::Path()
             .moveTo(-len / 2, 0)
             .quadTo(0, -h * 0.25, len / 2, 0)
             .quadTo(0, -h * 0.08, -len / 2, 0)
             .close(),
         {col.withAlpha(fade), col.darker(0.5).withAlpha(fade), 2});
  c.restore();
}

void flame(Canvas& c, const Color& col, double t, int i) {
  double w = c.width(), h = c.height(), fade = t < 0.7 ? 1 : (1 - t) / 0.3;
  // Sway follows i rather than t, so the flicker per frame stays the same however long the sheet
  // is. The tip sinks from 0.05 to 0.3 of the height as the flame dies.
  double sway = std::sin(i * 1.7) * w * 0.08, top = h * (0.05 + 0.25 * t);
  auto tongue = [&](double scale, const Color& fill) {
    c.draw(draw::Path()
               .moveTo(w / 2, h - 2)
               .curveTo(w / 2 - w * 0.42 * scale, h * 0.75, w / 2 + sway - w * 0.2 * scale, h * 0.35,
                        w / 2 + sway, top + (1 - scale) * h * 0.4)
               .curveTo(w / 2 + sway + w * 0.25 * scale, h * 0.4, w / 2 + w * 0.42 * scale, h * 0.75, w / 2,
                        h - 2)
               .close(),
           Style::fillOnly(fill.withAlpha(fade)));
  };
  // Largest first: each smaller tongue covers the middle of the one before. All share the base,
  // and a smaller scale lowers the tip, by 0.12 of the height at 0.7.
  tongue(1, col.darker(0.1));
  tongue(0.7, Color::hex(0xffa21f));
  tongue(0.4, Color::hex(0xfff07a));
}

void bolt(Canvas& c, const Color& col, int i) {
  double w = c.width(), h = c.height();
  std::vector<Point> pts;
  // Nine points climb from h - 2 to 2, each up to 0.3 of the width off centre. Hashing with i
  // gives every frame a new zigzag.
  for (int k = 0; k <= 8; ++k)
    pts.push_back({w / 2 + (hashed(i, k) - 0.5) * w * 0.6, h - 2 - k * (h - 4) / 8});
  c.polyline(pts, 9, col.withAlpha(0.45));
  c.polyline(pts, 4, col.lighter(0.5));
  c.polyline(pts, 1.5, palette::white);
  for (int k = 0; k < 3; ++k) {
    // Forks leave from points 2, 4 and 6. The offset of 20 below keeps their hashes apart from
    // those of the nine points.
    Point p = pts[size_t(2 + 2 * k)];
    c.line(p.x, p.y, p.x + (hashed(i, k + 20) - 0.5) * w * 0.8, p.y - h * 0.1, 2, col.lighter(0.3));
  }
}

void casing(Canvas& c, const Color& col, double t) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.save();
  c.translate(cx, cy);
  // One and a half turns in all, so the last frame shows the shell upside down. Its size is fixed
  // in pixels and does not follow the canvas.
  c.rotate(t * 540);
  c.roundRect(-5, -11, 10, 22, 3, {Paint::vertical(-11, 11, col, 0.3), palette::outline, 2});
  c.rect(-5, 5, 10, 6, Style::fillOnly(Color::hex(0xd9a53b)));
  c.restore();
}

void spark(Canvas& c, const Color& col, double t) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, R = std::min(cx, cy) - 2, fade = 1 - t;
  c.circle(cx, cy, R * (0.4 + 0.5 * t), Style::fillOnly(glow(cx, cy, R * (0.4 + 0.5 * t), col, fade)));
  for (int k = 0; k < 6; ++k) {
    // Six spokes 60 degrees apart; adding t as radians turns them by about 57 degrees over the
    // whole play.
    double a = 2 * M_PI * k / 6 + t, d = R * (0.3 + 0.6 * t);
    c.line(cx, cy, cx + d * std::cos(a), cy + d * std::sin(a), 2, col.lighter(0.4).withAlpha(fade));
  }
}

void beam(Canvas& c, const Color& col, int i) {
  double w = c.width(), h = c.height(), pulse = 0.8 + 0.2 * std::sin(i * 2.1);
  // The gradient spans the full canvas height, not this rectangle, so the pulse trims the soft
  // edges without shifting the bright centre. Nothing varies along x, so sections join end to end.
  c.rect(0, h * (0.5 - 0.4 * pulse), w, h * 0.8 * pulse,
         Style::fillOnly(
             Paint::linear({0, 0}, {0, h}, {{0, col.withAlpha(0)}, {0.5, col}, {1, col.withAlpha(0)}})));
  c.rect(0, h * 0.44, w, h * 0.12, Style::fillOnly(palette::white.withAlpha(0.9)));
}

void ball(Canvas& c, const Color& col, int i) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, R = std::min(cx, cy) - 3;
  // Only the body pulses, between 0.65 and 0.95 of R before the 0.7 below; the halo keeps its
  // size.
  double r = R * (0.8 + 0.15 * std::sin(i * 1.9));
  c.circle(cx, cy, R, Style::fillOnly(glow(cx, cy, R, col, 0.6)));
  c.circle(cx, cy, r * 0.7, {Paint::ball({cx, cy}, r * 0.7, col), palette::outline, 2.5});
  c.circle(cx - r * 0.25, cy - r * 0.25, r * 0.15, Style::fillOnly(palette::white.withAlpha(0.8)));
}

void bubble(Canvas& c, const Color& col, int i) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, R = std::min(cx, cy) - 4;
  // Width and height change in opposite directions, so the bubble wobbles instead of growing.
  double sx = 1 + 0.06 * std::sin(i * 1.3), sy = 1 - 0.06 * std::sin(i * 1.3);
  c.ellipse(cx, cy, R * sx, R * sy, {col.withAlpha(0.45), col.darker(0.5), 3});
  c.ellipse(cx - R * 0.35, cy - R * 0.35, R * 0.22, R * 0.14, Style::fillOnly(palette::white.withAlpha(0.8)));
  c.circle(cx + R * 0.2, cy + R * 0.25, R * 0.12, Style::fillOnly(col.darker(0.3).withAlpha(0.7)));
}

void shield(Canvas& c, const Color& col, int i, int n) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, R = std::min(cx, cy) - 4;
  // The phase is i / n and not t: frame n would equal frame 0, so a loop shows no doubled frame.
  // The motes below rely on the same step, each reaching its neighbour's place after n frames.
  double a = 0.35 + 0.15 * std::sin(2 * M_PI * i / n);
  c.ellipse(cx, cy, R, R,
            {Paint::radial({cx, cy}, R * 0.3, R, {{0, col.withAlpha(0.05)}, {1, col.withAlpha(a + 0.2)}}),
             col.lighter(0.4).withAlpha(0.9), 3});
  for (int k = 0; k < 6; ++k) {
    double ang = 2 * M_PI * (k + double(i) / n) / 6;
    c.circle(cx + R * 0.75 * std::cos(ang), cy + R * 0.75 * std::sin(ang), 3,
             Style::fillOnly(palette::white.withAlpha(0.7)));
  }
}

void rise(Canvas& c, const EffectLook& s, double t) {
  double w = c.width(), h = c.height(), fade = t < 0.6 ? 1 : (1 - t) / 0.4;
  for (int k = 0; k < 3; ++k) {
    // Each symbol climbs from 0.85 to 0.25 of the height and wraps to the bottom. Symbol 2 starts
    // at 0.6 of the way and wraps at t = 0.4; symbol 0 wraps at t = 1, when the fade has already
    // hidden it.
    double x = w * (0.25 + 0.25 * k), y = h * (0.85 - 0.6 * std::fmod(t + k * 0.3, 1.0));
    // word must not be null here. A leading plus draws a cross, and any other first character an
    // upward arrow.
    if (s.word[0] == '+') {
      c.rect(x - 4, y - 12, 8, 24, {s.color.withAlpha(fade), palette::outline.withAlpha(fade), 2});
      c.rect(x - 12, y - 4, 24, 8, {s.color.withAlpha(fade), palette::outline.withAlpha(fade), 2});
    } else {
      c.polygon(
          {{x, y - 14}, {x + 12, y}, {x + 5, y}, {x + 5, y + 12}, {x - 5, y + 12}, {x - 5, y}, {x - 12, y}},
          {s.color.withAlpha(fade), palette::outline.withAlpha(fade), 2});
    }
  }
}

void glory(Canvas& c, const EffectLook& s, double t) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, R = std::min(cx, cy);
  // A frame much wider than tall is played centred on a label it must not
  // hide: the burst and its word stand at the right end, beside the label.
  if (c.width() > 2 * c.height()) cx = c.width() - R;
  // Growth finishes at t = 0.4, well before the fade begins at 0.7, so the word is readable at
  // full size between them.
  double fade = t < 0.7 ? 1 : (1 - t) / 0.3, grow = std::min(1.0, 0.4 + t * 1.5);
  c.save();
  c.translate(cx, cy);
  c.rotate(t * 60);
  ui::rays(c, 0, 0, R * grow, 12, s.color.withAlpha(0.8 * fade));
  c.restore();
  c.circle(cx, cy, R * 0.35 * grow, Style::fillOnly(glow(cx, cy, R * 0.4 * grow, s.color, fade)));
  // Drawn after restore, so the word stays upright while the rays behind it turn.
  c.label(s.word, cx, cy, 2 * R - 10,
          {.size = R * 0.32 * grow,
           .fill = ui::colors::yellow.withAlpha(fade),
           .outline = palette::outline.withAlpha(fade),
           .outlineWidth = 4});
}

// A cartoon bomb: a black ball with a cap and a fuse, its spark flickering
// from frame to frame and the body swelling a little as if about to go.
void bomb(Canvas& c, const Color& col, int i) {
  const double w = c.width(), h = c.height();
  const double r = std::min(w, h) * (0.3 + 0.015 * std::sin(i * 2.1));
  const double cx = w * 0.45, cy = h * 0.58;
  c.circle(cx, cy, r, {Paint::ball({cx, cy}, r, Color::hex(0x2b2b33)), palette::outline, 2.5});
  c.circle(cx - r * 0.35, cy - r * 0.35, r * 0.18, Style::fillOnly(palette::white.withAlpha(0.55)));
  c.roundRect(cx - r * 0.3, cy - r * 1.22, r * 0.6, r * 0.3, 2, {Color::hex(0x6c6c78), palette::outline, 2});
  const double fx = w * 0.78, fy = h * 0.12;
  // The fuse starts on the swelling cap but ends at a fixed point, which keeps the spark from
  // drifting with the body.
  c.draw(draw::Path().moveTo(cx, cy - r * 1.2).quadTo(cx + r * 0.2, fy, fx, fy),
         Style::strokeOnly(Color::hex(0x8d6e63), 3));
  const double spark = std::min(w, h) * (0.08 + 0.04 * hashed(i, 7));
  for (int k = 0; k < 8; ++k) {
    // Eight rays 45 degrees apart, every second one shorter, turned by 0.4 radians each frame.
    const double a = M_PI * k / 4 + i * 0.4, len = spark * (k % 2 ? 0.55 : 1);
    c.line(fx, fy, fx + len * std::cos(a), fy + len * std::sin(a), 2, col);
  }
  c.circle(fx, fy, spark * 0.35, Style::fillOnly(palette::white));
}

}  // namespace

void drawFrame(Canvas& c, const EffectLook& s, int i, int n) {
  // A sheet of one frame would divide by zero, so it stays at t = 0, the start of the effect.
  double t = n > 1 ? double(i) / (n - 1) : 0;
  switch (s.look) {
    case Look::Burst:
      burst(c, s.color, t);
      break;
    case Look::Splash:
      splash(c, s.color, t);
      break;
    case Look::Slash:
      slash(c, s.color, t);
      break;
    case Look::Flame:
      flame(c, s.color, t, i);
      break;
    case Look::Bolt:
      bolt(c, s.color, i);
      break;
    case Look::Casing:
      casing(c, s.color, t);
      break;
    case Look::Spark:
      spark(c, s.color, t);
      break;
    case Look::Beam:
      beam(c, s.color, i);
      break;
    case Look::Ball:
      ball(c, s.color, i);
      break;
    case Look::Bubble:
      bubble(c, s.color, i);
      break;
    case Look::Shield:
      shield(c, s.color, i, n);
      break;
    case Look::Rise:
      rise(c, s, t);
      break;
    case Look::Glory:
      glory(c, s, t);
      break;
    case Look::Bomb:
      bomb(c, s.color, i);
      break;
  }
}

}  // namespace assetgen::effects
