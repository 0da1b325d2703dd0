// Texture atlases come from the asset root, which a player can edit: any
// bytes must give frames or nothing, never a crash, a hang or a frame with
// sizes no picture can have.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"
#include "engine/plist.h"
#include "texture_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  engine::resetDiagnostics();
  std::string_view text(reinterpret_cast<const char*>(data), size);

  // The number strings on their own, straight from the bytes.
  engine::Rect rect;
  engine::Vec2 vec;
  if (engine::parseRectString(text, rect) && !std::isfinite(rect.size.width)) std::abort();
  if (engine::parseVecString(text, vec) && !std::isfinite(vec.x)) std::abort();

  engine::Atlas atlas;
  engine::readAtlas(engine::parsePlist(text, "fuzz"), "fuzz", atlas);
  for (const engine::AtlasFrame& f : atlas.frames) {
    bool sane = f.rect.size.width >= 0 && f.rect.size.height >= 0 && f.rect.origin.x >= 0 &&
                f.rect.origin.y >= 0 && std::isfinite(f.offset.x) && std::isfinite(f.offset.y) &&
                f.originalSize.width >= 0 && f.originalSize.height >= 0;
    if (!sane) std::abort();
  }
  return 0;
}
