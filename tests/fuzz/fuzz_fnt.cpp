// Bitmap fonts come from the asset root; any bytes must give a font or a
// refusal, and laying text out with whatever was read must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/bitmap_font.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  engine::resetDiagnostics();
  engine::BitmapFontData font;
  if (!engine::parseBitmapFont(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.fnt", font))
    return 0;
  // What a label does with every glyph: measure, kern, place.
  float pen = 0;
  uint32_t previous = 0;
  for (const auto& [id, glyph] : font.glyphs) {
    pen += font.kerning(previous, id) + glyph.xAdvance + glyph.xOffset + glyph.rect.size.width;
    previous = id;
  }
  volatile float sink = pen + font.lineHeight + float(font.pages.size());
  (void)sink;
  return 0;
}
