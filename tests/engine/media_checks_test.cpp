// The byte checks made before a sound or a font reaches its library: our
// generated files pass, anything another format or with lengths past the
// end of the file does not.
#include "media_checks.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers check the size
// before they trust the result.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
// Converting to char keeps the low 8 bits, and the braced list keeps zero bytes that a C string
// would stop at.
std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint32_t v) { return {char(v), char(v >> 8)}; }

// The 16 bytes are format tag 1 (PCM), channels, rate, bytes per second, bytes per frame and bits
// per sample. Two channels at 44100 Hz and 16 bits give 176400 bytes per second and 4 per frame.
std::string fmtChunk(uint32_t channels, uint32_t rate, uint32_t bits) {
  return "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
         le16(channels * bits / 8) + le16(bits);
}
// The RIFF size leaves out the 8 bytes of tag and size but includes "WAVE", hence the 4 added to
// the body.
std::string riff(const std::string& body) { return "RIFF" + le32(uint32_t(body.size() + 4)) + "WAVE" + body; }

TEST(SoundCheck, AcceptsOurSoundsAndRefusesWhatIsNotWavOrMp3) {
  const std::string sounds = std::string(GD_TEST_ASSET_ROOT) + "/Sounds/";
  // Most bad cases break a single rule. In "data past the end" the chunk claims 1 GiB but holds
  // two bytes; in the bad ID3 size the bytes have their top bit set, which that format forbids.
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
    // A part of the expected message; an empty one matches any message.
    const char* problem;
  } cases[] = {
      {"our effect", readFile(sounds + "Door hitting.wav"), true, ""},
      {"our music", readFile(sounds + "Main menu 2.mp3"), true, ""},
      {"small PCM", riff(fmtChunk(1, 22050, 16) + "data" + le32(4) + "abcd"), true, ""},
      {"data past the end", riff(fmtChunk(2, 44100, 16) + "data" + le32(1u << 30) + "ab"), false,
       "past the end"},
      {"no channels", riff(fmtChunk(0, 44100, 16) + "data" + le32(0)), false, "not PCM"},
      {"absurd rate", riff(fmtChunk(2, 1 << 30, 16) + "data" + le32(0)), false, "not PCM"},
      {"data before format", riff("data" + le32(0) + fmtChunk(1, 8000, 8)), false, "format chunk before"},
      {"no data", riff(fmtChunk(1, 8000, 8)), false, "without its data"},
      {"RIFF of another kind", "RIFF" + le32(4) + "AVI ", false, "not WAVE"},
      {"Ogg", "OggS" + std::string(40, '\0'), false, "neither WAV nor MP3"},
      {"FLAC", "fLaC" + std::string(40, '\0'), false, "neither WAV nor MP3"},
      {"ID3 then garbage", std::string("ID3\x04\0\0\0\0\0\0", 10) + "garbage", false, "no MP3 frame"},
      {"ID3 with a bad size", std::string("ID3\x04\0\0\xff\xff\xff\xff", 10), false, "malformed size"},
      {"sync bytes only", std::string("\xFF\xFF\xFF\xFF", 4), false, "no MP3 frame"},
      {"empty", "", false, "neither WAV nor MP3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The smallest accepted sample has 12 + 24 + 8 + 4 = 48 bytes, so anything under 40 here means
    // that a sound could not be read.
    ASSERT_FALSE(c.accepted && c.bytes.size() < 40) << "asset not found";
    SoundFormat format;
    std::string problem;
    EXPECT_EQ(checkSoundFile(c.bytes, format, problem), c.accepted) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(FontCheck, AcceptsInstalledFontsAndRefusesBrokenDirectories) {
  const std::string font = readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_GT(font.size(), 1000u);
  // Keeps the 12-byte header, and with it the table count, but leaves room for just one of the
  // 16-byte directory records.
  std::string tableFar = font, directoryFar = font.substr(0, 12) + std::string(20, '\0');
  // A record holds tag, checksum, offset and length, 4 bytes each, so the offset starts at byte 8.
  // Numbers are big-endian, which makes this its highest byte.
  tableFar[12 + 8] = '\x7f';  // the first table's offset far past the end
  std::string missing = font;
  // Walks the directory in steps of one record and renames the "cmap" tag, leaving offsets and
  // sizes intact so that only the missing table can be at fault.
  for (size_t i = 0; i + 4 <= 12 + 16 * 30 && i + 4 <= missing.size(); i += 16)
    if (missing.compare(12 + i, 4, "cmap") == 0) missing.replace(12 + i, 4, "xxxx");
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
    const char* problem;
  } cases[] = {
      {"DejaVu Sans", font, true, ""},
      {"table past the end", tableFar, false, "past the end"},
      {"directory past the end", directoryFar, false, "directory runs past"},
      {"no cmap", missing, false, "missing"},
      {"WOFF", "wOFF" + std::string(60, '\0'), false, "not a TrueType"},
      {"short", "\0\1\0\0", false, "too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_EQ(checkFontFile(c.bytes, problem), c.accepted) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

}  // namespace
