/*
 * Draws main menu pieces straight onto a canvas the caller owns, deriving nearly all coordinates
 * from its size and the anchor points passed in. The public functions build on small local helpers
 * for chains, icons and repeatable variation. Shapes are painted back to front, so the order of
 * the calls decides what covers what: cords and rods go down before the parts that hide their
 * ends. Nothing is kept between calls, and the same arguments lead to the same drawing calls.
 */
#include "ui/main_menu_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/kit.h"

namespace assetgen::ui {

using draw::Color;
using draw::Paint;
using draw::Path;
using draw::Point;
using draw::Style;
namespace palette = draw::palette;

namespace {

const Color iron = Color::hex(0x3b3540);
const Color chainGrey = Color::hex(0x9a96a0);
const Color cord = Color::hex(0xd8c8a0);

// Blade-to-blade variety without a random source, so reruns give equal bytes.
double jitter(int i) {
  // The large factor makes neighbouring values of i land on unrelated fractions. Subtracting the
  // floor keeps the result from 0 up to 1 even for a negative v: -2.3 gives -2.3 + 3 = 0.7.
  double v = std::sin(i * 12.9898 + 4.1) * 43758.5453;
  return v - std::floor(v);
}

// Alternates links seen face on (ovals) and edge on (strokes), one per 5 pixels. A link is begun
// whenever y is still above y1, so the last may overshoot: from 21 to 40 links start at 21, 26, 31
// and 36, and the end passes 40. If y1 is not below y0, nothing is drawn.
void chain(Canvas& c, double x, double y0, double y1) {
  int link = 0;
  for (double y = y0; y < y1; y += 5, ++link) {
    if (link % 2 == 0)
      c.ellipse(x, y + 2.5, 2.2, 3.6, Style::strokeOnly(chainGrey, 1.8));
    else
      c.line(x, y, x, y + 5, 1.8, chainGrey);
  }
}

// Proportions are fractions of s around (cx, cy), so the icon scales as a whole. The box and cone
// reach 0.46 s to the left and the outer wave 0.44 s to the right, which keeps the icon balanced
// when the waves are shown.
void speaker(Canvas& c, double cx, double cy, double s, bool waves) {
  const Style part{palette::white, palette::outline, 1.6};
  c.rect(cx - s * 0.46, cy - s * 0.17, s * 0.22, s * 0.34, part);
  c.polygon({{cx - s * 0.24, cy - s * 0.17},
             {cx + s * 0.06, cy - s * 0.42},
             {cx + s * 0.06, cy + s * 0.42},
             {cx - s * 0.24, cy + s * 0.17}},
            part);
  if (!waves) return;
  for (double r : {s * 0.2, s * 0.36}) {
    std::vector<Point> arc;
    // Seven points in steps of 15 degrees, from -45 to 45, approximate each arc.
    for (int k = -3; k <= 3; ++k) {
      double a = k * M_PI / 12;
      arc.push_back({cx + s * 0.08 + r * std::cos(a), cy + r * std::sin(a)});
    }
    // The wide dark stroke must come first: the 1.8 white one on top leaves a rim of 1.1 on either
    // side.
    c.polyline(arc, 4, palette::outline);
    c.polyline(arc, 1.8, palette::white);
  }
}

void notes(Canvas& c, double cx, double cy, double s) {
  const double left = cx - s * 0.2, right = cx + s * 0.26;
  // The right stem ends 0.1 s higher than the left, and the heads differ by the same amount, so
  // beam and heads slant alike.
  const double leftTop = cy - s * 0.34, rightTop = cy - s * 0.44, beam = s * 0.16;
  c.limb({{left, cy + s * 0.3}, {left, leftTop}}, 2.4, palette::white, palette::outline, 1.4);
  c.limb({{right, cy + s * 0.2}, {right, rightTop}}, 2.4, palette::white, palette::outline, 1.4);
  // Drawn after the stems to cover their upper ends; the heads below do the same for the lower
  // ends.
  c.polygon(
      {{left - 1, leftTop}, {right + 1, rightTop}, {right + 1, rightTop + beam}, {left - 1, leftTop + beam}},
      {palette::white, palette::outline, 1.4});
  c.ellipse(left - s * 0.1, cy + s * 0.32, s * 0.16, s * 0.12, {palette::white, palette::outline, 1.4});
  c.ellipse(right - s * 0.1, cy + s * 0.22, s * 0.16, s * 0.12, {palette::white, palette::outline, 1.4});
}

}  // namespace

void gearButton(Canvas& c, bool pressed) {
  roundButton(c, colors::steel, pressed);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const double outer = c.width() * 0.32, inner = c.width() * 0.24;
  const int teeth = 8;
  std::vector<Point> rim;
  // Four points make one tooth, two on the outer radius and two on the inner. The first tooth has
  // outer points at 5.6 and 16.9 degrees, then inner ones at 28.1 and 39.4, where the gap lies.
  for (int j = 0; j < teeth * 4; ++j) {
    double a = 2 * M_PI * (j + 0.5) / (teeth * 4);
    double r = (j % 4 < 2) ? outer : inner;
    rim.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  c.polygon(rim, {Paint::ball({cx, cy}, outer, Color::hex(0xe4e2ea), 0.3), palette::outline, 3});
  c.circle(cx, cy, inner * 0.45, {colors::steel.darker(0.3), palette::outline, 3});
}

void lampBracket(Canvas& c, double signX, double signTop, double signHalfWidth, double lightX,
                 double lightY) {
  const double armTop = 12, armBottom = 21;
  // The lamp post the arm grows from: it stands on a stone plinth at the
  // picture's foot, which the menu puts on the horizon; a scrolled brace
  // under the arm carries the weight.
  const double h = c.height(), postX = 21, postHalf = 8, plinthTop = h - 26;
  // The plinth runs 4 pixels past the bottom edge, so its lower corners and outline are cut off
  // and it seems to stand on the horizon.
  c.roundRect(5, plinthTop, 2 * postX - 10, h - plinthTop + 4, 4,
              {Paint::vertical(plinthTop, h, Color::hex(0x6a6470), 0.3), palette::outline, 3});
  c.roundRect(postX - postHalf - 3, plinthTop - 12, 2 * postHalf + 6, 14, 3,
              {iron.lighter(0.15), palette::outline, 3});
  c.rect(postX - postHalf, 6, 2 * postHalf, plinthTop - 16,
         {Paint::linear({postX - postHalf, 0}, {postX + postHalf, 0},
                        {{0, iron.lighter(0.3)}, {0.5, iron.lighter(0.1)}, {1, iron.darker(0.2)}}),
          palette::outline, 3});
  // One ring keeps its distance from the foot, the other follows the height: with h = 400 they sit
  // at 314 and 180.
  for (double ringY : {plinthTop - 60, 0.45 * h})
    c.roundRect(postX - postHalf - 2, ringY, 2 * postHalf + 4, 7, 2,
                {iron.lighter(0.2), palette::outline, 2});
  c.roundRect(postX - postHalf - 3, 1, 2 * postHalf + 6, 8, 3, {iron.lighter(0.2), palette::outline, 3});
  // The brace goes in before the arm, which then covers its upper end.
  c.limb({{postX + postHalf, 62}, {postX + 22, 44}, {postX + 30, 30}, {postX + 44, armBottom}}, 5, iron,
         palette::outline, 2.5);
  c.circle(postX + postHalf + 6, 60, 5, Style::strokeOnly(iron.lighter(0.3), 3));
  // The arm's length follows the lantern, ending 26 pixels beyond lightX, so lightX has to lie to
  // the right of the post.
  c.roundRect(postX, armTop, lightX + 26 - postX, armBottom - armTop, 4,
              {Paint::vertical(armTop, armBottom, iron.lighter(0.2), 0.3), palette::outline, 3});
  c.circle(lightX + 22, (armTop + armBottom) / 2, 6, {iron.lighter(0.2), palette::outline, 3});

  // The chains end below signTop: a half width of 100 puts them 55 to either side and 35 below the
  // sign's top edge.
  for (double dx : {-0.55, 0.55})
    chain(c, signX + dx * signHalfWidth, armBottom, signTop + 0.35 * signHalfWidth);

  // The lantern: cap, glass with the light inside, base.
  const double glassTop = lightY - 30, glassBottom = lightY + 22, capTop = glassTop - 16;
  // The rod hangs from the arm down to the cap, whose top is at lightY - 46, so lightY must exceed
  // 67 for the rod to have any length.
  c.line(lightX, armBottom, lightX, capTop, 3, iron);
  c.circle(lightX, capTop - 2, 4, Style::strokeOnly(iron.lighter(0.3), 2));
  c.polygon({{lightX - 8, capTop}, {lightX + 8, capTop}, {lightX + 25, glassTop}, {lightX - 25, glassTop}},
            {Paint::vertical(capTop, glassTop, iron.lighter(0.25), 0.3), palette::outline, 3});
  c.roundRect(lightX - 20, glassTop, 40, glassBottom - glassTop, 4,
              {Paint::radial({lightX, lightY}, 2, 30,
                             {{0, Color::hex(0xfffbe0)}, {0.45, Color::hex(0xffe07a)}, {1, colors::orange}}),
               palette::outline, 3});
  for (double dx : {-7.0, 7.0}) c.line(lightX + dx, glassTop + 2, lightX + dx, glassBottom - 2, 2.5, iron);
  c.ellipse(lightX, lightY, 6, 9, Style::fillOnly(palette::white.withAlpha(0.9)));
  c.roundRect(lightX - 24, glassBottom, 48, 8, 3, {iron.lighter(0.25), palette::outline, 3});
  c.polygon({{lightX - 8, glassBottom + 8}, {lightX + 8, glassBottom + 8}, {lightX, glassBottom + 18}},
            {iron, palette::outline, 2.5});
}

void switchTag(Canvas& c, SwitchIcon icon, bool off, double cordX, double cordY, double bodyTop) {
  const double w = c.width(), h = c.height();
  const double eyeY = bodyTop + 7;
  // The cord is laid first, so that the tag body hides its lower end and the eyelet then sits on
  // top of it.
  c.limb({{cordX, cordY}, {w / 2, eyeY}}, 2.4, cord, palette::outline, 1.3);

  // Off wins over the icon: both switches turn the same grey, and only a switch that is on shows
  // its own colour.
  Color face = off ? Color::hex(0x77727e) : icon == SwitchIcon::Sound ? colors::blue : colors::purple;
  c.roundRect(1.5, bodyTop, w - 3, h - bodyTop - 2, 8,
              {Paint::vertical(bodyTop, h, face, 0.3), palette::outline, 2.5});
  c.roundRect(4.5, bodyTop + 3, w - 9, (h - bodyTop) * 0.22, 5,
              Style::fillOnly(palette::white.withAlpha(0.22)));
  c.circle(w / 2, eyeY, 3.4, {palette::outline, chainGrey, 1.6});

  // The icon follows the tag's width up to a limit of 22: a tag 26 wide gets 17, one 40 wide gets
  // 22.
  const double s = std::min(w - 9, 22.0), iconY = bodyTop + (h - bodyTop) * 0.42;
  if (icon == SwitchIcon::Sound)
    speaker(c, w / 2, iconY, s, !off);
  else
    notes(c, w / 2, iconY, s);
  // The slash is drawn for both icons, since notes has no off form of its own; the speaker also
  // drops its waves.
  if (off) {
    c.line(w / 2 - s * 0.5, iconY + s * 0.5, w / 2 + s * 0.5, iconY - s * 0.5, 6, palette::outline);
    c.line(w / 2 - s * 0.5, iconY + s * 0.5, w / 2 + s * 0.5, iconY - s * 0.5, 3, colors::red);
  }
  c.label(off ? "OFF" : "ON", w / 2, h - 15, w - 4,
          {.size = 13, .fill = off ? Color::hex(0xffb0a0) : Color::hex(0xb8ff8a), .outlineWidth = 2.5});
}

void grassTuft(Canvas& c, double x0, double x1, double baseY, double spacing,
               const std::function<double(double)>& heightAt) {
  // Half a blade's width follows the spacing within 3 to 9, so a spacing of 6 gives 4.8. The span
  // is at least 1 to keep the lean's division valid when x0 equals x1. Spacing itself must be
  // above zero, or the loop below would not advance.
  const double half = std::clamp(spacing * 0.8, 3.0, 9.0), mid = (x0 + x1) / 2, span = std::max(1.0, x1 - x0);
  // Back blades first and darker, front blades over them, so the tuft has depth;
  // blades fan out from the middle as a clump does.
  for (int layer = 0; layer < 2; ++layer) {
    // Even numbers go to the back layer and odd ones to the front, so the two layers don't repeat
    // each other's heights.
    int i = layer;
    for (double x = x0 + layer * spacing / 2; x <= x1; x += spacing, i += 2) {
      // The height varies from 0.8 to just under 1.15 of what heightAt returns: 20 becomes 16 to
      // 23. A result under 3 draws no blade, so heightAt can leave gaps by returning 0.
      double height = heightAt(x) * (0.8 + 0.35 * jitter(i));
      if (height < 3) continue;
      // The outward fan grows to a quarter of the height at the ends, and jitter adds up to 0.175
      // either way. A blade 20 high at x1 leans 5 pixels right, give or take 3.5.
      double lean = ((x - mid) / span * 0.5 + (jitter(i + 101) - 0.5) * 0.35) * height;
      Color blade = layer == 0 ? colors::green.darker(0.25) : colors::green.lighter(0.1);
      Path p;
      // The control points take only 0.4 of the lean, so the blade bends mostly near its tip; the
      // roots go 2 pixels below baseY.
      p.moveTo(x - half, baseY + 2)
          .quadTo(x - half * 0.6 + lean * 0.4, baseY - height * 0.6, x + lean, baseY - height)
          .quadTo(x + half * 0.8 + lean * 0.4, baseY - height * 0.5, x + half, baseY + 2)
          .close();
      c.draw(p, {Paint::vertical(baseY - height, baseY, blade, 0.35), palette::outline, 1.4});
    }
  }
}

}  // namespace assetgen::ui
