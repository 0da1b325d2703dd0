/*
 * Holds the named pictures of a run until they are written, and draws the cartoon parts they are
 * built from. A set owns the canvas it hands out from add; the caller paints on it, and write
 * later encodes it to a file, copies it into sheets, or both. A sheet's folder may be registered
 * before or after its pictures are added, but must be known when write runs. A repeated name or a
 * bad sheet ends the tool with status 1. The drawing helpers paint from back to front, so the
 * order of their calls is the layering.
 */
#include "ui/kit.h"

#include <cairo.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "draw/atlas.h"

namespace assetgen::ui {

using draw::Paint;
using draw::Point;
using draw::Style;
using draw::TextStyle;
namespace palette = draw::palette;

// The returned reference stays good while more pictures are added: the vector may move its
// entries, but each canvas sits behind its own pointer. Names are compared without their folder,
// so the same name in two folders counts as drawn twice.
Canvas& PictureSet::add(const std::string& name, int w, int h, const std::string& folder,
                        const std::vector<std::string>& sheets) {
  for (const auto& e : entries_)
    if (e.name == name) {
      std::fprintf(stderr, "assetgen: picture \"%s\" drawn twice\n", name.c_str());
      std::exit(1);
    }
  entries_.push_back({name, std::make_unique<Canvas>(w, h), folder, sheets});
  return *entries_.back().canvas;
}

void PictureSet::sheetFolder(const std::string& sheet, const std::string& folder) {
  sheetFolders_[sheet] = folder;
}

std::vector<std::pair<std::string, const Canvas*>> PictureSet::pictures() const {
  std::vector<std::pair<std::string, const Canvas*>> out;
  for (const auto& e : entries_) out.emplace_back(e.name, e.canvas.get());
  return out;
}

// Goes through the pictures once, writing files and filling atlases, and writes the sheets after
// that, since a sheet is complete only when the last picture has been seen. The sheet checks
// therefore run after the picture files are out.
void PictureSet::write(const Context& ctx) {
  std::map<std::string, std::unique_ptr<draw::Atlas>> atlases;
  for (const auto& e : entries_) {
    if (!e.folder.empty()) {
      // The length test keeps size() - 4 from wrapping below zero on short names. The match is
      // case-sensitive: "a.jpg" becomes JPEG, "a.JPG" goes out as PNG bytes.
      bool jpg = e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".jpg") == 0;
      writeFileIfChanged(ctx.tiny(e.folder) / e.name, jpg ? jpegBytes(*e.canvas) : e.canvas->png());
    }
    for (const auto& s : e.sheets) {
      // Indexing the map makes an empty pointer the first time a sheet is named, and the next line
      // turns that into an atlas.
      auto& atlas = atlases[s];
      if (!atlas) atlas = std::make_unique<draw::Atlas>(s, false, 4096);
      // The atlas gets a copy because the entry keeps its canvas for further sheets and for
      // pictures().
      atlas->add(e.name, copyOf(*e.canvas));
    }
  }
  for (auto& [sheet, atlas] : atlases) {
    auto folder = sheetFolders_.find(sheet);
    if (folder == sheetFolders_.end()) {
      std::fprintf(stderr, "assetgen: sheet \"%s\" has no folder\n", sheet.c_str());
      std::exit(1);
    }
    // The game loads one .plist per sheet name; a second page would be lost.
    if (atlas->plistNames().size() != 1) {
      std::fprintf(stderr, "assetgen: sheet \"%s\" does not fit one page\n", sheet.c_str());
      std::exit(1);
    }
    atlas->write(ctx.tiny(folder->second));
  }
}

Canvas copyOf(const Canvas& c) {
  Canvas out(c.width(), c.height());
  out.paste(c, 0, 0);
  return out;
}

// The standard libjpeg error handler prints a message and ends the process on a fatal error, so
// there is no failure for the caller to test.
std::string jpegBytes(const Canvas& c, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // Starting from null and 0 makes libjpeg allocate the buffer and grow it as needed. The pointer
  // and size are final only after jpeg_finish_compress, and the buffer is ours to free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(c.width());
  info.image_height = JDIMENSION(c.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality comes after,
  // because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(size_t(c.width()) * 3);
  const unsigned char* data = c.data();
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (info.next_scanline < info.image_height) {
    // Cairo keeps premultiplied native-endian ARGB; over black that is the colour itself.
    const auto* px =
        reinterpret_cast<const uint32_t*>(data + size_t(info.next_scanline) * size_t(c.stride()));
    for (int x = 0; x < c.width(); ++x) {
      // The top byte, alpha, is dropped: 0x80402010 gives red 0x40, green 0x20 and blue 0x10.
      row[size_t(x) * 3 + 0] = (px[x] >> 16) & 0xff;
      row[size_t(x) * 3 + 1] = (px[x] >> 8) & 0xff;
      row[size_t(x) * 3 + 2] = px[x] & 0xff;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

void board(Canvas& c, double x, double y, double w, double h, const Color& base, double radius) {
  c.roundRect(x, y, w, h, radius, {Paint::vertical(y, y + h, base, 0.3), palette::outline, 5});
  // The inner line sits 9 pixels in, so its corners are tighter: radius 18 gives 10, and anything
  // below 12 stays at 4.
  c.roundRect(x + 9, y + 9, w - 18, h - 18, std::max(4.0, radius - 8),
              Style::strokeOnly(base.lighter(0.35).withAlpha(0.8), 3));
  // Rivets at the corners read as a sturdy plate.
  for (auto [px, py] :
       {std::pair{x + 18, y + 18}, {x + w - 18, y + 18}, {x + 18, y + h - 18}, {x + w - 18, y + h - 18}})
    c.circle(px, py, 5, {Paint::ball({px, py}, 5, base.darker(0.2)), palette::outline, 2});
}

void titledBoard(Canvas& c, double w, double h, const Color& base, const std::string& title,
                 const Color& titleColor) {
  board(c, 6, 30, w - 12, h - 36, base);
  // Thirty pixels a character, held between 40 and 70 percent of the width. On a board 400 wide, 5
  // characters get 160, 8 get 240 and 12 get 280.
  double tw = std::min(w * 0.7, std::max(w * 0.4, title.size() * 30.0));
  c.roundRect((w - tw) / 2, 4, tw, 58, 22, {Paint::vertical(4, 62, titleColor, 0.3), palette::outline, 4});
  c.label(title, w / 2, 33, tw - 24, {.size = 34, .fill = palette::white, .outlineWidth = 5});
}

void button(Canvas& c, const std::string& label, const Color& base, bool pressed) {
  double w = c.width(), h = c.height();
  Color face = pressed ? base.darker(0.25) : base;
  double inset = pressed ? 4 : 2;
  // The darker shape lies 4 pixels lower and the face is drawn over it, leaving an 8 pixel lip
  // below the face, pressed or not.
  c.roundRect(inset, inset + 4, w - 2 * inset, h - 2 * inset - 4, (h - 2 * inset) / 2.2,
              {face.darker(0.45), palette::outline, 4});
  c.roundRect(inset, inset, w - 2 * inset, h - 2 * inset - 8, (h - 2 * inset) / 2.2,
              {Paint::vertical(inset, h - inset - 8, face, 0.3), palette::outline, 4});
  c.roundRect(inset + h * 0.18, inset + 6, w - 2 * inset - h * 0.36, h * 0.16, h * 0.08,
              Style::fillOnly(palette::white.withAlpha(0.35)));
  // The face's middle is at h / 2 - 4 for either inset, so the label does not move when pressed.
  // Its width leaves 0.3 h free at both ends for the rounding.
  if (!label.empty())
    c.label(label, w / 2, (h - 8) / 2 + 1, w - h * 0.6,
            {.size = h * 0.46, .fill = palette::white, .outlineWidth = std::max(3.0, h * 0.07)});
}

void roundButton(Canvas& c, const Color& base, bool pressed) {
  double r = std::min(c.width(), c.height()) / 2.0 - 4;
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  Color face = pressed ? base.darker(0.25) : base;
  c.circle(cx, cy + 3, r, {face.darker(0.45), palette::outline, 4});
  c.circle(cx, cy, r - 2, {Paint::ball({cx, cy}, r, face, 0.3), palette::outline, 4});
}

void star(Canvas& c, double cx, double cy, double r, const Color& fill, double outline) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downwards, and turns 36 degrees a step, with even points on
    // the outer radius and odd ones on the inner.
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = (i % 2 == 0) ? r : r * 0.48;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  c.polygon(pts, {Paint::ball({cx, cy}, r, fill, 0.25), palette::outline, outline});
}

void skull(Canvas& c, double cx, double cy, double r, const Color& bone) {
  // The jaw goes first so that the head covers its upper part.
  c.roundRect(cx - r * 0.45, cy + r * 0.35, r * 0.9, r * 0.55, r * 0.15, {bone, palette::outline, 3});
  c.circle(cx, cy, r * 0.8, {Paint::ball({cx, cy}, r, bone), palette::outline, 3});
  c.ellipse(cx - r * 0.32, cy + r * 0.05, r * 0.2, r * 0.24, Style::fillOnly(palette::outline));
  c.ellipse(cx + r * 0.32, cy + r * 0.05, r * 0.2, r * 0.24, Style::fillOnly(palette::outline));
  c.polygon({{cx, cy + r * 0.3}, {cx - r * 0.1, cy + r * 0.45}, {cx + r * 0.1, cy + r * 0.45}},
            Style::fillOnly(palette::outline));
}

void lockGlyph(Canvas& c, double cx, double cy, double s) {
  cairo_t* cr = c.context();
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  // From pi to 2 pi is the upper half, drawn left to right, so the right leg continues the arc
  // while the left one needs its own move.
  cairo_arc(cr, cx, cy - s * 0.12, s * 0.26, M_PI, 2 * M_PI);
  cairo_line_to(cr, cx + s * 0.26, cy + s * 0.05);
  cairo_move_to(cr, cx - s * 0.26, cy + s * 0.05);
  cairo_line_to(cr, cx - s * 0.26, cy - s * 0.12);
  cairo_set_source_rgb(cr, 0.11, 0.08, 0.12);
  cairo_set_line_width(cr, s * 0.17);
  // Keeps the path for a second, thinner stroke, which leaves 0.045 s of dark edge on both sides.
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, 0.75, 0.77, 0.8);
  cairo_set_line_width(cr, s * 0.08);
  cairo_stroke(cr);
  cairo_restore(cr);
  c.roundRect(cx - s * 0.4, cy - s * 0.05, s * 0.8, s * 0.55, s * 0.1,
              {Paint::vertical(cy - s * 0.05, cy + s * 0.5, colors::yellow, 0.3), palette::outline, 3});
  c.circle(cx, cy + s * 0.18, s * 0.08, Style::fillOnly(palette::outline));
  c.rect(cx - s * 0.03, cy + s * 0.2, s * 0.06, s * 0.16, Style::fillOnly(palette::outline));
}

void coin(Canvas& c, double cx, double cy, double r) {
  c.circle(cx, cy, r, {Paint::ball({cx, cy}, r, colors::yellow), palette::outline, std::max(2.0, r * 0.12)});
  c.circle(cx, cy, r * 0.72, Style::strokeOnly(Color::hex(0xc98d12), std::max(1.5, r * 0.08)));
  c.text("$", cx, cy,
         {.size = r * 1.15, .fill = Color::hex(0xfff3b0), .outlineWidth = std::max(1.5, r * 0.1)});
}

void caption(Canvas& c, const std::string& text, const Color& fill, double size) {
  c.label(text, c.width() / 2.0, c.height() / 2.0, c.width() - 12,
          {.size = size, .fill = fill, .outlineWidth = std::max(4.0, size * 0.14)});
}

void rays(Canvas& c, double cx, double cy, double r, int count, const Color& color) {
  for (int i = 0; i < count; ++i) {
    // A ray fills half of its slot: with a count of 12 the slots are 30 degrees and the rays 15.
    double a0 = 2 * M_PI * i / count, a1 = a0 + M_PI / count;
    c.polygon({{cx, cy},
               {cx + r * std::cos(a0), cy + r * std::sin(a0)},
               {cx + r * std::cos(a1), cy + r * std::sin(a1)}},
              Style::fillOnly(Paint::radial({cx, cy}, 0, r, {{0, color}, {1, color.withAlpha(0)}})));
  }
}

}  // namespace assetgen::ui
