/*
 * Gathers pictures, cuts off their transparent borders, lays them out in rows on pages and writes
 * a PNG and a plist per page. Adding only stores a picture; the first call that needs the layout
 * runs pack, which fills frames_ and pageSizes_ once and closes the atlas to further additions.
 * The plist text and the page painting both read those two tables, so coordinates and pixels
 * agree. Pictures of different groups do not share a page.
 */
#include "draw/atlas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "step.h"

namespace assetgen::draw {
namespace {

[[noreturn]] void atlasBug(const std::string& what) {
  std::fprintf(stderr, "assetgen: %s\n", what.c_str());
  std::exit(1);
}

// Starts at 16, so 1 to 16 give 16, 17 gives 32 and 323 gives 512.
int nextPowerOfTwo(int v) {
  int p = 16;
  while (p < v) p *= 2;
  return p;
}

int roundUpTo4(int v) { return (v + 3) / 4 * 4; }

std::string xmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Values within 1e-9 of zero, negative zero among them, print as 0, so the text holds no "-0". The
// %g form drops trailing zeros: 12.0 is written 12.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
  return buf;
}

}  // namespace

// The maxima stay at -1 when no pixel counts, which selects the 1x1 box. Both ends are inclusive,
// hence the + 1: opaque columns 3 to 7 give x 3 and w 5.
PixelRect opaqueBounds(const Canvas& c) {
  const unsigned char* d = c.data();
  int stride = c.stride();
  int minX = c.width(), minY = c.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < c.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(d + y * stride);
    for (int x = 0; x < c.width(); ++x) {
      // A pixel is one native-endian word with alpha on top, so the shift works on either byte
      // order. Any alpha above zero counts, which keeps faint antialiased edges inside the box.
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {0, 0, 1, 1};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Atlas::Atlas(std::string baseName, bool indexedPages, int maxPageSize)
    : base_(std::move(baseName)), indexed_(indexedPages), maxPage_(std::max(64, maxPageSize)) {}

// The reference points into entries_, which may move its elements when it grows, so finish drawing
// on a picture before the next add.
Canvas& Atlas::add(const std::string& name, int width, int height) {
  add(name, Canvas(width, height));
  return entries_.back().picture;
}

void Atlas::add(const std::string& name, Canvas&& picture) {
  if (packed_) atlasBug("atlas " + base_ + ": \"" + name + "\" added after packing");
  if (has(name)) atlasBug("atlas " + base_ + ": frame \"" + name + "\" added twice");
  // Measures the untrimmed picture, so with 2048 pages the longest side is 2044. pack relies on
  // this limit: a frame that fits an empty page means each page takes at least one, so its loop
  // ends.
  if (picture.width() + 2 * kPadding > maxPage_ || picture.height() + 2 * kPadding > maxPage_)
    atlasBug("atlas " + base_ + ": frame \"" + name + "\" is larger than a page");
  index_[name] = entries_.size();
  entries_.push_back({name, std::move(picture), group_, {}});
}

std::vector<std::string> Atlas::names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

const Canvas* Atlas::picture(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &entries_[it->second].picture;
}

// Moves on only if the current group has a picture, so repeated calls, or one before the first
// add, leave no empty group that would become an empty page.
void Atlas::newPage() {
  if (!entries_.empty() && entries_.back().group == group_) ++group_;
}

std::string Atlas::pageName(int page) const {
  if (indexed_) return base_ + std::to_string(page);
  return page == 0 ? base_ : base_ + std::to_string(page);
}

void Atlas::pack() {
  if (packed_) return;
  packed_ = true;
  for (Entry& e : entries_) e.trim = opaqueBounds(e.picture);

  int groups = entries_.empty() ? 1 : entries_.back().group + 1;
  for (int g = 0; g < groups; ++g) {
    std::vector<size_t> order;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].group == g) order.push_back(i);
    // Tallest first gives tight shelves; the name breaks ties so the layout is stable.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const Entry &ea = entries_[a], &eb = entries_[b];
      if (ea.trim.h != eb.trim.h) return ea.trim.h > eb.trim.h;
      if (ea.trim.w != eb.trim.w) return ea.trim.w > eb.trim.w;
      return ea.name < eb.name;
    });

    size_t next = 0;
    do {
      // Page width from the area still to place, so pages come out roughly square.
      long area = 0;
      int widest = 1;
      for (size_t k = next; k < order.size(); ++k) {
        const PixelRect& t = entries_[order[k]].trim;
        area += long(t.w + kPadding) * (t.h + kPadding);
        widest = std::max(widest, t.w + 2 * kPadding);
      }
      // Ten 100x100 pictures need 10 * 102 * 102 = 104040 pixels, whose root rounds up to 323, so
      // the page is 512 wide. Including the widest frame ensures that it fits a row.
      int pageW =
          std::min(maxPage_, nextPowerOfTwo(std::max(widest, int(std::ceil(std::sqrt(double(area)))))));
      int page = int(pageSizes_.size());
      int x = kPadding, y = kPadding, shelfH = 0, usedW = kPadding, usedH = kPadding;
      for (; next < order.size(); ++next) {
        Entry& e = entries_[order[next]];
        // On that 512 page x runs 2, 104, 206, 308, 410; the fifth picture ends at exactly 512
        // with its padding and still fits, the sixth opens a shelf at y 104.
        if (x + e.trim.w + kPadding > pageW) {
          x = kPadding;
          y += shelfH + kPadding;
          shelfH = 0;
        }
        // Height is bounded by the page limit, not by pageW. next stays on the frame that did not
        // fit, so the following page starts with it and works out its own width.
        if (y + e.trim.h + kPadding > maxPage_) break;  // the rest goes to another page
        frames_[e.name] = {page, {x, y, e.trim.w, e.trim.h}, e.trim, e.picture.width(), e.picture.height()};
        x += e.trim.w + kPadding;
        shelfH = std::max(shelfH, e.trim.h);
        usedW = std::max(usedW, x);
        usedH = std::max(usedH, y + e.trim.h + kPadding);
      }
      // The page is cut to what it holds, not rounded up to a power of two:
      // every renderer we draw with takes any size (no mipmaps), and the
      // half-empty pages were a third of a battle's texture memory.
      pageSizes_.push_back({std::min(pageW, roundUpTo4(usedW)), std::min(maxPage_, roundUpTo4(usedH))});
    } while (next < order.size());
  }
}

const std::map<std::string, PackedFrame>& Atlas::frames() {
  pack();
  return frames_;
}

std::vector<std::string> Atlas::plistNames() {
  pack();
  std::vector<std::string> out;
  for (size_t p = 0; p < pageSizes_.size(); ++p) out.push_back(pageName(int(p)) + ".plist");
  return out;
}

std::string Atlas::plistText(int page, int w, int h) const {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const auto& [name, f] : frames_) {
    if (f.page != page) continue;
    const PixelRect& src = f.sourceColorRect;
    // Offset: trimmed centre minus full centre, y up.
    double offX = (src.x + src.w / 2.0) - f.sourceW / 2.0;
    // A picture 100 high whose trimmed part has y 0 and h 60 gives 50 - 30 = 20: that part's
    // centre lies 20 above the full centre.
    double offY = f.sourceH / 2.0 - (src.y + src.h / 2.0);
    s += "    <key>" + xmlEscaped(name) + "</key>\n    <dict>\n";
    s += "      <key>frame</key><string>{{" + number(f.frame.x) + "," + number(f.frame.y) + "},{" +
         number(f.frame.w) + "," + number(f.frame.h) + "}}</string>\n";
    s += "      <key>offset</key><string>{" + number(offX) + "," + number(offY) + "}</string>\n";
    s += "      <key>rotated</key><false/>\n";
    s += "      <key>sourceColorRect</key><string>{{" + number(src.x) + "," + number(src.y) + "},{" +
         number(src.w) + "," + number(src.h) + "}}</string>\n";
    s +=
        "      <key>sourceSize</key><string>{" + number(f.sourceW) + "," + number(f.sourceH) + "}</string>\n";
    s += "    </dict>\n";
  }
  s += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
  s += "    <key>format</key><integer>2</integer>\n";
  s += "    <key>textureFileName</key><string>" + xmlEscaped(pageName(page)) + ".png</string>\n";
  s += "    <key>size</key><string>{" + number(w) + "," + number(h) + "}</string>\n";
  s += "  </dict>\n</dict>\n</plist>\n";
  return s;
}

std::vector<std::string> Atlas::write(const std::filesystem::path& folder) {
  pack();
  std::vector<std::string> plists;
  for (size_t p = 0; p < pageSizes_.size(); ++p) {
    auto [w, h] = pageSizes_[p];
    Canvas page(w, h);
    cairo_t* cr = page.context();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Entry& e : entries_) {
      const PackedFrame& f = frames_.at(e.name);
      if (f.page != int(p)) continue;
      cairo_surface_flush(e.picture.surface());
      // Places the whole picture so that its trim corner lands on the frame corner: with trim.x 10
      // and frame.x 104 its left edge is at 94. The rectangle limits the copy to the trimmed part;
      // under the SOURCE operator an overhanging transparent border would erase neighbours.
      cairo_set_source_surface(cr, e.picture.surface(), f.frame.x - e.trim.x, f.frame.y - e.trim.y);
      cairo_rectangle(cr, f.frame.x, f.frame.y, f.frame.w, f.frame.h);
      cairo_fill(cr);
    }
    std::string name = pageName(int(p));
    writeFileIfChanged(folder / (name + ".png"), page.png());
    writeFileIfChanged(folder / (name + ".plist"), plistText(int(p), w, h));
    plists.push_back(name + ".plist");
  }
  return plists;
}

}  // namespace assetgen::draw
