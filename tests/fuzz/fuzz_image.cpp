// Pictures come from the asset root, which a player can edit: any bytes must
// decode to a picture within the size limits or be refused, quickly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Image image;
  std::string problem;
  bool ok = engine::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), image, &problem);
  if (ok && (image.empty() || image.width > 8192 || image.height > 8192 ||
             image.pixels.size() != size_t(image.width) * image.height * 4))
    std::abort();
  if (!ok && (!image.empty() || problem.empty())) std::abort();
  return 0;
}
