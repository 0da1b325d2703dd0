#include "ui/portraits.h"

#include <string>

#include "data/Catalogue.h"
#include "ui/kit.h"

namespace assetgen::ui {

using draw::Color;
using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

namespace {

// Readable names for the cards; the table names are all capitals with underscores.
std::string displayName(int kind) {
  std::string s = arrMonsImgCollection[kind];
  for (const char* prefix : {"ZOOMBIE_", "BOSS_"})
    if (s.rfind(prefix, 0) == 0) s = s.substr(std::string(prefix).size());
  for (auto& ch : s)
    if (ch == '_') ch = ' ';
  return s;
}

}  // namespace

void monsterPortrait(draw::Canvas& c, int kind, bool withName) {
  static const uint32_t skins[kMonsterCount] = {0x7fae5a, 0x8fc26a, 0x6a9a4a, 0x3fa83a, 0x9ab85a, 0x7a8a6a, 0xa0a850, 0x5a8a5a,
                                                0x4ac0c0, 0xe07aa0, 0xc0a040, 0x9a6ac0, 0x6a5a8a, 0xb0b8c8, 0x7ac0e0, 0x6a7ab0,
                                                0x5a8a3a, 0x8ad040, 0x404858, 0x707a6a, 0x8a7a50, 0xa050d0, 0xe0602a};
  double w = c.width(), h = c.height();
  bool boss = kind >= BOSS_ORC_GAINT && kind <= BOSS_ULTIMATE;
  Color skin = Color::hex(skins[kind % kMonsterCount]);
  Color frame = boss ? colors::red : colors::wood;
  c.roundRect(3, 3, w - 6, h - 6, 14, {Paint::vertical(3, h, frame, 0.3), palette::outline, 4});
  c.roundRect(10, 10, w - 20, h - 20, 10, Style::fillOnly(Paint::vertical(10, h, skin.mix(colors::dark, 0.7), 0.2)));
  double cx = w / 2, cy = h * (withName ? 0.44 : 0.5), r = std::min(w, h) * (withName ? 0.28 : 0.34);
  c.ellipse(cx, cy, r, r * 1.08, {Paint::ball({cx, cy}, r, skin), palette::outline, 3});
  c.circle(cx - r * 0.38, cy - r * 0.15, r * 0.22, {Color::hex(0xfff6c8), palette::outline, 2});
  c.circle(cx + r * 0.36, cy - r * 0.1, r * 0.17, {Color::hex(0xfff6c8), palette::outline, 2});
  c.circle(cx - r * 0.38, cy - r * 0.12, r * 0.08, Style::fillOnly(colors::red));
  c.circle(cx + r * 0.36, cy - r * 0.08, r * 0.07, Style::fillOnly(colors::red));
  c.roundRect(cx - r * 0.45, cy + r * 0.35, r * 0.9, r * 0.28, r * 0.1, {colors::dark, palette::outline, 2});
  for (int k = 0; k < 4; ++k)
    c.rect(cx - r * 0.38 + k * r * 0.2, cy + r * 0.35, r * 0.12, r * 0.12, Style::fillOnly(Color::hex(0xf0ead0)));
  if (boss)
    c.polygon({{cx - r * 0.6, cy - r * 0.85}, {cx - r * 0.6, cy - r * 1.35}, {cx - r * 0.3, cy - r * 1.05}, {cx, cy - r * 1.45},
               {cx + r * 0.3, cy - r * 1.05}, {cx + r * 0.6, cy - r * 1.35}, {cx + r * 0.6, cy - r * 0.85}},
              {Paint::vertical(cy - r * 1.45, cy - r * 0.85, colors::yellow, 0.3), palette::outline, 3});
  if (withName)
    c.label(displayName(kind), w / 2, h * 0.86, w - 22, {.size = h * 0.11, .fill = palette::white, .outlineWidth = 3});
}

}  // namespace assetgen::ui
