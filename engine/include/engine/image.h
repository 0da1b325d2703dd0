#pragma once
// Decoded pictures in memory: straight (not premultiplied) RGBA, 8 bits per
// channel, rows from the top. Decoding and encoding live behind these two
// functions so that no caller depends on the image library.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, R G B A

  bool empty() const { return width <= 0 || height <= 0; }
  // Transparent black outside the picture.
  Color4B pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// Decodes PNG or JPEG bytes. False, with `out` emptied, on anything else,
// and on a header claiming more than 8192 pixels a side or 4096 x 4096 in
// all, which is refused before anything is allocated; `problem` says why.
// Safe to call from the texture loader thread.
bool decodeImage(std::string_view bytes, Image& out, std::string* problem = nullptr);

// Frees what decoding keeps per thread (the decoder's error text). A thread
// of our own that decoded calls it before it ends.
void releaseDecoderThreadState();

// Writes `image` as a PNG file. False when the file cannot be written.
bool writePng(const Image& image, const std::string& path);

}  // namespace engine
