#pragma once
// Rasterises a system font (through Cairo and fontconfig) into one page
// picture and the text `.fnt` that describes its glyphs, with a gradient
// fill, a dark outline and a drop shadow so labels read over any background.

#include <string>

#include "draw/canvas.h"

namespace assetgen::fonts {

struct FontLook {
  std::string family = "DejaVu Sans";
  bool bold = true;
  bool italic = false;
  int lineHeight = 40;      // pixels from one line's top to the next, outline and shadow included
  draw::Color top, bottom;  // fill, from the capitals' top to the baseline
  draw::Color outline = draw::palette::outline;
  double outlineWidth = 3;
  double shadowOffset = 2;  // down and right; 0 for none
};

struct BitmapFontFiles {
  std::string fnt;  // the text of the .fnt
  std::string png;  // the page
  int pageWidth = 0, pageHeight = 0;
};

// Every printable ASCII character. `base` names the files: `<base>.fnt` refers
// to its page as `<base>.png`.
BitmapFontFiles rasteriseFont(const std::string& base, const FontLook& look);

}  // namespace assetgen::fonts
