/*
 * Draws the weapons, vehicles and gear that monsters carry or wear, each into a canvas area of w
 * by h. Shapes are placed mostly in fractions of that size, so a prop can be made at different
 * sizes. Within a function the order of calls is the depth: later shapes cover the joints of
 * earlier ones. The functions keep no state and share only the margin and the small style helpers,
 * and things with a front, such as the motorbike, point left.
 */
#include "monsters/props.h"

#include <algorithm>

namespace assetgen::monsters::props {

using draw::Paint;
using draw::Path;
using draw::Style;
namespace palette = draw::palette;

namespace {

constexpr double m = 4;  // margin for outlines
// Outline width from the shorter side, held between 2 and 4: a side of 20 gives 2, 42 gives 3 and
// 100 gives 4.
double ow(double w, double h) { return std::clamp(std::min(w, h) / 14, 2.0, 4.0); }
Style solid(const Color& c, double w, double h) { return {c, palette::outline, ow(w, h), true}; }
// y0 and y1 are the top and bottom of the shaded shape, while w and h are the whole prop's size
// and only set the outline width.
Style shade(const Color& c, double y0, double y1, double w, double h) {
  return {Paint::vertical(y0, y1, c), palette::outline, ow(w, h), true};
}

}  // namespace

void skateboard(Canvas& c, double w, double h) {
  double deckH = (h - 2 * m) * 0.4;
  c.roundRect(m, m, w - 2 * m, deckH, deckH / 2, shade(Color::hex(0xd6452b), m, m + deckH, w, h));
  c.rect(w * 0.3, m + deckH * 0.25, w * 0.4, deckH * 0.3, Style::fillOnly(Color::hex(0xffd23f)));
  // The wheels take the height left under the deck. With h = 48 the deck is 16 high and r is 12,
  // so the wheels reach from 20, the deck's underside, to 44, the bottom margin.
  double r = (h - 2 * m - deckH) / 2;
  for (double x : {w * 0.22, w * 0.78})
    c.circle(x, h - m - r, r,
             {Paint::ball({x, h - m - r}, r, Color::hex(0xf2f2f2)), palette::outline, ow(w, h)});
}

// Wheels come first so that the frame's corners, which sit on the wheel centres, are drawn over
// the hubs.
void motorbike(Canvas& c, double w, double h) {
  double r = h * 0.27;
  double o = ow(w, h);
  for (double x : {m + r, w - m - r}) {
    c.circle(x, h - m - r, r, {Color::hex(0x222222), palette::outline, o});
    c.circle(x, h - m - r, r * 0.45, {Color::hex(0xb8b8b8), palette::outline, o * 0.7});
  }
  // Frame, tank and seat.
  c.polygon({{m + r, h - m - r}, {w * 0.45, h * 0.42}, {w - m - r, h - m - r}, {w * 0.6, h - m - r}},
            solid(Color::hex(0x555a60), w, h));
  c.roundRect(w * 0.25, h * 0.28, w * 0.3, h * 0.2, h * 0.08,
              shade(Color::hex(0xb3202a), h * 0.28, h * 0.48, w, h));
  c.roundRect(w * 0.5, h * 0.36, w * 0.3, h * 0.1, h * 0.05, solid(Color::hex(0x2b2b2b), w, h));
  // Fork and handlebar pointing forward (left).
  c.line(m + r, h - m - r, w * 0.22, h * 0.2, o * 2, palette::outline);
  // The same line again at half the width, which leaves the darker one showing as an outline on
  // both sides.
  c.line(m + r, h - m - r, w * 0.22, h * 0.2, o, Color::hex(0xc9c9c9));
  c.line(w * 0.16, h * 0.16, w * 0.3, h * 0.2, o * 1.6, palette::outline);
  c.circle(w * 0.14, h * 0.3, h * 0.06, solid(Color::hex(0xffe066), w, h));  // headlight
  c.line(w * 0.7, h * 0.62, w - m, h * 0.55, o * 2, Color::hex(0x8a8a8a));   // exhaust
}

void javelin(Canvas& c, double w, double h) {
  double cy = h / 2, o = ow(w, h);
  // A dark line under a thinner brown one makes an outlined shaft. The minimum widths keep it
  // visible on a low picture: at h = 10 they are 3 and 1.5 instead of 2.2 and 1.2.
  c.line(m + h * 0.8, cy, w - m, cy, std::max(3.0, h * 0.22), palette::outline);
  c.line(m + h * 0.8, cy, w - m, cy, std::max(1.5, h * 0.12), Color::hex(0xa0703c));
  // The notch at the back of the head lies at 0.9 h past the margin, the shaft starts at 0.8 h, so
  // the two overlap and the head hides the shaft's end.
  c.polygon({{m, cy}, {m + h * 1.2, m}, {m + h * 0.9, cy}, {m + h * 1.2, h - m}},
            solid(Color::hex(0xd8dde3), w, h));
  c.line(w - m - h, cy - h * 0.3, w - m - h, cy + h * 0.3, o, Color::hex(0xe34234));
}

void hammer(Canvas& c, double w, double h) {
  double o = ow(w, h);
  c.roundRect(w / 2 - w * 0.09, h * 0.3, w * 0.18, h * 0.7 - m, w * 0.08,
              shade(Color::hex(0x8b5a2b), 0, h, w, h));
  // Covers the top of the handle: at h = 100 the handle starts at 30 and the head ends at 38.
  c.roundRect(m, m, w - 2 * m, h * 0.34, o * 2, shade(Color::hex(0x7d868f), m, h * 0.34, w, h));
  // Inset by the outline width on both sides so the highlight stays off the head's outline.
  c.rect(m + o, m + h * 0.12, w - 2 * m - 2 * o, h * 0.06, Style::fillOnly(Color::hex(0xb9c2ca)));
}

void axe(Canvas& c, double w, double h) {
  // The handle goes first; the blade's back edge at 0.58 w lies on it, so the two look joined.
  c.roundRect(w * 0.55, m, w * 0.12, h - 2 * m, w * 0.05, shade(Color::hex(0x6b4423), 0, h, w, h));
  c.draw(Path()
             .moveTo(w * 0.58, h * 0.08)
             .quadTo(m - w * 0.05, h * 0.05, m, h * 0.42)
             .quadTo(w * 0.3, h * 0.32, w * 0.58, h * 0.38)
             .close(),
         {Paint::linear({m, 0}, {w * 0.6, 0}, {{0, Color::hex(0xe9eef2)}, {1, Color::hex(0x7f8a93)}}),
          palette::outline, ow(w, h), true});
}

void katana(Canvas& c, double w, double h) {
  double o = ow(w, h);
  c.draw(Path()
             .moveTo(w / 2 - w * 0.12, h * 0.78)
             .lineTo(w / 2 - w * 0.12, h * 0.12)
             .quadTo(w / 2, m, w / 2 + w * 0.14, h * 0.1)
             .lineTo(w / 2 + w * 0.12, h * 0.78)
             .close(),
         {Paint::linear({0, 0}, {w, 0}, {{0, Color::hex(0xf7f9fb)}, {1, Color::hex(0x9aa5ae)}}),
          palette::outline, o, true});
  // The guard hides the seam: at h = 100 the blade ends at 78, the guard covers 76 to 81 and the
  // grip begins at 80.
  c.rect(m, h * 0.76, w - 2 * m, h * 0.05, solid(Color::hex(0xd4a017), w, h));
  c.roundRect(w / 2 - w * 0.15, h * 0.8, w * 0.3, h * 0.2 - m, 3, solid(Color::hex(0x2a2a40), w, h));
}

void riotShield(Canvas& c, double w, double h) {
  // Slightly see-through, so whatever is behind the shield still shows faintly.
  c.roundRect(
      m, m, w - 2 * m, h - 2 * m, w * 0.18,
      {Paint::linear({0, 0}, {w, h}, {{0, Color::hex(0xcfe8ff, 0.95)}, {1, Color::hex(0x6f93b3, 0.95)}}),
       palette::outline, ow(w, h) * 1.2, true});
  c.roundRect(w * 0.22, h * 0.12, w * 0.56, h * 0.16, 3, Style::fillOnly(Color::hex(0x1e3a5f, 0.9)));
  // Centred at 0.2 h, the middle of the dark band that runs from 0.12 h to 0.28 h; move them
  // together.
  c.label("POLICE", w / 2, h * 0.2, w * 0.52, {.size = h * 0.1, .fill = palette::white, .outlineWidth = 1});
  c.line(w * 0.3, h * 0.45, w * 0.7, h * 0.45, 2, Color::hex(0xffffff, 0.6));
}

void rifle(Canvas& c, double w, double h) {
  c.roundRect(m, h * 0.3, w * 0.6, h * 0.22, 2, solid(Color::hex(0x3a3f44), w, h));
  // Overlaps the rear of the barrel: at w = 100 the barrel ends at 64 and the stock starts at 55.
  c.roundRect(w * 0.55, h * 0.28, w * 0.45 - m, h * 0.34, 4, shade(Color::hex(0x6b4f2a), 0, h, w, h));
  c.rect(w * 0.45, h * 0.5, w * 0.1, h * 0.45 - m, solid(Color::hex(0x3a3f44), w, h));
  c.rect(w * 0.3, h * 0.12, w * 0.18, h * 0.18, solid(Color::hex(0x22262a), w, h));
}

void kite(Canvas& c, double w, double h) {
  double o = ow(w, h);
  c.polygon({{w / 2, m}, {w - m, h * 0.4}, {w / 2, h - m}, {m, h * 0.4}},
            {Paint::linear({0, 0}, {w, h}, {{0, Color::hex(0xff5d8f)}, {1, Color::hex(0x9b2fae)}}),
             palette::outline, o, true});
  // Two opposite quarters get flat colours and the other two keep the gradient. They are painted
  // before the spars, which would otherwise be partly hidden.
  c.polygon({{w / 2, m}, {w - m, h * 0.4}, {w / 2, h * 0.4}}, Style::fillOnly(Color::hex(0xffd166, 0.9)));
  c.polygon({{w / 2, h - m}, {m, h * 0.4}, {w / 2, h * 0.4}}, Style::fillOnly(Color::hex(0x06d6a0, 0.9)));
  c.line(w / 2, m + o, w / 2, h - m - o, o * 0.8, palette::outline);
  c.line(m + o, h * 0.4, w - m - o, h * 0.4, o * 0.8, palette::outline);
  // A skull on the sail says whose kite it is.
  c.circle(w * 0.5, h * 0.33, w * 0.09, solid(Color::hex(0xf4f1de), w, h));
  c.circle(w * 0.47, h * 0.32, w * 0.022, Style::fillOnly(palette::outline));
  c.circle(w * 0.53, h * 0.32, w * 0.022, Style::fillOnly(palette::outline));
}

void batWing(Canvas& c, double w, double h, const Color& membrane) {
  // Pivot at the right end (shoulder); the wing spreads up and left.
  double o = ow(w, h);
  Path p;
  p.moveTo(w - m, h * 0.6)
      .lineTo(w * 0.55, m)
      .lineTo(m, h * 0.25)
      .quadTo(w * 0.2, h * 0.45, m + w * 0.08, h * 0.7)
      .quadTo(w * 0.3, h * 0.6, w * 0.35, h - m)
      .quadTo(w * 0.55, h * 0.7, w * 0.65, h * 0.92)
      .close();
  c.draw(p, {Paint::linear({0, 0}, {0, h}, {{0, membrane.lighter(0.2)}, {1, membrane.darker(0.3)}}),
             palette::outline, o, true});
  // The wing bones reuse corners of the outline above: shoulder to top, then top to the lower
  // point at 0.35 w. Reshaping the wing means changing both.
  c.line(w - m, h * 0.6, w * 0.55, m, o, palette::outline);
  c.line(w * 0.55, m, w * 0.35, h - m, o * 0.7, palette::outline);
}

void sack(Canvas& c, double w, double h) {
  double o = ow(w, h);
  c.draw(Path()
             .moveTo(w * 0.4, h * 0.2)
             .quadTo(m, h * 0.35, m + 2, h * 0.7)
             .quadTo(w * 0.1, h - m, w * 0.5, h - m)
             .quadTo(w * 0.9, h - m, w - m - 2, h * 0.7)
             .quadTo(w - m, h * 0.35, w * 0.6, h * 0.2)
             .close(),
         {Paint::ball({w / 2, h * 0.6}, w / 2, Color::hex(0xb08850)), palette::outline, o, true});
  // The tied neck covers the flat top edge of the sack at 0.2 h, reaching from 0.07 h to 0.27 h.
  c.ellipse(w / 2, h * 0.17, w * 0.16, h * 0.1, solid(Color::hex(0x8a6a3a), w, h));
  c.text("$", w / 2, h * 0.62, {.size = h * 0.4, .fill = Color::hex(0xffd700), .outlineWidth = o});
}

void syringe(Canvas& c, double w, double h) {
  double o = ow(w, h);
  c.roundRect(w * 0.25, h * 0.25, w * 0.5, h * 0.55, 3,
              {Color::hex(0xe8f7ff, 0.9), palette::outline, o, true});
  // The liquid fills the lower part of the barrel, which ends at 0.8 h, and is inset by the
  // outline width so that the glass edge stays visible.
  c.rect(w * 0.25 + o, h * 0.5, w * 0.5 - 2 * o, h * 0.3 - o, Style::fillOnly(Color::hex(0x39d353)));
  c.rect(w * 0.15, h * 0.2, w * 0.7, h * 0.06, solid(Color::hex(0x9aa5ae), w, h));
  c.line(w / 2, h * 0.8, w / 2, h - m, o, palette::outline);
  c.rect(w * 0.42, m, w * 0.16, h * 0.2, solid(Color::hex(0x9aa5ae), w, h));
}

void dynamiteVest(Canvas& c, double w, double h) {
  double o = std::max(1.5, ow(w, h) * 0.7);
  int n = 4;
  // Each stick gets an equal share of 0.7 w and fills 0.85 of it: at w = 80 the step is 14, the
  // stick 11.9 and the gap 2.1.
  double sw = (w * 0.7) / n;
  for (int i = 0; i < n; ++i) {
    double x = w * 0.15 + i * sw;
    c.roundRect(x, h * 0.38, sw * 0.85, h * 0.32, 2, {Color::hex(0xd62828), palette::outline, o, true});
    c.line(x + sw * 0.42, h * 0.38, x + sw * 0.42 + 2, h * 0.3, o, Color::hex(0x333333));
  }
  // Strap, box and light follow the sticks in that order, so the strap binds them and the light at
  // (0.51 w, 0.52 h) sits in the centre of the box.
  c.rect(w * 0.12, h * 0.5, w * 0.76, h * 0.06, Style::fillOnly(Color::hex(0x333333)));
  c.roundRect(w * 0.42, h * 0.46, w * 0.18, h * 0.12, 2, {Color::hex(0x222222), palette::outline, o, true});
  c.circle(w * 0.51, h * 0.52, h * 0.025, Style::fillOnly(Color::hex(0xff3030)));
}

void armourPlates(Canvas& c, double w, double h) {
  double o = std::max(1.5, ow(w, h) * 0.8);
  c.roundRect(
      w * 0.1, h * 0.12, w * 0.8, h * 0.55, w * 0.15,
      {Paint::linear({0, 0}, {w, 0},
                     {{0, Color::hex(0xdfe6ec)}, {0.5, Color::hex(0x9aa7b2)}, {1, Color::hex(0x66717b)}}),
       palette::outline, o, true});
  // Both seams lie within the plate, which spans 0.12 h to 0.67 h.
  for (double y : {0.3, 0.48}) c.line(w * 0.15, h * y, w * 0.85, h * y, o, Color::hex(0x4b555e));
  for (double x : {0.2, 0.8}) c.circle(w * x, h * 0.2, o * 1.2, Style::fillOnly(Color::hex(0x4b555e)));
}

void helmet(Canvas& c, double w, double h, const Color& colour, bool visor) {
  // Covers the top of a head drawn in a canvas of (w, h).
  double cx = w / 2, cy = 4 + (h - 8) * 0.42;
  // Half the width inside a margin of 4. The shell, brim and visor all scale from this radius, so
  // the size passed in has to be that of the head's own canvas.
  double r = (w - 8) * 0.5;
  c.draw(Path()
             .moveTo(cx - r * 1.02, cy)
             .quadTo(cx - r, 4 - r * 0.1, cx, 3)
             .quadTo(cx + r, 4 - r * 0.1, cx + r * 1.02, cy)
             .close(),
         {Paint::vertical(2, cy, colour), palette::outline, ow(w, h), true});
  c.rect(cx - r * 1.12, cy - 3, r * 2.2, 6, {colour.darker(0.2), palette::outline, ow(w, h) * 0.7, true});
  // The visor runs from -r to 0.3 r around the centre, covering the left, forward side of the
  // face, and its low alpha lets the face show through.
  if (visor)
    c.roundRect(cx - r * 1.0, cy, r * 1.3, r * 0.55, 4,
                {Color::hex(0x9fd3ff, 0.45), palette::outline, ow(w, h) * 0.7, true});
}

void rocketPod(Canvas& c, double w, double h) {
  double o = ow(w, h);
  c.roundRect(m, m, w - 2 * m, h - 2 * m, h * 0.2, shade(Color::hex(0x556b2f), m, h - m, w, h));
  for (int i = 0; i < 3; ++i) {
    // Centres at 0.2, 0.5 and 0.8 of the inner height: for h = 58 these are 14, 29 and 44.
    double y = m + (h - 2 * m) * (0.2 + 0.3 * i);
    c.circle(m + h * 0.18, y, h * 0.1, {Color::hex(0x222222), palette::outline, o * 0.7, true});
    c.circle(m + h * 0.18, y, h * 0.05, Style::fillOnly(Color::hex(0xff6b35)));
  }
  c.polygon({{w * 0.55, m + 2}, {w * 0.7, m + 2}, {w * 0.62, h * 0.45}},
            Style::fillOnly(Color::hex(0xffd23f)));
}

void cannon(Canvas& c, double w, double h) {
  double o = ow(w, h);
  c.roundRect(m, h * 0.3, w * 0.75, h * 0.4, h * 0.15, shade(Color::hex(0x4d5359), h * 0.3, h * 0.7, w, h));
  // The breech goes over the barrel's rear end: at w = 100 the barrel runs from 4 to 79 and the
  // breech from 60 to 96.
  c.roundRect(w * 0.6, m, w * 0.4 - m, h - 2 * m, h * 0.2, shade(Color::hex(0x6c757d), m, h - m, w, h));
  c.circle(m + o * 2, h / 2, h * 0.12, Style::fillOnly(Color::hex(0x111111)));
}

}  // namespace assetgen::monsters::props
