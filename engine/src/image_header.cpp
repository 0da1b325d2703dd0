/*
 * Reads a picture's format and size from its first bytes, without decoding anything.
 * readImageHeader tells the format by the leading bytes, has pngSize or jpegSize fill in the
 * sides, then applies the same empty and limit checks to both formats. The two helpers fail only
 * when they cannot find a size; a zero or huge one passes through them and is refused by their
 * caller.
 */
#include "image_header.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// The caller must have checked that four bytes exist at `at`. Going through unsigned char keeps a
// byte of 0x80 or more from being sign-extended over its neighbours.
uint32_t bigEndian32(std::string_view b, size_t at) {
  auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}
uint32_t bigEndian16(std::string_view b, size_t at) {
  return uint32_t(static_cast<unsigned char>(b[at])) << 8 | static_cast<unsigned char>(b[at + 1]);
}

bool pngSize(std::string_view b, ImageHeader& h, std::string& problem) {
  // The signature, then IHDR first: length 13, width, height.
  if (b.size() < 33 || bigEndian32(b, 8) != 13 || b.compare(12, 4, "IHDR") != 0) {
    problem = "PNG without its header chunk";
    return false;
  }
  // The sides start at 16, after 8 bytes of signature, 4 of length and 4 of chunk type.
  uint32_t w = bigEndian32(b, 16), hgt = bigEndian32(b, 20);
  // A side too big for an int, such as 0x80000000, becomes -1, which readImageHeader refuses as
  // past the limit.
  h.width = w > 0x7fffffffu ? -1 : int(w);
  h.height = hgt > 0x7fffffffu ? -1 : int(hgt);
  return true;
}

// Walks the marker segments up to the first frame header (SOF0 to SOF15 but
// the table markers C4, C8 and CC), which holds the size.
bool jpegSize(std::string_view b, ImageHeader& h, std::string& problem) {
  size_t pos = 2;
  while (pos + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[pos]) != 0xFF) break;
    unsigned char marker = static_cast<unsigned char>(b[pos + 1]);
    // Steps by one byte only, since the second FF may itself begin the marker: FF FF C0 is read as
    // C0 on the next pass.
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      pos += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) break;  // end, or scan data before any frame
    size_t length = bigEndian16(b, pos + 2);
    // The length counts its own two bytes but not the marker, so a segment at 2 with length 16
    // ends at 20.
    if (length < 2 || pos + 2 + length > b.size()) break;
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Eight bytes cover the length, precision, height, width and component count, which keeps
      // the reads below inside the segment; height comes before width.
      if (length < 8) break;
      h.height = int(bigEndian16(b, pos + 5));
      h.width = int(bigEndian16(b, pos + 7));
      return true;
    }
    pos += 2 + length;
  }
  problem = "JPEG without a readable frame header";
  return false;
}

}  // namespace

bool readImageHeader(std::string_view bytes, ImageHeader& header, std::string& problem) {
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  header = ImageHeader{};
  bool known;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) {
    header.format = ImageFormat::Png;
    known = pngSize(bytes, header, problem);
  } else if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
             static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
    header.format = ImageFormat::Jpeg;
    known = jpegSize(bytes, header, problem);
  } else {
    problem = "neither PNG nor JPEG";
    return false;
  }
  if (!known) return false;
  if (header.width == 0 || header.height == 0) {
    problem = "its header claims " + std::to_string(header.width) + " x " + std::to_string(header.height) +
              " pixels, an empty picture";
    return false;
  }
  // A negative side is a claim past 2^31 read into an int.
  if (header.width < 0 || header.height < 0 || header.width > kMaxImageSide ||
      header.height > kMaxImageSide || (long long)header.width * header.height > kMaxImagePixels) {
    // A picture must pass both limits: 8192 x 2048 is just allowed, 8192 x 2049 has too many
    // pixels.
    problem = "its header claims " + std::to_string(header.width) + " x " + std::to_string(header.height) +
              " pixels, past the limit of " + std::to_string(kMaxImageSide) + " a side and " +
              std::to_string(kMaxImagePixels) + " in all";
    return false;
  }
  return true;
}

}  // namespace engine
