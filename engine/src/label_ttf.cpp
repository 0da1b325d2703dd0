/*
 * Draws text with SDL_ttf into a single white texture and shows it as one quad tinted with the
 * node's colour. Each setter that changes a value calls render(), which at once breaks the lines,
 * rasterises them into an image, and replaces the texture, its origin and the content size. draw()
 * only places the finished texture, so colour, opacity and movement need no new rasterising.
 */
#include "engine/label_ttf.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "ttf_fonts.h"

namespace engine {
namespace {

int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Lines of `text`: its own breaks, and with a width the last space that keeps
// a line inside it (a single word wider than the width keeps its own line).
std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, float width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The <= lets a text that ends in a line break yield a final empty line: for "a\n" the second
  // round starts at 2, the size of the text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (width <= 0) {
      lines.push_back(paragraph);
    } else {
      std::string line;
      size_t i = 0;
      while (i <= paragraph.size()) {
        size_t space = paragraph.find(' ', i);
        if (space == std::string::npos) space = paragraph.size();
        std::string word = paragraph.substr(i, space - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // With a width of 100, if "aa bb" measures 80 and "aa bb cc" 120, "aa bb" is pushed and
        // "cc" starts the next line. Spaces at the start of a paragraph vanish, because an empty
        // line takes the next word without a separator.
        if (!line.empty() && float(textWidth(font, candidate)) > width) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        i = space + 1;
      }
      lines.push_back(line);
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

LabelTTF* LabelTTF::create() {
  auto* label = new LabelTTF();
  label->init();
  label->autorelease();
  return label;
}

LabelTTF* LabelTTF::create(std::string_view text, std::string_view fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* label = new LabelTTF();
  label->init();
  // Fields are assigned directly so that the whole set costs one render() rather than one per
  // setter.
  label->text_ = std::string(text);
  label->fontName_ = std::string(fontName);
  label->fontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->hAlignment_ = hAlignment;
  label->vAlignment_ = vAlignment;
  label->render();
  label->autorelease();
  return label;
}

LabelTTF::~LabelTTF() = default;

bool LabelTTF::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void LabelTTF::setString(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  render();
}

void LabelTTF::setFontName(std::string_view fontName) {
  if (fontName == fontName_) return;
  fontName_ = std::string(fontName);
  render();
}

void LabelTTF::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  if (dimensions == dimensions_) return;
  dimensions_ = dimensions;
  render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
  if (alignment == hAlignment_) return;
  hAlignment_ = alignment;
  render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
  if (alignment == vAlignment_) return;
  vAlignment_ = alignment;
  render();
}

void LabelTTF::render() {
  ++renderCount_;
  // Dropped first, so that with empty text or a font that does not open, draw() finds no texture
  // and shows nothing.
  texture_.reset();
  // Rounding an infinite or NaN size to an integer has no defined result, so those fall back to
  // 12.
  const float size = std::isfinite(fontSize_) ? fontSize_ : 12;
  TTF_Font* font = text_.empty() ? nullptr : openFont(fontName_, int(std::lround(size)));
  std::vector<std::string> lines =
      font ? breakLines(font, text_, dimensions_.width) : std::vector<std::string>{};

  int blockWidth = 0;
  for (const std::string& line : lines) blockWidth = std::max(blockWidth, textWidth(font, line));
  const int lineSkip = font ? TTF_FontLineSkip(font) : 0;
  const int width = dimensions_.width > 0 ? int(std::ceil(dimensions_.width)) : blockWidth;
  // The image is as tall as the text, not the requested box; the box height only shifts the
  // finished texture, further down.
  const int height = lineSkip * int(lines.size());

  Image image{width, height,
              std::vector<uint8_t>(size_t(std::max(0, width)) * size_t(std::max(0, height)) * 4, 0)};
  const float align = hAlignment_ == TextHAlignment::Left     ? 0
                      : hAlignment_ == TextHAlignment::Center ? 0.5f
                                                              : 1;
  for (size_t l = 0; l < lines.size() && !image.empty(); ++l) {
    // An empty line still keeps its row, since y0 comes from the line's index.
    if (lines[l].empty()) continue;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[l].c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the null check, so a failed conversion does not leak the first surface.
    SDL_FreeSurface(rendered);
    if (!rgba) continue;
    // Negative when a line is wider than the image: a 140 pixel line in 100 starts at 0, -20 or
    // -40, and the dx test cuts off what falls outside.
    const int x0 = int(std::lround(float(width - rgba->w) * align));
    const int y0 = int(l) * lineSkip;
    for (int y = 0; y < rgba->h && y0 + y < height; ++y) {
      // Rows are found by pitch, as a surface may pad them beyond four bytes a pixel.
      const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch);
      for (int x = 0; x < rgba->w; ++x) {
        int dx = x0 + x;
        if (dx < 0 || dx >= width) continue;
        std::memcpy(&image.pixels[(size_t(y0 + y) * size_t(width) + size_t(dx)) * 4], src + size_t(x) * 4, 4);
      }
    }
    SDL_FreeSurface(rgba);
  }
  if (!image.empty()) {
    texture_ = Texture::createWithImage(std::move(image));
  }

  Size content(dimensions_.width > 0 ? dimensions_.width : float(width),
               dimensions_.height > 0 ? dimensions_.height : float(height));
  // For text 60 high in a box of 100 the origin is 40 at the top, 20 centred and 0 at the bottom.
  // Taller text makes this negative, so top alignment keeps the first line in place and lets the
  // rest run out below.
  const float spare = content.height - float(height);
  textOrigin_ = {0, vAlignment_ == TextVAlignment::Top      ? spare
                    : vAlignment_ == TextVAlignment::Center ? spare / 2
                                                            : 0};
  setContentSize(content);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
  if (!texture_) return;
  const Color3B& color = getDisplayedColor();
  TexturedQuad quad;
  quad.texture = texture_;
  quad.source = Rect({0, 0}, texture_->size());
  // Uses the texture's own size, not the content size, so the text is never stretched to fill the
  // box.
  quad.destination = Rect(textOrigin_, texture_->size());
  quad.nodeToWorld = nodeToWorld;
  quad.tint = {color.r, color.g, color.b, getDisplayedOpacity()};
  renderer.drawTexturedQuad(quad);
}

}  // namespace engine
