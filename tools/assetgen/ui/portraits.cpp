#include "ui/portraits.h"

#include <string>
#include <utility>

#include "data/Catalogue.h"
#include "monsters/portrait.h"
#include "ui/kit.h"

namespace assetgen::ui {

using draw::Color;
using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

namespace {

// Readable names for the cards; the table names are all capitals with
// underscores, and some are misspelt. The table keeps its spelling (files are
// named after it); the card a player reads is spelled right.
std::string displayName(int kind) {
  std::string s = arrMonsImgCollection[kind];
  for (const char* prefix : {"ZOOMBIE_", "BOSS_"})
    if (s.rfind(prefix, 0) == 0) s = s.substr(std::string(prefix).size());
  for (auto& ch : s)
    if (ch == '_') ch = ' ';
  static const std::pair<const char*, const char*> spelling[] = {
      {"AMORED", "ARMORED"}, {"ORC GAINT", "ORC GIANT"}, {"BIOHAZZAS", "BIOHAZARD"}};
  for (const auto& [table, word] : spelling)
    if (s == table) return word;
  return s;
}

}  // namespace

void monsterPortrait(draw::Canvas& c, int kind, bool withName) {
  static const uint32_t tints[kMonsterCount] = {0x7fae5a, 0x8fc26a, 0x6a9a4a, 0x3fa83a, 0x9ab85a, 0x7a8a6a,
                                                0xa0a850, 0x5a8a5a, 0x4ac0c0, 0xe07aa0, 0xc0a040, 0x9a6ac0,
                                                0x6a5a8a, 0xb0b8c8, 0x7ac0e0, 0x6a7ab0, 0x5a8a3a, 0x8ad040,
                                                0x404858, 0x707a6a, 0x8a7a50, 0xa050d0, 0xe0602a};
  double w = c.width(), h = c.height();
  bool boss = kind >= BOSS_ORC_GAINT && kind <= BOSS_ULTIMATE;
  Color tint = Color::hex(tints[size_t(kind) % kMonsterCount]);
  Color frame = boss ? colors::red : colors::wood;
  c.roundRect(3, 3, w - 6, h - 6, 14, {Paint::vertical(3, h, frame, 0.3), palette::outline, 4});
  c.roundRect(10, 10, w - 20, h - 20, 10,
              Style::fillOnly(Paint::vertical(10, h, tint.mix(colors::dark, 0.6), 0.25)));
  // The kind itself, drawn from its own armature, standing on a shadow.
  double areaW = w - 24, areaH = (withName ? 0.74 : 0.9) * h - 14;
  draw::Canvas monster = monsters::monsterPortrait(kind, int(areaW), int(areaH), 4);
  c.ellipse(w / 2, 12 + areaH - 6, areaW * 0.32, areaH * 0.035, Style::fillOnly(Color::hex(0x000000, 0.35)));
  c.paste(monster, 12, 12);
  if (withName)
    c.label(displayName(kind), w / 2, h * 0.86, w - 22,
            {.size = h * 0.11, .fill = palette::white, .outlineWidth = 3});
}

}  // namespace assetgen::ui
