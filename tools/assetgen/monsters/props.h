#pragma once
// Props and decorations the kinds carry, drawn at a given size. Each draws
// into the whole canvas it is given (minus a small margin for the outline).

#include "draw/canvas.h"

namespace assetgen::monsters::props {

using draw::Canvas;
using draw::Color;

void skateboard(Canvas& c, double w, double h);
void motorbike(Canvas& c, double w, double h);
void javelin(Canvas& c, double w, double h);  // horizontal, point to the left
void hammer(Canvas& c, double w, double h);   // handle down, head on top
void axe(Canvas& c, double w, double h);
void katana(Canvas& c, double w, double h);  // blade up
void riotShield(Canvas& c, double w, double h);
void rifle(Canvas& c, double w, double h);  // muzzle to the left
void kite(Canvas& c, double w, double h);
void batWing(Canvas& c, double w, double h, const Color& membrane);
void sack(Canvas& c, double w, double h);
void syringe(Canvas& c, double w, double h);
void dynamiteVest(Canvas& c, double w, double h);
void armourPlates(Canvas& c, double w, double h);
void helmet(Canvas& c, double w, double h, const Color& colour, bool visor);
void rocketPod(Canvas& c, double w, double h);
void cannon(Canvas& c, double w, double h);

}  // namespace assetgen::monsters::props
