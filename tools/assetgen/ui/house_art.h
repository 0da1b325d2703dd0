#pragma once
// Pictures the studio draws of itself: the in-house advertisement's game and
// the desktop window's icon.

#include "draw/canvas.h"

namespace assetgen::ui {

using draw::Canvas;

// Lane Runner, our other game: a runner mid-stride on three lanes that run
// to the horizon, a coin ahead of her, in the box (x, y, w, h).
void laneRunnerScene(Canvas& c, double x, double y, double w, double h);

// The gate at night under the moon, with a zombie's hand reaching over it,
// filling the canvas; it reads at 16 pixels as at 128.
void windowIcon(Canvas& c);

}  // namespace assetgen::ui
