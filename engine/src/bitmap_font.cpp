/*
 * Reads bitmap fonts in their text form and keeps the loaded ones by full path. BitmapFont::load
 * finds the file, has FontParser fill the data line by line with a LineReader for each line, then
 * fetches a texture for each page. A bad value or line is logged and costs only itself, but a font
 * with no common line or no glyphs is refused whole. Refused fonts are remembered as null until
 * purgeCache.
 */
#include "engine/bitmap_font.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "number_text.h"

namespace engine {
namespace {

// The name in quotes, for log lines.
std::string quotedFont(std::string_view name) {
  std::string out(1, '"');
  out.append(name);
  out.push_back('"');
  return out;
}

// Page ids come from the file and set the size of the page list, so this bounds how far one line
// can make it grow.
constexpr int kMaxPages = 16;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

// One `tag key=value key="quoted value"` line.
class LineReader {
 public:
  // Words, keys and values are views into this line, so its text must outlive them.
  explicit LineReader(std::string_view line) : rest_(line) {}

  std::string_view word() {
    skipSpaces();
    size_t end = 0;
    while (end < rest_.size() && !isSpace(rest_[end])) ++end;
    std::string_view w = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return w;
  }

  // The next key=value pair; false at the end of the line.
  bool pair(std::string_view& key, std::string_view& value) {
    // Each call that returns true uses up at least one character, so loops over pair() end on
    // malformed lines too. From `face="My Font" size=32` come face with My Font, then size with
    // 32. A key without an equals sign comes back with an empty value.
    skipSpaces();
    if (rest_.empty()) return false;
    size_t eq = 0;
    while (eq < rest_.size() && rest_[eq] != '=' && !isSpace(rest_[eq])) ++eq;
    key = rest_.substr(0, eq);
    rest_.remove_prefix(eq);
    value = {};
    if (rest_.empty() || rest_[0] != '=') return true;
    rest_.remove_prefix(1);
    if (!rest_.empty() && rest_[0] == '"') {
      size_t close = rest_.find('"', 1);
      // An unclosed quote takes the rest of the line as its value. The min() below then matters,
      // since removing more characters than the view holds is undefined.
      if (close == std::string_view::npos) close = rest_.size();
      value = rest_.substr(1, close - 1);
      rest_.remove_prefix(std::min(close + 1, rest_.size()));
    } else {
      size_t end = 0;
      while (end < rest_.size() && !isSpace(rest_[end])) ++end;
      value = rest_.substr(0, end);
      rest_.remove_prefix(end);
    }
    return true;
  }

 private:
  // The carriage return counts as space because lines are split at the newline alone; without it,
  // files with Windows line ends would carry it into the last value.
  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  void skipSpaces() {
    while (!rest_.empty() && isSpace(rest_[0])) rest_.remove_prefix(1);
  }
  std::string_view rest_;
};

class FontParser {
 public:
  FontParser(std::string_view source, BitmapFontData& out) : source_(source), out_(out) {}

  bool parse(std::string_view text) {
    while (!text.empty()) {
      size_t nl = text.find('\n');
      std::string_view line = text.substr(0, nl);
      // The last line may lack a newline; the text is then emptied, which ends the loop.
      text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
      ++lineNumber_;
      readLine(line);
    }
    // Checked only after the whole text, as tags may come in any order. These two complaints carry
    // the number of the last line.
    if (!sawCommon_) complain("no common line");
    if (out_.glyphs.empty()) complain("no glyphs");
    return sawCommon_ && !out_.glyphs.empty();
  }

 private:
  void readLine(std::string_view line) {
    LineReader reader(line);
    std::string_view tag = reader.word();
    std::string_view key, value;
    if (tag == "info") {
      // Only the magnitude of the size is kept, since font tools may write it as a negative
      // number.
      while (reader.pair(key, value))
        if (key == "size") out_.size = std::fabs(number(value, 0));
    } else if (tag == "common") {
      sawCommon_ = true;
      while (reader.pair(key, value)) {
        if (key == "lineHeight")
          out_.lineHeight = std::max(0.0f, number(value, 0));
        else if (key == "base")
          out_.base = number(value, 0);
      }
    } else if (tag == "page") {
      // Stays -1 when the line has no id, and the range check then refuses the page.
      int id = -1;
      std::string file;
      while (reader.pair(key, value)) {
        if (key == "id")
          id = int(number(value, -1));
        else if (key == "file")
          file = std::string(value);
      }
      if (id < 0 || id >= kMaxPages) return complain("page id out of range");
      // Pages may arrive in any order. If id 2 comes first, the list grows to three, with names 0
      // and 1 empty until their own lines fill them.
      if (out_.pages.size() <= size_t(id)) out_.pages.resize(size_t(id) + 1);
      out_.pages[size_t(id)] = std::move(file);
    } else if (tag == "char") {
      readGlyph(reader);
    } else if (tag == "kerning") {
      // -1 is no valid code point, so a line missing either character is refused, whereas a
      // missing amount means 0.
      float first = -1, second = -1, amount = 0;
      while (reader.pair(key, value)) {
        if (key == "first")
          first = number(value, -1);
        else if (key == "second")
          second = number(value, -1);
        else if (key == "amount")
          amount = number(value, 0);
      }
      if (!validCodePoint(first) || !validCodePoint(second)) return complain("kerning with a bad character");
      out_.kernings[{uint32_t(first), uint32_t(second)}] = amount;
    }
    // chars, kernings (counts) and unknown tags carry nothing we need.
  }

  // Fields are gathered first and checked at the end, so their order on the line does not matter.
  // Offsets and advance may be negative, but the rectangle may not. A repeated id replaces the
  // earlier glyph.
  void readGlyph(LineReader& reader) {
    std::string_view key, value;
    float id = -1;
    BitmapGlyph g;
    while (reader.pair(key, value)) {
      if (key == "id")
        id = number(value, -1);
      else if (key == "x")
        g.rect.origin.x = number(value, 0);
      else if (key == "y")
        g.rect.origin.y = number(value, 0);
      else if (key == "width")
        g.rect.size.width = number(value, 0);
      else if (key == "height")
        g.rect.size.height = number(value, 0);
      else if (key == "xoffset")
        g.xOffset = number(value, 0);
      else if (key == "yoffset")
        g.yOffset = number(value, 0);
      else if (key == "xadvance")
        g.xAdvance = number(value, 0);
      else if (key == "page")
        g.page = int(number(value, 0));
    }
    if (!validCodePoint(id)) return complain("char with a bad id");
    if (g.rect.origin.x < 0 || g.rect.origin.y < 0 || g.rect.size.width < 0 || g.rect.size.height < 0)
      return complain("char with a negative rectangle");
    if (g.page < 0 || g.page >= kMaxPages) return complain("char on a page out of range");
    out_.glyphs[uint32_t(id)] = g;
  }

  // Refuses fractions such as 65.5, and NaN, which fails each comparison. A float holds every
  // whole number in this range exactly, so the later cast loses nothing.
  static bool validCodePoint(float v) { return v >= 0 && v <= float(kMaxCodePoint) && v == std::floor(v); }

  // The limit also keeps the callers' casts to int within range. Only the first 32 characters of a
  // bad value go into the log.
  float number(std::string_view text, float fallback) {
    float v = 0;
    // Pixel values beyond this are nonsense and would only overflow layout.
    if (!readNumber(text, v) || std::fabs(v) > 1e6f) {
      complain("bad number \"" + std::string(text.substr(0, 32)) + "\"");
      return fallback;
    }
    return v;
  }

  void complain(const std::string& what) {
    // One key for each source, shared with the message in BitmapFont::load, so logOnce treats
    // every problem of a font as one.
    logOnce("fnt:" + std::string(source_), LogLevel::Warning, "font",
            std::string(source_) + ": line " + std::to_string(lineNumber_) + ": " + what);
  }

  std::string_view source_;
  BitmapFontData& out_;
  int lineNumber_ = 0;
  bool sawCommon_ = false;
};

// Page names come from the file: they may name a subfolder but never climb
// out of the font's folder.
bool safeRelativeName(const std::string& name) {
  if (name.empty()) return false;
  std::filesystem::path p(name);
  if (p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Keyed by the resolved path, so different names that lead to the same file share one font.
std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>>& fontCache() {
  static std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> cache;
  return cache;
}

}  // namespace

const BitmapGlyph* BitmapFontData::glyph(uint32_t codePoint) const {
  auto it = glyphs.find(codePoint);
  return it == glyphs.end() ? nullptr : &it->second;
}

// The order of the pair matters: the entry for A then V says nothing about V then A. A pair that
// is not listed gives 0.
float BitmapFontData::kerning(uint32_t first, uint32_t second) const {
  if (kernings.empty()) return 0;
  auto it = kernings.find({first, second});
  return it == kernings.end() ? 0 : it->second;
}

bool parseBitmapFont(std::string_view text, std::string_view sourceName, BitmapFontData& out) {
  out = {};
  FontParser parser(sourceName, out);
  if (parser.parse(text)) return true;
  // The parser writes straight into `out`, so a refused font would otherwise leave half-read data
  // behind.
  out = {};
  return false;
}

BitmapFont::~BitmapFont() = default;

// Null for an index out of range and for a page whose texture was refused or not loaded, so
// callers must check. Glyphs are not matched against the page list when parsed.
Texture* BitmapFont::page(int index) const {
  return index >= 0 && size_t(index) < pages_.size() ? pages_[size_t(index)].get() : nullptr;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(std::string_view fntFile) {
  FileLookup& files = FileLookup::instance();
  std::string path = files.fullPathFor(fntFile);
  if (path.empty()) {
    reportMissingAsset("font", fntFile);
    return nullptr;
  }
  auto& cache = fontCache();
  // A hit may be null, which stands for a file already found unusable.
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  std::string text;
  std::shared_ptr<BitmapFont> font(new BitmapFont());
  font->fileName_ = std::string(fntFile);
  // The order counts: parsing runs only if the read filled `text`.
  if (!FileLookup::readPath(path, text) || !parseBitmapFont(text, fntFile, font->data_)) {
    logOnce("fnt:" + std::string(fntFile), LogLevel::Warning, "font",
            quotedFont(fntFile) + " is not a usable font");
    cache[path] = nullptr;  // do not read a bad file again every time a label is made
    return nullptr;
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const std::string& name : font->data_.pages) {
    Texture* texture = nullptr;
    if (!safeRelativeName(name)) {
      if (!name.empty())
        logOnce("fnt:" + std::string(fntFile) + ":page", LogLevel::Warning, "font",
                std::string(fntFile) + ": page \"" + name + "\" is refused");
    } else {
      std::filesystem::path beside = folder / name;
      std::error_code ec;
      // An image beside the font comes first; otherwise the bare name goes to the texture cache.
      // The error code keeps a failed check from throwing, and it then counts as not found.
      texture = std::filesystem::exists(beside, ec) ? TextureCache::instance().addImage(beside.string())
                                                    : TextureCache::instance().addImage(name);
    }
    // Added even when null, so that a position in pages_ stays equal to the page id the glyphs
    // use.
    font->pages_.emplace_back(texture);
  }
  cache[path] = font;
  return font;
}

// Fonts still held elsewhere live on through their shared pointers. The next load reads the file
// again, including one that was unusable before.
void BitmapFont::purgeCache() { fontCache().clear(); }

}  // namespace engine
