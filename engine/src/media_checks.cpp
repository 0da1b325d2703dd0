/*
 * Tells whether a block of bytes is a WAV, an MP3 or an sfnt font by reading headers only. The
 * sound entry point picks a checker from the leading bytes; each checker then walks the structure
 * and compares chunk and table lengths with the bytes present before it uses them. The first
 * failure ends the check with a reason in problem, which success leaves untouched.
 */
#include "media_checks.h"

#include <cstdint>

namespace engine {
namespace {

// Bytes at to at + 3 must exist; the caller checks that. The cast to unsigned char keeps a byte
// such as 0xFF from sign-extending where char is signed.
uint32_t le32(std::string_view b, size_t at) {
  auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}
uint32_t le16(std::string_view b, size_t at) {
  return uint32_t(static_cast<unsigned char>(b[at])) | uint32_t(static_cast<unsigned char>(b[at + 1])) << 8;
}
uint32_t be32(std::string_view b, size_t at) {
  auto byte = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}
uint32_t be16(std::string_view b, size_t at) {
  return uint32_t(static_cast<unsigned char>(b[at])) << 8 | static_cast<unsigned char>(b[at + 1]);
}

bool checkWav(std::string_view b, std::string& problem) {
  if (b.size() < 12 || b.compare(8, 4, "WAVE") != 0) {
    problem = "RIFF file that is not WAVE";
    return false;
  }
  bool format = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint32_t size = le32(b, pos + 4);
    const size_t body = pos + 8;
    // The loop condition keeps body within b.size(), so this subtraction cannot wrap, whereas body
    // + size could where size_t has 32 bits.
    if (size > b.size() - body) {
      problem = "chunk \"" + std::string(b.substr(pos, 4)) + "\" runs past the end of the file";
      return false;
    }
    if (b.compare(pos, 4, "fmt ") == 0) {
      if (size < 16) break;
      const uint32_t tag = le16(b, body), channels = le16(b, body + 2), rate = le32(b, body + 4);
      const uint32_t align = le16(b, body + 12), bits = le16(b, body + 14);
      // The block alignment must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4
      // bytes.
      if ((tag != 1 && tag != 3 && tag != 0xFFFE) || channels < 1 || channels > 8 || rate < 1000 ||
          rate > 384000 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
          align != channels * bits / 8) {
        problem = "WAV format not PCM with sane channels, rate and sample size";
        return false;
      }
      format = true;
    } else if (b.compare(pos, 4, "data") == 0) {
      if (!format) break;
      return true;
    }
    // RIFF pads odd chunks to an even length: 5 bytes with the body at 20 put the next header at
    // 26, not 25.
    pos = body + size + (size & 1);
  }
  problem = format ? "WAV without its data chunk" : "WAV without a format chunk before its data";
  return false;
}

// Judges one four-byte header: the sync bits must be set, and reserved field values and the
// free-format bitrate 0 are refused. FF FB 90 passes with version 3, layer 1, bitrate index 9 and
// rate index 0.
bool mp3FrameAt(std::string_view b, size_t pos) {
  if (pos + 4 > b.size()) return false;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(b[pos + i]); };
  const unsigned version = (byte(1) >> 3) & 3, layer = (byte(1) >> 1) & 3;
  const unsigned bitrate = byte(2) >> 4, rate = (byte(2) >> 2) & 3;
  return byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0 && version != 1 && layer != 0 && bitrate != 15 &&
         bitrate != 0 && rate != 3;
}

bool checkMp3(std::string_view b, std::string& problem) {
  size_t pos = 0;
  if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
    uint32_t size = 0;
    for (int i = 6; i < 10; ++i) {
      const unsigned char c = static_cast<unsigned char>(b[i]);
      if (c & 0x80) {
        problem = "ID3 tag with a malformed size";
        return false;
      }
      // Each size byte carries seven bits, so 00 00 02 01 gives 2 * 128 + 1 = 257 and the frame is
      // expected at 267, or at 277 when the footer flag adds ten bytes.
      size = size << 7 | c;
    }
    pos = 10 + size + ((static_cast<unsigned char>(b[5]) & 0x10) ? 10 : 0);
  }
  if (!mp3FrameAt(b, pos)) {
    problem = "no MP3 frame where the file should start";
    return false;
  }
  return true;
}

}  // namespace

bool checkSoundFile(std::string_view bytes, SoundFormat& format, std::string& problem) {
  if (bytes.size() >= 4 && bytes.compare(0, 4, "RIFF") == 0) {
    format = SoundFormat::Wav;
    return checkWav(bytes, problem);
  }
  // Callers also see this value when the bytes turn out to be neither format.
  format = SoundFormat::Mp3;
  if (bytes.size() >= 3 && (bytes.compare(0, 3, "ID3") == 0 || static_cast<unsigned char>(bytes[0]) == 0xFF))
    return checkMp3(bytes, problem);
  problem = "neither WAV nor MP3";
  return false;
}

bool checkFontFile(std::string_view b, std::string& problem) {
  if (b.size() < 12) {
    problem = "too short for a font";
    return false;
  }
  const uint32_t version = be32(b, 0);
  if (version != 0x00010000 && version != 0x74727565 /* true */ && version != 0x4F54544F /* OTTO */) {
    problem = "not a TrueType or OpenType font";
    return false;
  }
  const uint32_t tables = be16(b, 4);
  // Twelve tables, for example, need 12 + 12 * 16 = 204 bytes before any record may be read.
  if (tables == 0 || tables > 256 || 12 + size_t(tables) * 16 > b.size()) {
    problem = "table directory runs past the end of the file";
    return false;
  }
  int required = 0;
  for (uint32_t i = 0; i < tables; ++i) {
    const size_t record = 12 + size_t(i) * 16;
    const uint32_t offset = be32(b, record + 8), length = be32(b, record + 12);
    if (offset > b.size() || length > b.size() - offset) {
      problem = "table \"" + std::string(b.substr(record, 4)) + "\" runs past the end of the file";
      return false;
    }
    for (const char* tag : {"head", "cmap", "hhea", "hmtx", "maxp"})
      if (b.compare(record, 4, tag) == 0) ++required;
  }
  if (required < 5) {
    problem = "a table every font needs is missing";
    return false;
  }
  return true;
}

}  // namespace engine
