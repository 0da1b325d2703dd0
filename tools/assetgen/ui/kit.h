#pragma once
// Shared pieces of the screen, world, weapon, item and effect pictures: a
// set of named pictures that knows where each one goes (a file in a folder
// of the asset root, frames in one or more sheets), and the cartoon parts
// most pictures are built from (boards, buttons, stars, banners).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "draw/canvas.h"
#include "step.h"

namespace assetgen::ui {

using draw::Canvas;
using draw::Color;

// Pictures the game may ask for as a file or as a cached frame are drawn
// once and written both ways; a sheet the game counts frames of holds only
// its own pictures.
class PictureSet {
 public:
  // `folder` is below "1024x768 Tiny"; an empty folder writes no file.
  // Each name of `sheets` is a sheet base name (no extension).
  Canvas& add(const std::string& name, int w, int h, const std::string& folder,
              const std::vector<std::string>& sheets = {});
  // Where the sheet's .plist and .png go (below "1024x768 Tiny").
  void sheetFolder(const std::string& sheet, const std::string& folder);
  void write(const Context& ctx);
  // Every picture in adding order, for contact sheets.
  std::vector<std::pair<std::string, const Canvas*>> pictures() const;

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<Canvas> canvas;
    std::string folder;
    std::vector<std::string> sheets;
  };
  std::vector<Entry> entries_;
  std::map<std::string, std::string> sheetFolders_;
};

// A copy of a picture (canvases are move-only).
Canvas copyOf(const Canvas& c);
// Opaque pictures for names ending in ".jpg": baseline JPEG bytes.
std::string jpegBytes(const Canvas& c, int quality = 90);

// Common cartoon parts. Sizes are pixels of the canvas being drawn on.
void board(Canvas& c, double x, double y, double w, double h, const Color& base, double radius = 18);
// A wooden or metal plate with a title strip on top.
void titledBoard(Canvas& c, double w, double h, const Color& base, const std::string& title,
                 const Color& titleColor);
// A pill button filling the canvas with a readable label; `pressed` darkens it.
void button(Canvas& c, const std::string& label, const Color& base, bool pressed = false);
// A round button face filling the canvas; the caller draws its glyph on top.
void roundButton(Canvas& c, const Color& base, bool pressed);
void star(Canvas& c, double cx, double cy, double r, const Color& fill, double outline = 3);
void skull(Canvas& c, double cx, double cy, double r, const Color& bone);
void lockGlyph(Canvas& c, double cx, double cy, double size);
void coin(Canvas& c, double cx, double cy, double r);
// A big word for banners and captions: thick outline, warm fill.
void caption(Canvas& c, const std::string& text, const Color& fill, double size);
// A rising glow of rays, for flares and highlights.
void rays(Canvas& c, double cx, double cy, double r, int count, const Color& color);

namespace colors {
inline const Color wood = Color::hex(0x9a6234);
inline const Color steel = Color::hex(0x6f7f8f);
inline const Color green = Color::hex(0x4caf3d);
inline const Color red = Color::hex(0xd8392b);
inline const Color orange = Color::hex(0xf08a1c);
inline const Color yellow = Color::hex(0xf7c531);
inline const Color blue = Color::hex(0x2f7fd8);
inline const Color purple = Color::hex(0x7a47b8);
inline const Color grey = Color::hex(0x8a8a8a);
inline const Color dark = Color::hex(0x2a2230);
inline const Color cream = Color::hex(0xfff1c9);
}  // namespace colors

}  // namespace assetgen::ui
