// The five worlds: battle background, columns and gate per upgrade level, and
// the world's pictures on the level-selection pages (mapBatchNode_<w>.plist).
#include <string>

#include "data/Catalogue.h"
#include "step.h"
#include "ui/kit.h"
#include "worlds/scenery.h"

namespace assetgen {
namespace {

using draw::Canvas;
using draw::Color;
using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

const char* kLevelFolder = "UI/UI_SelectLevel";

// Takes the world counted from 0, while the names and the banner count from 1. The map argument is
// the sheet that also holds the world's battle background.
void levelSelection(ui::PictureSet& set, int world, const std::string& map) {
  const worlds::Palette& p = worlds::palette(world);
  std::string n = std::to_string(world + 1);
  Canvas& title = set.add(arrWorldImages[world], 460, 90, kLevelFolder, {map});
  // The gradient's ends, 10 and 82, are the panel's top and bottom (10 + 72), so moving or
  // resizing the panel means changing both.
  title.roundRect(6, 10, 448, 72, 30,
                  {Paint::vertical(10, 82, p.skyTop.mix(p.ground, 0.4), 0.3), palette::outline, 5});
  title.label(std::string("WORLD ") + n + ": " + p.title, 230, 46, 420,
              {.size = 36, .fill = ui::colors::yellow, .outlineWidth = 5});

  // The 0 before the number is fixed text, not padding: a tenth world would come out as 010.
  Canvas& image = set.add("image level 0" + n + ".png", 190, 160, kLevelFolder, {map});
  worlds::thumbnail(image, world);

  Canvas& frame = set.add("level board 0" + n + ".png", 200, 170, kLevelFolder, {map});
  Color edge = p.skyTop.mix(ui::colors::wood, 0.5);
  // Two strokes on one path: the wider dark one first, then the 9-wide coloured one over it,
  // leaving (14 - 9) / 2 = 2.5 of outline on either side. In the other order the dark stroke would
  // hide the colour. Neither fills the middle.
  frame.roundRect(4, 4, 192, 162, 18, Style::strokeOnly(palette::outline, 14));
  frame.roundRect(4, 4, 192, 162, 18, Style::strokeOnly(edge, 9));
  // The tab runs from x = 58 to 142, centred on the 200-wide board, and covers the border because
  // it is drawn later.
  frame.roundRect(58, 2, 84, 40, 14, {Paint::vertical(2, 42, edge.lighter(0.2), 0.3), palette::outline, 4});
  // The stars' pill: the board places its three stars from its centre
  // rightwards, a little above a third of its height below the centre.
  frame.roundRect(70, 122, 124, 44, 16,
                  {Paint::vertical(122, 166, edge.lighter(0.2), 0.3), palette::outline, 4});
  // Level 0 of world 0 becomes "level board 01_01.png" and reads 1.
  for (int level = 0; level < kLevelsPerWorld; ++level) {
    Canvas& num =
        set.add("level board 0" + n + "_0" + std::to_string(level + 1) + ".png", 70, 44, kLevelFolder, {map});
    // The level's own number: the page's banner already says the world.
    num.label(std::to_string(level + 1), 35, 22, 66, {.size = 30, .fill = palette::white, .outlineWidth = 5});
  }
}

void runWorlds(const Context& ctx) {
  ui::PictureSet set;
  for (int world = 0; world < kWorldCount; ++world) {
    // Two countings run side by side: w, from 0, names the battle pictures, and n, from 1, names
    // the sheets. World 0 thus has background_map0.png in mapBatchNode_1.
    std::string w = std::to_string(world), n = std::to_string(world + 1);
    std::string map = "mapBatchNode_" + n, column = "columnBatchNode_" + n;
    set.sheetFolder(map, "Background");
    set.sheetFolder(column, "Background");
    worlds::background(set.add("background_map" + w + ".png", 1024, 768, "Background", {map}), world);
    worlds::frontColumn(set.add("column_map" + w + ".png", 150, 300, "Background", {column}), world);
    worlds::backColumn(set.add("column_map" + w + "_1.png", 90, 240, "Background", {column}), world);
    // Each gate level gets its own sheet, again counted from 1 while the picture counts from 0:
    // world 0, gate 2 is fence_map0_2.png in gateWorld1Lv3BatchNode.
    for (int gate = 0; gate < 4; ++gate) {
      std::string sheet = "gateWorld" + n + "Lv" + std::to_string(gate + 1) + "BatchNode";
      set.sheetFolder(sheet, "Background");
      worlds::fence(
          set.add("fence_map" + w + "_" + std::to_string(gate) + ".png", 200, 600, "Background", {sheet}),
          world, gate);
    }
    levelSelection(set, world, map);
  }
  // Written once, after the loop, when the pictures of all the worlds have been drawn into the
  // set.
  set.write(ctx);
}

}  // namespace
ASSETGEN_STEP(worlds, "worlds", 20, runWorlds);
}  // namespace assetgen
