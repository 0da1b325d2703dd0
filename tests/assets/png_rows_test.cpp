// The generated pictures are written for decoding speed: every row of every
// PNG unfiltered (undoing the Paeth filter was half of the game's decoding
// time), and opaque pictures without an alpha channel.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/file_lookup.h"

namespace fs = std::filesystem;

namespace {

uint32_t bigEndian(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
}

struct Rows {
  std::string problem;  // empty when the file could be read
  uint32_t width = 0, height = 0;
  int colourType = -1;
  int filteredRows = 0;
  bool translucent = false;  // some pixel's alpha below 255 (read as stored: rows are unfiltered)
};

// Walks the chunks, inflates the image data and reads each row's filter byte.
Rows readRows(const std::string& png) {
  Rows rows;
  std::string data;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = bigEndian(png, at);
    if (length > png.size() - at - 12) return {"a chunk runs past the end"};
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      rows.width = bigEndian(png, at + 8);
      rows.height = bigEndian(png, at + 12);
      rows.colourType = uint8_t(png[at + 17]);
      if (uint8_t(png[at + 16]) != 8 || uint8_t(png[at + 20]) != 0) return {"not 8-bit, or interlaced"};
    } else if (type == "IDAT") {
      data += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const size_t channels = rows.colourType == 6 ? 4 : rows.colourType == 2 ? 3 : 0;
  if (channels == 0) return {"colour type " + std::to_string(rows.colourType)};
  const size_t stride = 1 + rows.width * channels;
  std::string raw(stride * rows.height, '\0');
  uLongf rawLength = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLength,
                 reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK ||
      rawLength != raw.size())
    return {"the image data does not inflate to its rows"};
  for (uint32_t y = 0; y < rows.height; ++y) {
    rows.filteredRows += raw[y * stride] != 0;
    for (size_t x = 0; channels == 4 && x < rows.width && !rows.translucent; ++x)
      rows.translucent = uint8_t(raw[y * stride + 1 + x * 4 + 3]) != 255;
  }
  return rows;
}

TEST(PngRows, EveryGeneratedPictureIsUnfilteredAndOpaqueOnesHaveNoAlpha) {
  int pictures = 0, withAlpha = 0, withoutAlpha = 0;
  for (const auto& entry : fs::recursive_directory_iterator(GD_TEST_ASSET_ROOT)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = fs::relative(entry.path(), GD_TEST_ASSET_ROOT).string();
    std::string bytes;
    ASSERT_TRUE(engine::FileLookup::readPath(entry.path().string(), bytes)) << name;
    const Rows rows = readRows(bytes);
    ASSERT_EQ(rows.problem, "") << name;
    EXPECT_EQ(rows.filteredRows, 0) << name << ": " << rows.filteredRows << " of " << rows.height;
    if (rows.colourType == 6) {
      EXPECT_TRUE(rows.translucent) << name << " is opaque but keeps an alpha channel";
      ++withAlpha;
    } else {
      ++withoutAlpha;
    }
    ++pictures;
  }
  // Sheets with transparency and opaque backgrounds both come out of the generator.
  EXPECT_GT(pictures, 100);
  EXPECT_GT(withAlpha, 0);
  EXPECT_GT(withoutAlpha, 0);
}

}  // namespace
