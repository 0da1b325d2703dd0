#pragma once
// The five battlefields (graveyard, silent meadow, northern snow, bridge,
// city): one palette each, used by the battle background, the columns, the
// gate at its four upgrade levels and the world's level-selection pictures.

#include "draw/canvas.h"

namespace assetgen::worlds {

struct Palette {
  draw::Color skyTop, skyBottom, ground, laneA, laneB, prop, accent;
  const char* title;
};
const Palette& palette(int world);

// 1024 x 768: sky and scenery above the lanes, four lane bands below.
void background(draw::Canvas& c, int world);
// The column in front of the gate's foot (front) and the one behind it.
void frontColumn(draw::Canvas& c, int world);
void backColumn(draw::Canvas& c, int world);
// The slanted gate across the lanes; stronger with each level 0..3.
void fence(draw::Canvas& c, int world, int level);
// A small framed view of the world for its level boards.
void thumbnail(draw::Canvas& c, int world);

}  // namespace assetgen::worlds
