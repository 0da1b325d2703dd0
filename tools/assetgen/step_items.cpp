// The seven pickups (item_00.png .. item_06.png in items.plist): ammunition
// boxes told apart by the weapon on their label, a gate repair kit and a coin.
#include <string>

#include "data/Catalogue.h"
#include "step.h"
#include "ui/kit.h"
#include "weapons/art.h"

namespace assetgen {
namespace {

using draw::Canvas;
using draw::Color;
using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

// Painted from back to front: box, band, lid, then the weapon on top as the label. The weapon is
// passed level 0 whatever the item.
void ammoBox(Canvas& c, int weapon, const Color& band) {
  c.roundRect(6, 16, 52, 40, 6, {Paint::vertical(16, 56, Color::hex(0x6b7b3a), 0.3), palette::outline, 3});
  c.rect(6, 28, 52, 12, {band, palette::outline, 2});
  c.roundRect(18, 8, 28, 10, 3, {Color::hex(0x4a5528), palette::outline, 3});
  weapons::weapon(c, weapon, 0, 32, 34, 34);
}

void repairKit(Canvas& c) {
  c.roundRect(6, 12, 52, 44, 8, {Paint::vertical(12, 56, palette::white, 0.15), palette::outline, 3});
  // Both bars are centred on (32, 34), which makes them a cross.
  c.rect(26, 20, 12, 28, Style::fillOnly(ui::colors::red));
  c.rect(18, 28, 28, 12, Style::fillOnly(ui::colors::red));
  c.rect(10, 4, 8, 18, {ui::colors::wood, palette::outline, 2});
  c.rect(46, 4, 8, 18, {ui::colors::wood, palette::outline, 2});
}

void runItems(const Context& ctx) {
  ui::PictureSet set;
  set.sheetFolder("items", "MonsterItems");
  const Color bands[5] = {ui::colors::yellow, ui::colors::orange, ui::colors::red, Color::hex(0xff5a2a),
                          ui::colors::blue};
  // The loop relies on the order of the item constants: ammunition first, then the gate kit, then
  // the coin. Adding HANDGUN turns an ammunition item into its weapon, so both lists must run in
  // the same order. The bands array has five entries, so ITEM_AMMO_SHOCKGUN may not exceed 4.
  for (int item = 0; item < kItemCount; ++item) {
    Canvas& c = set.add("item_0" + std::to_string(item) + ".png", 64, 64, "MonsterItems", {"items"});
    if (item <= ITEM_AMMO_SHOCKGUN)
      ammoBox(c, item + HANDGUN, bands[item]);
    else if (item == ITEM_GATE_BLOOD)
      repairKit(c);
    else
      ui::coin(c, 32, 32, 24);
  }
  // Written once, after the loop, so the sheet holds all items.
  set.write(ctx);
}

}  // namespace
ASSETGEN_STEP(items, "items", 20, runItems);
}  // namespace assetgen
