/*
 * Lays out text in a bitmap font as one textured quad per visible glyph and draws those quads.
 * Setters that change the text, font, width or alignment go through layout(), which rebuilds the
 * quads, line count and content size from scratch. layout() decodes the text, breaks it into
 * lines, measures them and only then places glyphs, since alignment needs the final box width.
 * draw() reuses the stored quads, so moving or tinting the label costs no new layout.
 */
#include "engine/label_bmfont.h"

#include <algorithm>

#include "engine/bitmap_font.h"
#include "utf8.h"

namespace engine {
namespace {

struct LineRange {
  size_t begin, end;
};

}  // namespace

LabelBMFont* LabelBMFont::create() {
  auto* label = new LabelBMFont();
  label->init();
  label->autorelease();
  return label;
}

LabelBMFont* LabelBMFont::create(std::string_view text, std::string_view fntFile, float width,
                                 TextHAlignment alignment) {
  auto* label = new LabelBMFont();
  label->initWithString(text, fntFile, width, alignment);
  label->autorelease();
  return label;
}

bool LabelBMFont::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

// The fields are set directly, not through their setters, so layout() runs just once, from
// setFntFile.
bool LabelBMFont::initWithString(std::string_view text, std::string_view fntFile, float width,
                                 TextHAlignment alignment) {
  if (!init()) return false;
  text_ = std::string(text);
  width_ = std::max(0.0f, width);
  alignment_ = alignment;
  setFntFile(fntFile);
  return true;
}

void LabelBMFont::setString(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  layout();
}

void LabelBMFont::setFntFile(std::string_view fntFile) {
  fntFile_ = std::string(fntFile);
  // An empty name leaves no font, and layout() then empties the label and sets its size to zero.
  font_ = fntFile_.empty() ? nullptr : BitmapFont::load(fntFile_);
  layout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  layout();
}

void LabelBMFont::setWidth(float width) {
  // Clamped before the comparison, so a negative width means the same as 0: no wrapping.
  width = std::max(0.0f, width);
  if (width == width_) return;
  width_ = width;
  layout();
}

void LabelBMFont::layout() {
  quads_.clear();
  lineCount_ = 0;
  if (!font_) {
    setContentSize({0, 0});
    return;
  }
  const BitmapFontData& font = font_->data();
  decodeUtf8(text_, codePoints_);
  const std::vector<uint32_t>& cps = codePoints_;

  // Pen width of cps[begin, end): advances and kerning; unknown glyphs add nothing.
  auto measure = [&](size_t begin, size_t end) {
    float pen = 0;
    uint32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
      const BitmapGlyph* g = font.glyph(cps[i]);
      if (!g) continue;
      if (previous) pen += font.kerning(previous, cps[i]);
      pen += g->xAdvance;
      // Moves on only for known glyphs, so a character the font lacks does not break the kerning
      // between its neighbours. The placing loop below must follow the same rule or lines would
      // drift from their measured widths.
      previous = cps[i];
    }
    return pen;
  };
  auto trimmedEnd = [&](size_t begin, size_t end) {
    while (end > begin && cps[end - 1] == ' ') --end;
    return end;
  };

  // The pen is carried along the line, so wrapping costs one pass (plus the
  // words moved to the next line), not a measurement per character.
  std::vector<LineRange> lines;
  size_t lineStart = 0;
  float pen = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < cps.size();) {
    if (cps[i] == '\n') {
      lines.push_back({lineStart, trimmedEnd(lineStart, i)});
      lineStart = ++i;
      pen = 0, previous = 0;
      continue;
    }
    const BitmapGlyph* g = font.glyph(cps[i]);
    const float advance = g ? (previous ? font.kerning(previous, cps[i]) : 0) + g->xAdvance : 0;
    // A space never starts a wrap; it may hang past the width and is trimmed later. Requiring i >
    // lineStart gives each line at least one character, so the loop always gets on even when a
    // single glyph is too wide.
    if (width_ > 0 && i > lineStart && cps[i] != ' ' && pen + advance > width_) {
      size_t space = i;
      while (space > lineStart && cps[space] != ' ') --space;
      // Breaks after the last space, or inside the word if the line has none past its start. With
      // glyphs 10 wide and a width of 50, "ab cdef" overflows at 'e': the line becomes "ab" and i
      // goes back to 'c'. "abcdef" is cut into "abcde" and "f".
      size_t next = space > lineStart ? space + 1 : i;
      lines.push_back({lineStart, trimmedEnd(lineStart, space > lineStart ? space : i)});
      while (next < cps.size() && cps[next] == ' ') ++next;
      lineStart = i = next;
      pen = 0, previous = 0;
      continue;
    }
    pen += advance;
    if (g) previous = cps[i];
    ++i;
  }
  // A closing line break adds an empty last line, so "a\n" counts two lines; empty text has none.
  if (lineStart < cps.size() || (!cps.empty() && cps.back() == '\n'))
    lines.push_back({lineStart, trimmedEnd(lineStart, cps.size())});

  std::vector<float> widths;
  float widest = 0;
  for (const LineRange& line : lines) {
    widths.push_back(measure(line.begin, line.end));
    widest = std::max(widest, widths.back());
  }
  const float boxWidth = width_ > 0 ? width_ : widest;
  const float height = font.lineHeight * float(lines.size());
  lineCount_ = int(lines.size());
  setContentSize({boxWidth, height});

  const float alignFactor = alignment_ == TextHAlignment::Left     ? 0.0f
                            : alignment_ == TextHAlignment::Center ? 0.5f
                                                                   : 1.0f;
  for (size_t l = 0; l < lines.size(); ++l) {
    // In a box 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
    float pen = (boxWidth - widths[l]) * alignFactor;
    // y grows upwards: with two lines of height 20 the tops are at 40 and 20, and glyph offsets
    // are taken downwards from there.
    float top = height - font.lineHeight * float(l);
    uint32_t previous = 0;
    for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
      const BitmapGlyph* g = font.glyph(cps[i]);
      if (!g) continue;
      if (previous) pen += font.kerning(previous, cps[i]);
      previous = cps[i];
      const Texture* page = font_->page(g->page);
      // A glyph with no area or no page gets no quad but still advances the pen.
      if (page && g->rect.size.width > 0 && g->rect.size.height > 0) {
        TexturedQuad quad;
        quad.texture = page;
        quad.source = g->rect;
        quad.destination = {pen + g->xOffset, top - g->yOffset - g->rect.size.height, g->rect.size.width,
                            g->rect.size.height};
        quads_.push_back(quad);
      }
      pen += g->xAdvance;
    }
  }
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (quads_.empty()) return;
  const Color3B& c = getDisplayedColor();
  const Color4B tint{c.r, c.g, c.b, getDisplayedOpacity()};
  for (TexturedQuad& quad : quads_) {
    quad.nodeToWorld = nodeToWorld;
    quad.tint = tint;
    renderer.drawTexturedQuad(quad);
  }
}

}  // namespace engine
