/*
 * Builds a monster card from back to front: frame, tinted field, shadow, monster and, when given,
 * the name. The kind picks both the record that decides the frame colour and the art that gives
 * the tint.
 */
#include "ui/portraits.h"

#include <string>
#include <utility>

#include "data/MonsterKinds.h"
#include "monsters/kinds.h"
#include "monsters/portrait.h"
#include "ui/kit.h"

namespace assetgen::ui {

using draw::Color;
using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

void monsterPortrait(draw::Canvas& c, TypeOfMonster kind, const std::string& name) {
  const bool withName = !name.empty();
  // A kind outside the table throws here, before anything is drawn.
  const MonsterKindInfo& info = kMonsterKinds.at(size_t(kind));
  double w = c.width(), h = c.height();
  Color tint = Color::hex(monsters::kindArt(kind).portraitTint);
  Color frame = info.boss ? colors::red : colors::wood;
  c.roundRect(3, 3, w - 6, h - 6, 14, {Paint::vertical(3, h, frame, 0.3), palette::outline, 4});
  c.roundRect(10, 10, w - 20, h - 20, 10,
              Style::fillOnly(Paint::vertical(10, h, tint.mix(colors::dark, 0.6), 0.25)));
  // The kind itself, drawn from its own armature, standing on a shadow.
  double areaW = w - 24, areaH = (withName ? 0.74 : 0.9) * h - 14;
  // On a card 200 high the picture is 134 pixels high with a name and 166 without. It is pasted
  // after the shadow, so the feet cover it.
  draw::Canvas monster = monsters::monsterPortrait(kind, int(areaW), int(areaH), 4);
  c.ellipse(w / 2, 12 + areaH - 6, areaW * 0.32, areaH * 0.035, Style::fillOnly(Color::hex(0x000000, 0.35)));
  c.paste(monster, 12, 12);
  if (withName)
    c.label(name, w / 2, h * 0.86, w - 22, {.size = h * 0.11, .fill = palette::white, .outlineWidth = 3});
}

}  // namespace assetgen::ui
