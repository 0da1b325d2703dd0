#pragma once
// A bitmap font as described by a text `.fnt` file: glyph rectangles on one
// or more page pictures, line metrics and kerning pairs. Fonts are read once
// and shared by every label that names them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref_ptr.h"

namespace engine {

class Texture;

struct BitmapGlyph {
  Rect rect;  // on its page, in pixels from the top left
  float xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

struct BitmapFontData {
  float size = 0;
  float lineHeight = 0;
  float base = 0;
  std::vector<std::string> pages;  // file names as written, indexed by page id
  std::unordered_map<uint32_t, BitmapGlyph> glyphs;
  std::map<std::pair<uint32_t, uint32_t>, float> kernings;

  const BitmapGlyph* glyph(uint32_t codePoint) const;
  float kerning(uint32_t first, uint32_t second) const;
};

// Parses the text of a `.fnt` file. Never throws; bad values take defaults
// and are logged once under `sourceName`. False when the text holds no
// usable font (no common line or no glyph).
bool parseBitmapFont(std::string_view text, std::string_view sourceName, BitmapFontData& out);

// A loaded font with its page textures, held while the font is cached.
class BitmapFont {
 public:
  ~BitmapFont();
  const BitmapFontData& data() const { return data_; }
  // Null for a page whose picture is missing.
  Texture* page(int index) const;
  const std::string& fileName() const { return fileName_; }

  // The font `fntFile`, read through FileLookup on first use; pages are
  // looked for beside the file, then through the search paths. Null when
  // the file is missing (reported once) or unusable (logged once).
  static std::shared_ptr<const BitmapFont> load(std::string_view fntFile);
  // Forgets every cached font (their textures stay in the texture cache).
  static void purgeCache();

 private:
  BitmapFont() = default;
  std::string fileName_;
  BitmapFontData data_;
  std::vector<RefPtr<Texture>> pages_;  // null when missing
};

}  // namespace engine
