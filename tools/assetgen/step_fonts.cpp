// The bitmap fonts of the labels, rasterised from the Debian DejaVu and
// Liberation faces into "1024x768 Tiny/FontBitmaps". The number in each name
// is the line height in pixels; the colour names the look: white with a dark
// stroke for the battle figures, orange for names, damage and notices, blue
// for the credits, a slanted comic face for the result boards.
#include <string>
#include <vector>

#include "fonts/bitmap_font_writer.h"
#include "step.h"

namespace assetgen {
namespace {

using draw::Color;
using fonts::FontLook;

FontLook stroke(int height) {
  FontLook f;
  f.lineHeight = height;
  f.top = Color::hex(0xffffff);
  f.bottom = Color::hex(0xd4dde8);
  f.outline = Color::hex(0x1d1420);
  f.outlineWidth = std::max(2.0, height / 11.0);
  f.shadowOffset = std::max(1.0, height / 22.0);
  return f;
}

FontLook orange(int height) {
  FontLook f = stroke(height);
  f.top = Color::hex(0xfff07a);
  f.bottom = Color::hex(0xff7414);
  f.outline = Color::hex(0x4a1804);
  return f;
}

FontLook blue(int height) {
  FontLook f = stroke(height);
  f.top = Color::hex(0xd6f6ff);
  f.bottom = Color::hex(0x2e8bff);
  f.outline = Color::hex(0x0b1c48);
  return f;
}

FontLook comic(int height) {
  FontLook f = stroke(height);
  f.family = "Liberation Sans";
  f.italic = true;
  f.top = Color::hex(0xfffbe0);
  f.bottom = Color::hex(0xffc83a);
  f.outline = Color::hex(0x3a1c08);
  f.outlineWidth = height / 10.0;
  return f;
}

struct Font {
  const char* base;
  FontLook look;
};

void runFonts(const Context& ctx) {
  // The popup's message font is drawn smaller than its name: the board wraps
  // at 0.8 of its width, and three lines must stay clear of its buttons.
  const std::vector<Font> all = {
      {"fontStroke_25", stroke(25)},   {"fontStroke_44", stroke(44)}, {"fontStroke_50", stroke(50)},
      {"fontStroke_60", stroke(60)},   {"fontStroke_70", stroke(70)}, {"fontOrange_60", orange(60)},
      {"fontOrange_65", orange(44)},   {"fontOrange_70", orange(70)}, {"fontOrange_75", orange(75)},
      {"fontOrange_130", orange(130)}, {"fontBlue_70", blue(70)},     {"fontKomica_55", comic(55)},
  };
  for (const auto& f : all) {
    fonts::BitmapFontFiles files = fonts::rasteriseFont(f.base, f.look);
    writeFileIfChanged(ctx.tiny("FontBitmaps") / (std::string(f.base) + ".png"), files.png);
    writeFileIfChanged(ctx.tiny("FontBitmaps") / (std::string(f.base) + ".fnt"), files.fnt);
  }
}

}  // namespace
ASSETGEN_STEP(fonts, "fonts", 20, runFonts);
}  // namespace assetgen
