/*
 * Collects matching PNG files, sorts them by path and lays them out 80 to a sheet in a grid of ten
 * columns and eight rows. Each picture is loaded with cairo, shrunk or enlarged to fit its cell
 * and painted over a checker, with its file name below. Sheets are saved one at a time, so only
 * one is held in memory.
 */
#include "ui/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "draw/canvas.h"
#include "step.h"

namespace assetgen::ui {

int writeContactSheets(const std::filesystem::path& root, const std::filesystem::path& outDir,
                       const std::string& filter) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // With an error code, a root that can't be opened gives an empty loop instead of an exception,
  // and the result is 0 sheets.
  for (const auto& e : fs::recursive_directory_iterator(root, ec))
    if (e.is_regular_file() && e.path().extension() == ".png" &&
        (filter.empty() || e.path().filename().string().find(filter) != std::string::npos))
      files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the same files in the same cells from run to
  // run.
  std::sort(files.begin(), files.end());
  const int cell = 170, columns = 10, rows = 8, perSheet = columns * rows;
  int sheets = 0;
  for (size_t first = 0; first < files.size(); first += perSheet) {
    draw::Canvas sheet(columns * cell, rows * cell);
    sheet.clear(draw::Color::hex(0x7f8a99));
    cairo_t* cr = sheet.context();
    for (size_t i = first; i < std::min(files.size(), first + perSheet); ++i) {
      // The 14th picture of a sheet has offset 13, so it lands in column 3, row 1, at x = 510, y =
      // 170.
      int col = int(i - first) % columns, row = int(i - first) / columns;
      double x = col * cell, y = row * cell;
      // A checker behind each picture shows its transparent parts.
      for (int cy = 0; cy < 7; ++cy)
        for (int cx = 0; cx < 8; ++cx)
          if ((cx + cy) % 2)
            sheet.rect(x + 5 + cx * 20, y + 5 + cy * 20, 20, 20,
                       draw::Style::fillOnly(draw::Color::hex(0x95a0ae)));
      cairo_surface_t* img = cairo_image_surface_create_from_png(files[i].string().c_str());
      // An unreadable file leaves its checker and label without a picture. Cairo returns an error
      // surface, not null, so the destroy call below suits both cases.
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // Fits the 160 x 140 box without enlarging beyond double: 320 x 140 gives 0.5, and 20 x 20
        // gives 2.
        double s = std::min({160 / w, 140 / h, 2.0});
        cairo_save(cr);
        cairo_translate(cr, x + 5 + (160 - w * s) / 2, y + 5 + (140 - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      cairo_surface_destroy(img);
      sheet.label(files[i].filename().string(), x + cell / 2.0, y + 156, cell - 6,
                  {.size = 13, .fill = draw::palette::white, .outlineWidth = 2});
    }
    char name[32];
    std::snprintf(name, sizeof name, "contact_%02d.png", sheets++);
    writeFileIfChanged(outDir / name, sheet.png());
  }
  return sheets;
}

}  // namespace assetgen::ui
