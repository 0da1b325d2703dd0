// Pictures are decoded only when they are PNG or JPEG and their header gives
// a sane size: a tiny file claiming a huge picture, or one in any other
// format the image library knows, is refused at once without allocating.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/image.h"

using namespace engine;

namespace {

// Highest byte first, as PNG and JPEG store numbers: 9000 is 0x2328 and becomes 00 00 23 28. The
// casts keep just the low byte of each shift.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string be16(uint32_t v) { return {char(v >> 8), char(v)}; }

// A PNG of a few dozen bytes that claims `w` x `h`: signature, IHDR, a
// scrap of IDAT, IEND (CRCs are not what is refused here).
std::string pngClaiming(uint32_t w, uint32_t h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // The header's length of 13 is 4 bytes of width, 4 of height and the 5 that follow. That 5 is
  // passed to the string because the text holds zero bytes, which would otherwise cut it short.
  png += be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5) + be32(0);
  png += be32(10) + "IDAT" + std::string("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01", 10) + be32(0);
  png += be32(0) + "IEND" + be32(0xAE426082);
  return png;
}

std::string jpegClaiming(uint32_t w, uint32_t h) {
  std::string jpeg = "\xFF\xD8";
  jpeg += "\xFF\xE0" + be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
  // The segment length counts its own two bytes: 2 + 1 + 2 + 2 + 1 + 9 = 17. JPEG puts the height
  // before the width, the reverse of PNG.
  jpeg += "\xFF\xC0" + be16(17) + "\x08" + be16(h) + be16(w) + "\x03" + std::string(9, '\x11');
  jpeg += "\xFF\xD9";
  return jpeg;
}

// The highest memory use of the process so far, in kilobytes on Linux. It does not go down when
// memory is freed, so a brief large allocation that was written to still shows.
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(ImageDecode, RefusesHugeClaimsAndForeignFormatsAtOnce) {
  // The two limits are tried apart: 9000 x 10 is only 90,000 pixels and fails by its side, 5000 x
  // 5000 is 25 million and fails by its area.
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  // part of the reason given
  } cases[] = {
      {"PNG claiming 40000 x 40000", pngClaiming(40000, 40000), "40000 x 40000"},
      {"PNG past the side limit", pngClaiming(9000, 10), "9000 x 10"},
      {"PNG past the pixel limit", pngClaiming(5000, 5000), "5000 x 5000"},
      {"PNG of width 0", pngClaiming(0, 10), "0 x 10 pixels, an empty picture"},
      {"JPEG of 0 x 0", jpegClaiming(0, 0), "0 x 0 pixels, an empty picture"},
      {"PNG of width 2^31", pngClaiming(0x80000000u, 1), "-1 x 1 pixels, past the limit"},
      {"JPEG claiming 60000 x 60000", jpegClaiming(60000, 60000), "60000 x 60000"},
      {"JPEG without a frame", std::string("\xFF\xD8\xFF\xD9", 4), "JPEG without"},
      {"PNG cut before its header", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), "PNG without"},
      // Formats the image library would decode, saved under a .png name.
      {"PPM claiming 40000 x 40000", "P6\n40000 40000\n255\n" + std::string(16, '\0'),
       "neither PNG nor JPEG"},
      {"BMP claiming 40000 x 40000",
       "BM" + std::string(12, '\0') + std::string("\x28\0\0\0\x40\x9c\0\0\x40\x9c\0\0\1\0\x20\0", 16) +
           std::string(24, '\0'),
       "neither PNG nor JPEG"},
      {"GIF", std::string("GIF89a\x40\x9c\x40\x9c\0\0\0;", 14), "neither PNG nor JPEG"},
      {"empty", "", "neither PNG nor JPEG"},
  };
  const long before = peakKilobytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image image;
    // The image goes in with a width left in it, as a reused one would, and a refusal has to hand
    // it back empty.
    image.width = 3;
    std::string problem;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(decodeImage(c.bytes, image, &problem));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(20));
    EXPECT_TRUE(image.empty());
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  // 40000 x 40000 pixels of 4 bytes are 6.4 GB and even 5000 x 5000 are 100 MB, so filling either
  // would break this bound of 64 MB.
  EXPECT_LT(peakKilobytes() - before, 64 * 1024) << "kilobytes more at the peak";
}

TEST(ImageDecode, OurPicturesStillDecode) {
  Image source;
  source.width = 5;
  source.height = 3;
  // The alpha is 200 as well, so the pixels are translucent. Multiplying colour by alpha on one
  // side would turn 200 into about 157 and break the comparison below.
  source.pixels.assign(5 * 3 * 4, 200);
  const std::string path = testing::TempDir() + "gd_image_roundtrip.png";
  ASSERT_TRUE(writePng(source, path));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  Image png;
  ASSERT_TRUE(decodeImage(bytes, png));
  EXPECT_EQ(png.width, 5);
  EXPECT_EQ(png.height, 3);
  EXPECT_EQ(png.pixels, source.pixels);

  std::ifstream jpegFile(GD_TEST_FIXTURES "/render/red16x8.jpg", std::ios::binary);
  std::string jpegBytes((std::istreambuf_iterator<char>(jpegFile)), {});
  Image jpeg;
  ASSERT_TRUE(decodeImage(jpegBytes, jpeg));
  // JPEG is lossy, so only the size is compared and not the pixels.
  EXPECT_EQ(jpeg.width, 16);
  EXPECT_EQ(jpeg.height, 8);
}

// A 3 x 1 PNG in libpng's `format` from its raw samples (and palette).
std::string pngOf(png_uint_32 format, const std::vector<uint8_t>& samples,
                  const std::vector<uint8_t>& palette = {}) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 3;
  image.height = 1;
  image.format = format;
  image.colormap_entries =
      png_uint_32(palette.size() / PNG_IMAGE_SAMPLE_CHANNELS(format & ~PNG_FORMAT_FLAG_COLORMAP));
  png_alloc_size_t size = 0;
  const void* colormap = palette.empty() ? nullptr : palette.data();
  // The first call only measures how many bytes the file takes, the second writes them. A failure
  // of either gives an empty string, which the test checks for before decoding.
  if (!png_image_write_get_memory_size(image, size, 0, samples.data(), 0, colormap)) return {};
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, colormap)) return {};
  bytes.resize(size);
  return bytes;
}

// Every colour type and depth comes out as straight 8-bit RGBA, 16-bit
// channels by their high byte (as they are stored, with no gamma applied).
TEST(ImageDecode, EveryPngColourTypeComesOutAsStraightRgba) {
  const std::vector<uint8_t> palette = {10, 20, 30, 255, 200, 100, 50, 128, 0, 0, 0, 0};
  std::vector<uint8_t> wide(6);
  // The last value tells the high byte from scaling: 0xff56 has the high byte 0xff, while 65366 /
  // 257 would round to 254, or 0xfe. The samples are copied in the machine's own byte order, which
  // libpng expects for its 16-bit formats.
  const uint16_t values[3] = {0x1200, 0x8034, 0xff56};
  std::memcpy(wide.data(), values, sizeof values);
  struct Case {
    const char* name;
    std::string png;
    std::vector<uint8_t> rgba;
  } cases[] = {
      {"gray", pngOf(PNG_FORMAT_GRAY, {0, 90, 255}), {0, 0, 0, 255, 90, 90, 90, 255, 255, 255, 255, 255}},
      {"gray and alpha",
       pngOf(PNG_FORMAT_GA, {7, 0, 90, 128, 255, 255}),
       {7, 7, 7, 0, 90, 90, 90, 128, 255, 255, 255, 255}},
      {"rgb", pngOf(PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6, 7, 8, 9}), {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}},
      {"rgba",
       pngOf(PNG_FORMAT_RGBA, {1, 2, 3, 0, 4, 5, 6, 77, 7, 8, 9, 255}),
       {1, 2, 3, 0, 4, 5, 6, 77, 7, 8, 9, 255}},
      {"palette with alpha",
       pngOf(PNG_FORMAT_RGBA_COLORMAP, {2, 0, 1}, palette),
       {0, 0, 0, 0, 10, 20, 30, 255, 200, 100, 50, 128}},
      {"16-bit gray",
       pngOf(PNG_FORMAT_LINEAR_Y, wide),
       {0x12, 0x12, 0x12, 255, 0x80, 0x80, 0x80, 255, 0xff, 0xff, 0xff, 255}},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.png.empty()) << c.name;
    Image image;
    std::string problem;
    ASSERT_TRUE(decodeImage(c.png, image, &problem)) << c.name << ": " << problem;
    EXPECT_EQ(image.width, 3) << c.name;
    EXPECT_EQ(image.height, 1) << c.name;
    EXPECT_EQ(image.pixels, c.rgba) << c.name;
  }
}

}  // namespace
