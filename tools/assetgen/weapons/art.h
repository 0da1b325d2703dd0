#pragma once
// The ten weapons drawn as bold side views, so each reads at a glance on a
// tray button, an upgrade board or a monster's weakness row.

#include "draw/canvas.h"

namespace assetgen::weapons {

// Draws weapon `kind` (0 knife .. 9 atomic bomb) centred on (cx, cy) inside a
// box `size` wide; `level` 0..3 changes the trim colour and adds detail.
void weapon(draw::Canvas& c, int kind, int level, double cx, double cy, double size);
// The same shape as a dark silhouette, for locked looks.
void silhouette(draw::Canvas& c, int kind, double cx, double cy, double size);
// Trim colour of an upgrade level: steel, green, blue, gold.
draw::Color levelColor(int level);

}  // namespace assetgen::weapons
