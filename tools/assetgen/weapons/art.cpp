/*
 * Draws ten weapons as layered shapes in one fixed box, which the two entry points move and scale
 * to the requested place. Each entry point fills an Ink with colours and an outline width, sets
 * the transform, and lets drawKind pick the shape function. The same shape functions serve both
 * the coloured and the locked look: Ink::flat makes them drop highlights and use a single fill.
 * Parts are painted in order, later ones covering the joints of earlier ones.
 */
#include "weapons/art.h"

#include <cmath>

namespace assetgen::weapons {

using draw::Canvas;
using draw::Color;
using draw::Paint;
using draw::Point;
using draw::Style;
namespace palette = draw::palette;

// Levels outside the table are clamped, so -2 gives the first colour and 7 the last.
Color levelColor(int level) {
  static const Color trims[4] = {Color::hex(0x9aa4ad), Color::hex(0x4fc44a), Color::hex(0x3c8df0),
                                 Color::hex(0xf2b522)};
  return trims[level < 0 ? 0 : level > 3 ? 3 : level];
}

namespace {

// Everything below draws in a 100 x 100 box centred on the origin.
struct Ink {
  Color metal, dark, trim, wood;
  // Measured in box units, so it is scaled along with the shape.
  double outline;
  bool flat;  // silhouettes use one colour and no shading
  // y0 and y1 are where the shading starts and ends, in box units. A thin part passes its own
  // range, as the knife blade does with -8 to 8, or it would show only a slice of the gradient. In
  // flat mode base and range are ignored and dark is used.
  Style s(const Color& base, double y0 = -50, double y1 = 50) const {
    if (flat) return {dark, palette::outline, outline};
    return {Paint::vertical(y0, y1, base, 0.3), palette::outline, outline};
  }
};

void knife(Canvas& c, const Ink& k) {
  c.save();
  // The knife is laid out along the x axis and tilted as a whole; the save and restore keep the
  // tilt from reaching later drawing.
  c.rotate(-35);
  c.draw(draw::Path().moveTo(-10, -8).lineTo(40, -8).quadTo(52, -6, 48, 2).lineTo(-10, 8).close(),
         k.s(k.metal, -8, 8));
  if (!k.flat) c.line(-6, -3, 40, -4, 2, palette::white.withAlpha(0.7));
  c.roundRect(-16, -12, 8, 24, 3, k.s(k.trim));
  c.roundRect(-44, -7, 30, 14, 6, k.s(k.wood));
  c.restore();
}

void chainsaw(Canvas& c, const Ink& k) {
  c.roundRect(-6, -9, 54, 18, 9, k.s(k.metal));
  // Teeth are 8 wide at a pitch of 7.5, so they overlap slightly and leave no gap. The first
  // starts at -2, just where the body drawn next ends.
  for (int i = 0; i < 7; ++i)
    c.polygon({{-2.0 + i * 7.5, -9}, {2.0 + i * 7.5, -14}, {6.0 + i * 7.5, -9}}, k.s(k.dark));
  c.roundRect(-46, -20, 44, 36, 10, k.s(k.flat ? k.dark : Color::hex(0xf07a18)));
  c.roundRect(-40, -30, 26, 12, 6, k.s(k.trim));
  c.circle(-28, 0, 7, k.s(k.dark));
}

void handgun(Canvas& c, const Ink& k) {
  c.roundRect(-30, -22, 62, 18, 4, k.s(k.metal));
  c.rect(30, -19, 8, 10, k.s(k.dark));
  c.draw(draw::Path().moveTo(-28, -6).lineTo(-4, -6).lineTo(2, 30).lineTo(-18, 30).close(), k.s(k.wood));
  // The trigger guard is a bare stroke in the outline colour, the same in both looks.
  c.draw(draw::Path().moveTo(-2, -5).quadTo(6, 10, 12, -5), Style::strokeOnly(palette::outline, 4));
  c.rect(-26, -28, 14, 6, k.s(k.trim));
}

void shotgun(Canvas& c, const Ink& k) {
  c.roundRect(-12, -16, 60, 9, 3, k.s(k.metal));
  c.roundRect(-12, -7, 58, 9, 3, k.s(k.metal));
  // Painted over the barrels' rear ends, which start at -12, to join them to the stock.
  c.roundRect(-20, -18, 20, 22, 4, k.s(k.trim));
  c.draw(draw::Path().moveTo(-20, -14).lineTo(-50, -2).lineTo(-50, 16).lineTo(-20, 4).close(), k.s(k.wood));
  c.roundRect(4, 2, 24, 8, 3, k.s(k.wood));
}

void machinegun(Canvas& c, const Ink& k) {
  c.roundRect(-34, -16, 64, 20, 5, k.s(k.metal));
  c.roundRect(28, -11, 22, 8, 3, k.s(k.dark));
  // The drum comes after the body because it overlaps the body's lower edge, which is at 4.
  c.circle(-6, 14, 14, k.s(k.trim));
  c.circle(-6, 14, 5, k.s(k.dark));
  c.draw(draw::Path().moveTo(-34, -12).lineTo(-50, -6).lineTo(-50, 10).lineTo(-30, 4).close(), k.s(k.wood));
  c.rect(-22, -24, 24, 8, k.s(k.dark));
}

void firegun(Canvas& c, const Ink& k) {
  c.roundRect(-46, -30, 22, 52, 10, k.s(k.flat ? k.dark : Color::hex(0xd8392b)));
  c.roundRect(-24, -10, 52, 16, 6, k.s(k.metal));
  // The nozzle flares from 20 high at the barrel to 32 at the mouth.
  c.polygon({{28, -14}, {46, -20}, {46, 12}, {28, 6}}, k.s(k.trim));
  if (!k.flat) {
    c.ellipse(48, -4, 5, 10, Style::fillOnly(Color::hex(0xffd23a)));
    c.line(-42, -20, -42, 10, 3, palette::white.withAlpha(0.5));
  }
  c.roundRect(-14, 6, 12, 22, 4, k.s(k.wood));
}

void shockgun(Canvas& c, const Ink& k) {
  c.roundRect(-40, -14, 56, 26, 8, k.s(k.metal));
  // Four rings shrink towards the muzzle: x runs 20, 28, 36, 44 while the half height goes 13, 11,
  // 9, 7.
  for (int i = 0; i < 4; ++i)
    c.ellipse(20 + i * 8, -1, 4, 13 - i * 2, k.s(k.flat ? k.dark : Color::hex(0x39c6f4)));
  c.roundRect(-30, 10, 14, 20, 4, k.s(k.wood));
  c.rect(-34, -22, 30, 8, k.s(k.trim));
  if (!k.flat) c.polyline({{48, -18}, {40, -6}, {50, -2}, {42, 12}}, 3, Color::hex(0xfff36b));
}

void grenade(Canvas& c, const Ink& k) {
  c.ellipse(0, 8, 28, 34, k.s(k.flat ? k.dark : Color::hex(0x4d7a2a)));
  // The grid has rows at -6, 8 and 22 and columns at -12, 0 and 12, with ends chosen to stay
  // inside the oval.
  if (!k.flat)
    for (int i = -1; i <= 1; ++i) {
      c.line(-24, 8 + i * 14, 24, 8 + i * 14, 3, palette::outline.withAlpha(0.6));
      c.line(i * 12, -22, i * 12, 38, 3, palette::outline.withAlpha(0.6));
    }
  c.roundRect(-10, -36, 20, 12, 3, k.s(k.metal));
  // Strokes don't pass through Ink::s, so the flat colour has to be chosen here by hand, as for
  // the ring below.
  c.draw(draw::Path().moveTo(10, -32).quadTo(34, -40, 26, -10),
         Style::strokeOnly(k.flat ? k.dark : k.trim, 5));
  c.circle(-14, -40, 7, Style::strokeOnly(k.flat ? k.dark : k.metal, 4));
}

void drone(Canvas& c, const Ink& k) {
  c.line(-40, -22, 40, -22, 6, k.flat ? k.dark : k.metal);
  c.ellipse(-40, -26, 14, 4, k.s(k.dark));
  c.ellipse(40, -26, 14, 4, k.s(k.dark));
  c.roundRect(-30, -16, 60, 30, 14, k.s(k.metal));
  c.circle(0, 0, 11, k.s(k.flat ? k.dark : Color::hex(0xe02020)));
  if (!k.flat) c.circle(-3, -3, 4, Style::fillOnly(palette::white.withAlpha(0.8)));
  c.rect(-26, 12, 8, 14, k.s(k.trim));
  c.rect(18, 12, 8, 14, k.s(k.trim));
}

void bomb(Canvas& c, const Ink& k) {
  c.ellipse(-4, 4, 36, 26, k.s(k.flat ? k.dark : Color::hex(0x5b6470)));
  c.polygon({{28, 4}, {48, -16}, {48, 24}}, k.s(k.trim));
  if (!k.flat) {
    c.circle(-4, 4, 15, Style::fillOnly(Color::hex(0xf7d33a)));
    // Three blades at -90, 30 and 150 degrees. The translation comes before the rotation so each
    // turns about the sign's centre, and the restore in each round stops the turns from adding up.
    for (int i = 0; i < 3; ++i) {
      double a = -M_PI / 2 + i * 2 * M_PI / 3;
      c.save();
      c.translate(-4, 4);
      c.rotate(a * 180 / M_PI);
      c.polygon({{3, -2}, {14, -7}, {14, 7}, {3, 2}}, Style::fillOnly(palette::outline));
      c.restore();
    }
    c.circle(-4, 4, 3, Style::fillOnly(palette::outline));
  }
}

// Kind 9 has no case of its own: it reaches the default, as does any number outside 0 to 8.
void drawKind(Canvas& c, int kind, const Ink& k) {
  switch (kind) {
    case 0:
      knife(c, k);
      break;
    case 1:
      chainsaw(c, k);
      break;
    case 2:
      handgun(c, k);
      break;
    case 3:
      shotgun(c, k);
      break;
    case 4:
      machinegun(c, k);
      break;
    case 5:
      firegun(c, k);
      break;
    case 6:
      shockgun(c, k);
      break;
    case 7:
      grenade(c, k);
      break;
    case 8:
      drone(c, k);
      break;
    default:
      bomb(c, k);
      break;
  }
}

}  // namespace

void weapon(Canvas& c, int kind, int level, double cx, double cy, double size) {
  // The metal takes on more of the trim colour as the level rises, from none at 0 to 0.45 at 3.
  // The outline is divided by the scale applied below so it stays 3 pixels: at size 50 it is 6
  // units, halved again by the scale. Size must therefore be above zero.
  Ink k{Color::hex(0xb9c2ca).mix(levelColor(level), 0.15 * level),
        Color::hex(0x3a3f47),
        levelColor(level),
        Color::hex(0x8a5a32),
        3.0 * 100 / size,
        false};
  c.save();
  // Moving before scaling keeps cx and cy in the caller's own units.
  c.translate(cx, cy);
  c.scale(size / 100, size / 100);
  drawKind(c, kind, k);
  c.restore();
}

void silhouette(Canvas& c, int kind, double cx, double cy, double size) {
  // The four colours are equal, so a part that reads one directly still matches those filled
  // through Ink::s.
  Ink k{Color::hex(0x30343a), Color::hex(0x30343a), Color::hex(0x30343a),
        Color::hex(0x30343a), 3.0 * 100 / size,     true};
  c.save();
  c.translate(cx, cy);
  c.scale(size / 100, size / 100);
  drawKind(c, kind, k);
  c.restore();
}

}  // namespace assetgen::weapons
