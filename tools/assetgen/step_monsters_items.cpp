// Pictures the enemies use besides their armatures: the ground shadow,
// projectiles, the spider's thread, the boss warning marker and the boss
// blood and shield bars.
#include "draw/atlas.h"
#include "step.h"

namespace {

using namespace assetgen::draw;

// Taking the canvas as an rvalue lets callers pass a freshly drawn picture straight in. It is
// encoded on each run, but the file is touched just when the bytes differ.
void writePicture(const assetgen::Context& ctx, const std::string& name, Canvas&& c) {
  assetgen::writeFileIfChanged(ctx.tiny("MonsterItems") / name, c.png());
}

Canvas shadow() {
  Canvas c(120, 30);
  // The gradient's radius equals the ellipse's half width, so the shadow has faded to nothing at
  // its left and right ends, x = 4 and x = 116.
  c.ellipse(60, 15, 56, 12,
            Style::fillOnly(Paint::radial({60, 15}, 0, 56,
                                          {{0, Color::hex(0x000000, 0.45)}, {1, Color::hex(0x000000, 0)}})));
  return c;
}

// Draws a missile pointing left, with most proportions taken from the height. For 70 by 24 the
// body runs from x = 14.4 to 66 and the tip from 3 to 16.8; the overlap hides the joint, so the
// tip must be drawn after the body. The width has to exceed 0.6 of the height plus 4, or no body
// is left.
Canvas projectile(int w, int h, const Color& body, const Color& tip) {
  Canvas c(w, h);
  c.roundRect(h * 0.6, h * 0.25, w - h * 0.6 - 4, h * 0.5, h * 0.2,
              {Paint::vertical(h * 0.25, h * 0.75, body), palette::outline, 2.5, true});
  c.polygon({{3, h / 2.0}, {h * 0.7, 3}, {h * 0.7, h - 3.0}}, {tip, palette::outline, 2.5, true});
  c.polygon({{w - 4.0, 3}, {w - h * 0.6, h / 2.0}, {w - 4.0, h - 3.0}},
            {body.darker(0.3), palette::outline, 2, true});
  return c;
}

// With frame set, this draws a metal border around a dark slot and ignores fill, which is why
// callers pass {} there. Otherwise it draws the coloured filling. The slot is half the frame's
// width: 22 pixels in the 44 wide blood frame, for a filling 20 wide.
Canvas bar(int w, int h, const Color& fill, bool frame) {
  Canvas c(w, h);
  if (frame) {
    c.roundRect(
        2, 2, w - 4, h - 4, w * 0.45,
        {Paint::linear({0, 0}, {double(w), 0},
                       {{0, Color::hex(0x5c5c5c)}, {0.5, Color::hex(0xb0b0b0)}, {1, Color::hex(0x4a4a4a)}}),
         palette::outline, 3, true});
    c.roundRect(w * 0.25, h * 0.06, w * 0.5, h * 0.88, w * 0.22, Style::fillOnly(Color::hex(0x1a1a1a)));
  } else {
    c.roundRect(1, 1, w - 2, h - 2, w * 0.4,
                Style::fillOnly(
                    Paint::linear({0, 0}, {double(w), 0}, {{0, fill.lighter(0.3)}, {1, fill.darker(0.2)}})));
  }
  return c;
}

}  // namespace

// Shares order 20 with the items step, which also names the MonsterItems folder, so the file names
// of the two must stay distinct.
ASSETGEN_STEP(monster_items, "monster_items", 20, [](const assetgen::Context& ctx) {
  writePicture(ctx, "shadow_monster.png", shadow());
  writePicture(ctx, "javelin.png", [] {
    Canvas c(120, 14);
    // The wide dark line goes first; the thinner brown one on top leaves a rim of 1.25 pixels on
    // either side as the outline.
    c.line(20, 7, 116, 7, 5, palette::outline);
    c.line(20, 7, 116, 7, 2.5, Color::hex(0xa0703c));
    c.polygon({{2, 7}, {24, 2}, {20, 7}, {24, 12}}, {Color::hex(0xd8dde3), palette::outline, 2, true});
    return c;
  }());
  writePicture(ctx, "silk.png", [] {
    Canvas c(40, 24);
    c.ellipse(20, 12, 17, 9, {Paint::ball({20, 12}, 17, Color::hex(0xf1f1f1)), palette::outline, 2, true});
    c.line(8, 12, 32, 12, 1.5, Color::hex(0xb0b0b0));
    return c;
  }());
  // The spider's thread. The game stretches it to 0.8 of the window's
  // height and centres it 1.12 of this height above the spider's top: at
  // 0.4 / 1.12 of the 768-point window it ends just on the spider's back.
  writePicture(ctx, "day.png", [] {
    // 0.4 * 768 / 1.12 is 274.3, rounded up to 275. Change the height and the thread ends
    // somewhere else on the spider.
    Canvas c(6, 275);
    c.line(3, 0, 3, 275, 2, Color::hex(0xeeeeee, 0.9));
    return c;
  }());
  writePicture(ctx, "musle.png", projectile(70, 24, Color::hex(0x6b8e23), Color::hex(0xd62828)));
  writePicture(ctx, "rocket_boss_tank.png", projectile(80, 26, Color::hex(0x556b2f), Color::hex(0xffb703)));
  writePicture(ctx, "darts.png", [] {
    Canvas c(50, 18);
    c.polygon({{2, 9}, {22, 2}, {18, 9}, {22, 16}}, {Color::hex(0xcfd8dc), palette::outline, 2, true});
    c.roundRect(18, 6, 28, 6, 3, {Color::hex(0x263238), palette::outline, 2, true});
    c.circle(46, 9, 4, {Color::hex(0xc1121f), palette::outline, 1.5, true});
    return c;
  }());
  writePicture(ctx, "target_final_skill.png", [] {
    Canvas c(96, 96);
    Color red = Color::hex(0xff1744);
    c.circle(48, 48, 40, Style::strokeOnly(red, 6));
    c.circle(48, 48, 22, Style::strokeOnly(red, 5));
    for (auto [x0, y0, x1, y1] :
         {std::tuple{48, 2, 48, 30}, {48, 66, 48, 94}, {2, 48, 30, 48}, {66, 48, 94, 48}})
      c.line(x0, y0, x1, y1, 5, red);
    // The four ticks stop at 30 and resume at 66, which keeps the middle free for this mark.
    c.text("!", 48, 48, {.size = 26, .fill = Color::hex(0xffea00), .outlineWidth = 3});
    return c;
  }());

  Atlas blood("blood_boss_bar");
  blood.add("blood_boss_boder.png", bar(44, 300, {}, true));
  blood.add("blood_boss_bar.png", bar(20, 270, Color::hex(0xd62828), false));
  blood.write(ctx.tiny("MonsterItems"));

  Atlas shield("boss_shield_bar");
  shield.add("boss_shield_boder.png", bar(36, 200, {}, true));
  shield.add("boss_shield_bar.png", bar(16, 180, Color::hex(0x00b4d8), false));
  // The disabled look is the ordinary frame with a translucent grey laid over its slot. The slot
  // spans x 9 to 27 and y 12 to 188; the overlay covers x 8 to 28 over the same height, so a new
  // frame size needs new overlay numbers.
  Canvas off = bar(36, 200, {}, true);
  off.roundRect(8, 12, 20, 176, 9, Style::fillOnly(Color::hex(0x777777, 0.8)));
  shield.add("boss_shield_bode_disable.png", std::move(off));
  shield.write(ctx.tiny("MonsterItems"));
});
