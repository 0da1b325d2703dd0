#pragma once
// Packs named pictures into texture-atlas pages (PNG + .plist, format 2, as in
// docs/asset-formats.md). Transparent borders are trimmed and the trim is
// recorded, so a sprite of the frame keeps the picture's full size. The
// packing depends only on the pictures and their names: same input, same bytes.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "draw/canvas.h"

namespace assetgen::draw {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where one picture ended up.
struct PackedFrame {
  int page = 0;
  PixelRect frame;            // trimmed picture in the page
  PixelRect sourceColorRect;  // trimmed part inside the untrimmed picture
  int sourceW = 0, sourceH = 0;
};

class Atlas {
 public:
  // Pages are written as `<base>.png/.plist`, then `<base>1`, `<base>2`...;
  // with `indexedPages` as `<base>0`, `<base>1`... (skeleton atlases).
  explicit Atlas(std::string baseName, bool indexedPages = false, int maxPageSize = 2048);

  // A new transparent picture to draw on. A name used twice is a recipe bug
  // and stops the generator.
  Canvas& add(const std::string& name, int width, int height);
  void add(const std::string& name, Canvas&& picture);
  bool has(const std::string& name) const { return index_.count(name) != 0; }
  std::vector<std::string> names() const;  // in order of adding
  // The untrimmed picture of a frame (for contact sheets and checks).
  const Canvas* picture(const std::string& name) const;

  // Pictures added after this call start on a fresh page.
  void newPage();

  // Packs (once) and writes every page's PNG and .plist into `folder`
  // through writeFileIfChanged. Returns the .plist names, page order.
  std::vector<std::string> write(const std::filesystem::path& folder);
  // The .plist names the pages will have (packs if needed).
  std::vector<std::string> plistNames();
  const std::map<std::string, PackedFrame>& frames();

  static constexpr int kPadding = 2;

 private:
  struct Entry {
    std::string name;
    Canvas picture;
    int group;
    PixelRect trim;
  };
  void pack();
  std::string pageName(int page) const;
  std::string plistText(int page, int w, int h) const;

  std::string base_;
  bool indexed_;
  int maxPage_;
  int group_ = 0;
  std::vector<Entry> entries_;
  std::map<std::string, size_t> index_;
  bool packed_ = false;
  std::map<std::string, PackedFrame> frames_;
  std::vector<std::pair<int, int>> pageSizes_;
};

// Bounding box of the non-transparent pixels; a fully transparent picture
// keeps a 1x1 box at its top left so its frame still exists.
PixelRect opaqueBounds(const Canvas& c);

}  // namespace assetgen::draw
