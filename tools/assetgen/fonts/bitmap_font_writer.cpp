/*
 * Turns a vector font face into a bitmap font: one PNG page of printable ASCII and a BMFont text
 * description of it. rasteriseFont finds the face size that fits the line height, measures a box
 * for each character, has pack place the boxes, then draws the glyphs and writes the description.
 * The boxes are relative to the pen on the baseline, and the drawing and the written offsets both
 * rely on them. Measuring and drawing must therefore use the same face and size.
 */
#include "fonts/bitmap_font_writer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace assetgen::fonts {
namespace {

constexpr int kFirstChar = 32, kLastChar = 126;
constexpr int kGap = 2;  // between glyphs on the page, so filtering never bleeds

struct Glyph {
  int id;
  std::string text;
  // Picture box relative to the pen on the baseline, outline and shadow included.
  int left = 0, top = 0, width = 0, height = 0;
  double advance = 0;
  int x = 0, y = 0;  // on the page
};

void selectFace(cairo_t* cr, const FontLook& look, double size) {
  cairo_select_font_face(cr, look.family.c_str(),
                         look.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         look.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Shelf packing, tallest first; the narrowest power-of-two width whose
// result is not taller than wide, the height cut to what is used.
int pack(std::vector<Glyph>& glyphs, int& pageHeight) {
  std::vector<Glyph*> order;
  for (auto& g : glyphs) order.push_back(&g);
  std::stable_sort(order.begin(), order.end(),
                   [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
  for (int width = 128;; width *= 2) {
    int x = kGap, y = kGap, shelf = 0;
    bool fits = true;
    for (Glyph* g : order) {
      // A glyph too wide for the page rules out this width, whatever the height.
      if (g->width + 2 * kGap > width) {
        fits = false;
        break;
      }
      if (x + g->width + kGap > width) {
        x = kGap;
        y += shelf + kGap;
        shelf = 0;
      }
      g->x = x;
      g->y = y;
      x += g->width + kGap;
      shelf = std::max(shelf, g->height);
    }
    int used = y + shelf + kGap;
    // From 4096 on, a page taller than wide is accepted, so the search ends once the widest glyph
    // fits.
    if (fits && (used <= width || width >= 4096)) {
      // Rounds up to a multiple of 4: 129 becomes 132.
      pageHeight = (used + 3) / 4 * 4;
      return width;
    }
  }
}

// Cairo extends a gradient's end colours by default, so descenders take the bottom colour. The
// caller owns the pattern and must destroy it.
cairo_pattern_t* fillPattern(const FontLook& look, double capTop, double baseline) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, capTop, 0, baseline);
  cairo_pattern_add_color_stop_rgba(p, 0, look.top.r, look.top.g, look.top.b, look.top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, look.bottom.r, look.bottom.g, look.bottom.b, look.bottom.a);
  return p;
}

}  // namespace

BitmapFontFiles rasteriseFont(const std::string& base, const FontLook& look) {
  draw::Canvas scratch(4, 4);
  cairo_t* cr = scratch.context();
  // Size the face so ascent + descent + outline + shadow fill the line height.
  selectFace(cr, look, 100);
  cairo_font_extents_t unit;
  cairo_font_extents(cr, &unit);
  double room = look.lineHeight - 2 * look.outlineWidth - look.shadowOffset;
  // Metrics are taken to grow in proportion to size. Line height 40, outline 3 and shadow 2 leave
  // 32; if the face measures 116 at size 100, the size is about 27.6.
  double size = 100 * room / (unit.ascent + unit.descent);
  // Written as a negation so that NaN fails too. Failure ends the whole program.
  if (!(size > 2)) {
    std::fprintf(stderr, "assetgen: font %s has no room for glyphs\n", base.c_str());
    std::exit(1);
  }
  selectFace(cr, look, size);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  cairo_text_extents_t cap;
  cairo_text_extents(cr, "H", &cap);
  int baseline = int(std::lround(look.outlineWidth + font.ascent));
  // The extra pixel leaves space for antialiased edges.
  int pad = int(std::ceil(look.outlineWidth)) + 1;
  int shadow = int(std::ceil(look.shadowOffset));

  std::vector<Glyph> glyphs;
  for (int id = kFirstChar; id <= kLastChar; ++id) {
    Glyph g{id, std::string(1, char(id))};
    cairo_text_extents_t ext;
    cairo_text_extents(cr, g.text.c_str(), &ext);
    g.advance = ext.x_advance + look.outlineWidth * 0.5;  // outlines may touch, not the letters
    // A character without ink, such as the space, keeps an empty box but still gets its advance
    // and its entry.
    if (ext.width > 0 && ext.height > 0) {
      g.left = int(std::floor(ext.x_bearing)) - pad;
      g.top = int(std::floor(ext.y_bearing)) - pad;
      // The shadow falls right and down, so only those sides grow. Bearing 1.4, ink width 10, pad
      // 4 and shadow 2 give left -3 and width 12 + 4 + 2 + 3 = 21.
      g.width = int(std::ceil(ext.x_bearing + ext.width)) + pad + shadow - g.left;
      g.height = int(std::ceil(ext.y_bearing + ext.height)) + pad + shadow - g.top;
    }
    glyphs.push_back(g);
  }
  int pageHeight = 0;
  int pageWidth = pack(glyphs, pageHeight);

  draw::Canvas page(pageWidth, pageHeight);
  cairo_t* pc = page.context();
  // The font belongs to the Cairo context, so the page needs the selection made on scratch.
  selectFace(pc, look, size);
  // Round joins keep the stroke within the outline width of the letter; mitred corners could reach
  // past the box.
  cairo_set_line_join(pc, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(pc, CAIRO_LINE_CAP_ROUND);
  for (const Glyph& g : glyphs) {
    if (g.width == 0) continue;
    // Puts the pen where the box's corner falls on (x, y): x = 50 with left = -3 gives 53.
    double penX = g.x - g.left, penY = g.y - g.top;
    cairo_save(pc);
    cairo_rectangle(pc, g.x, g.y, g.width, g.height);
    // Keeps every stroke out of the neighbouring glyphs.
    cairo_clip(pc);
    if (look.shadowOffset > 0) {
      cairo_new_path(pc);
      cairo_move_to(pc, penX + look.shadowOffset, penY + look.shadowOffset);
      cairo_text_path(pc, g.text.c_str());
      cairo_set_source_rgba(pc, 0, 0, 0, 0.55);
      cairo_set_line_width(pc, look.outlineWidth * 2);
      cairo_stroke_preserve(pc);
      cairo_fill(pc);
    }
    cairo_new_path(pc);
    cairo_move_to(pc, penX, penY);
    cairo_text_path(pc, g.text.c_str());
    if (look.outlineWidth > 0) {
      cairo_set_source_rgba(pc, look.outline.r, look.outline.g, look.outline.b, look.outline.a);
      // A stroke is centred on the path, so double width leaves the wanted outline outside. The
      // fill comes afterwards to cover the inner half, and so needs the path preserved.
      cairo_set_line_width(pc, look.outlineWidth * 2);
      cairo_stroke_preserve(pc);
    }
    // The cap height of H is used for all glyphs, so the shading lines up across a word. Its y
    // bearing is negative, above the baseline.
    cairo_pattern_t* fill = fillPattern(look, penY + cap.y_bearing, penY);
    cairo_set_source(pc, fill);
    cairo_fill(pc);
    // The context holds its own reference until the source is replaced, so this releases only
    // ours.
    cairo_pattern_destroy(fill);
    cairo_restore(pc);
  }

  std::ostringstream fnt;
  fnt << "info face=\"" << look.family << "\" size=" << int(std::lround(size))
      << " bold=" << (look.bold ? 1 : 0) << " italic=" << (look.italic ? 1 : 0)
      << " charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
      << " spacing=" << kGap << "," << kGap << " outline=" << int(std::lround(look.outlineWidth)) << "\n";
  fnt << "common lineHeight=" << look.lineHeight << " base=" << baseline << " scaleW=" << pageWidth
      << " scaleH=" << pageHeight << " pages=1 packed=0\n";
  // The returned PNG has to be stored under this name for the description to find it.
  fnt << "page id=0 file=\"" << base << ".png\"\n";
  fnt << "chars count=" << glyphs.size() << "\n";
  // With outline 3 and no bearing, left is -4 and xoffset -1: only the antialiasing pixel lies
  // before the pen.
  int shift = int(std::lround(look.outlineWidth));  // the first letter's outline starts at the pen
  for (const Glyph& g : glyphs) {
    // The vertical offset runs from the top of the line to the box: baseline 30 and top -24 give
    // 6.
    fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
        << " height=" << g.height << " xoffset=" << (g.width ? g.left + shift : 0)
        << " yoffset=" << (g.height ? baseline + g.top : 0) << " xadvance=" << int(std::lround(g.advance))
        << " page=0 chnl=15\n";
  }
  return {fnt.str(), page.png(), pageWidth, pageHeight};
}

}  // namespace assetgen::fonts
