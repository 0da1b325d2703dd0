// Weapon pictures: the tray and upgrade pictures of every level with their
// locked looks (weapon_upgrade.plist), and each weapon's in-battle picture in
// the sheet the battle loads for its level.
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

// HYDROBOMB has the single level 0, so it gets one tray picture plus its lock; other kinds get
// pictures numbered 0 to 3.
int levelsOf(int kind) { return kind == HYDROBOMB ? 1 : 4; }

void trayPictures(ui::PictureSet& set) {
  set.sheetFolder("weapon_upgrade", "UI/UI_Upgrade");
  for (int kind = 0; kind < kWeaponCount; ++kind) {
    for (int level = 0; level < levelsOf(kind); ++level) {
      Canvas& c = set.add(arrGuns[kind] + std::to_string(level) + ".png", 100, 100, "UI/UI_WeaponsInUse",
                          {"weapon_upgrade"});
      weapons::weapon(c, kind, level, 50, 50, 92);
    }
    // One locked picture per weapon, whatever its number of levels, hence the fixed 0 in the name.
    // The silhouette takes the same centre and size, 92, as the pictures above, and the lock goes
    // on last so that it stays on top.
    Canvas& lock = set.add(arrGuns[kind] + "0_LOCK.png", 100, 100, "UI/UI_WeaponsInUse", {"weapon_upgrade"});
    weapons::silhouette(lock, kind, 50, 50, 92);
    ui::lockGlyph(lock, 50, 52, 44);
  }
}

// The slash a knife stroke leaves: a bright crescent, longer and hotter per level.
void slash(Canvas& c, int level) {
  // Both crescents scale with the canvas. A quadratic curve passes halfway between its chord and
  // its control point, so the control at -0.2h, though off the canvas, puts the glow's top at
  // 0.15h and the one at 0.75h its bottom at 0.625h. With h = 26 that is 3.9 to 16.25.
  double w = c.width(), h = c.height();
  Color glow = weapons::levelColor(level).lighter(0.4);
  c.draw(draw::Path()
             .moveTo(4, h / 2)
             .quadTo(w / 2, -h * 0.2, w - 4, h / 2)
             .quadTo(w / 2, h * 0.75, 4, h / 2)
             .close(),
         Style::fillOnly(
             Paint::linear({0, 0}, {w, 0}, {{0, glow.withAlpha(0)}, {0.5, glow}, {1, glow.withAlpha(0)}})));
  // The white core spans 0.275h to 0.5h in the middle, inside the glow, and must be drawn after it
  // to show.
  c.draw(draw::Path()
             .moveTo(10, h / 2)
             .quadTo(w / 2, h * 0.05, w - 10, h / 2)
             .quadTo(w / 2, h * 0.5, 10, h / 2)
             .close(),
         Style::fillOnly(Paint::linear(
             {0, 0}, {w, 0},
             {{0, palette::white.withAlpha(0)}, {0.5, palette::white}, {1, palette::white.withAlpha(0)}})));
}

void inBattlePictures(ui::PictureSet& set) {
  struct Size {
    int w, h;
    double draw;
  };
  // Rows are looked up by kind, so their order must follow the weapon numbering. The last kind has
  // no row, and the loop below stops before it. A row left out at the end would compile as zeros.
  const Size sizes[kWeaponCount - 1] = {{110, 26, 0},    {180, 100, 170}, {130, 100, 120},
                                        {150, 100, 140}, {150, 100, 140}, {150, 110, 140},
                                        {150, 100, 140}, {44, 52, 44},    {96, 66, 90}};
  for (int kind = 0; kind < kWeaponCount - 1; ++kind) {
    for (int level = 0; level < 4; ++level) {
      // Each weapon and level has a sheet of its own holding one picture, so level 2 goes to the
      // sheet ending in _INGAME2_PLIST.
      std::string sheet = arrGuns[kind] + "_INGAME" + std::to_string(level) + "_PLIST";
      set.sheetFolder(sheet, "Effect_Weapon");
      const Size& s = sizes[kind];
      Canvas& c = set.add(arrGuns[kind] + "_INGAME" + std::to_string(level) + ".png", s.w, s.h, "", {sheet});
      // The knife shows its stroke instead of the weapon; slash() sizes itself from the canvas and
      // does not use s.draw.
      if (kind == KNIFE)
        slash(c, level);
      else
        weapons::weapon(c, kind, level, s.w / 2.0, s.h / 2.0, s.draw);
    }
  }
}

void runWeapons(const Context& ctx) {
  ui::PictureSet set;
  trayPictures(set);
  inBattlePictures(set);
  set.write(ctx);
}

}  // namespace
ASSETGEN_STEP(weapons, "weapons", 20, runWeapons);
}  // namespace assetgen
