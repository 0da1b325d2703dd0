#pragma once
// What a picture file says about itself before any decoder sees it: its
// format (only PNG and JPEG are ours) and its size, so that a header that
// claims a huge picture is refused without allocating anything.

#include <string>
#include <string_view>

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
  ImageFormat format = ImageFormat::Png;
  int width = 0;
  int height = 0;
};

// Past these a picture is refused: no texture of ours comes near them, and
// 4096 x 4096 is 64 MiB decoded.
constexpr int kMaxImageSide = 8192;
constexpr long long kMaxImagePixels = 4096LL * 4096;

// False, with the reason in `problem`, for anything but a PNG or JPEG whose
// header gives a size within the limits.
bool readImageHeader(std::string_view bytes, ImageHeader& header, std::string& problem);

}  // namespace engine
