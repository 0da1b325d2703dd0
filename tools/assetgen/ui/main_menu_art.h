#pragma once
// Pieces of the main menu whose shapes follow from where the menu puts them:
// the lamp bracket the setting button hangs from, the switch tags hanging
// under it, and grass tufts that grow at the foot of the buttons.

#include <functional>

#include "draw/canvas.h"

namespace assetgen::ui {

using draw::Canvas;

// A gear on a round steel face, filling the canvas.
void gearButton(Canvas& c, bool pressed);

// An iron arm from the left edge of the canvas with a sign hanging on two
// chains (the sign's top centre at signX, signTop) and a lantern whose light
// sits at (lightX, lightY).
void lampBracket(Canvas& c, double signX, double signTop, double signHalfWidth, double lightX, double lightY);

enum class SwitchIcon { Sound, Music };

// A narrow tag filling the canvas width: a cord tied at (cordX, cordY) runs
// down to the tag's eyelet at bodyTop; the tag shows the icon and ON or OFF.
void switchTag(Canvas& c, SwitchIcon icon, bool off, double cordX, double cordY, double bodyTop);

// Blades standing on baseY from x0 to x1, one every `spacing` pixels;
// heightAt(x) gives the height of the blade at x.
void grassTuft(Canvas& c, double x0, double x1, double baseY, double spacing,
               const std::function<double(double)>& heightAt);

}  // namespace assetgen::ui
