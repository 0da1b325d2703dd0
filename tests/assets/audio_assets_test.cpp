// The generated sounds, music, bitmap fonts and particle systems hold up as
// files: wave headers agree with their data and carry sound, MP3 files are an
// unbroken run of frames the mixer decodes, every font page exists and holds
// the glyphs labels draw, and every particle system has its texture and ends
// by itself (the game removes finished systems; an endless one would stay).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/bitmap_font.h"
#include "engine/image.h"
#include "engine/plist.h"
#include "engine/value.h"

namespace fs = std::filesystem;

namespace {

// The paths below are built from this one, so it must stay defined ahead of them in this file.
const fs::path kRoot = GD_TEST_ASSET_ROOT;
const fs::path kSounds = kRoot / "Sounds";
const fs::path kFonts = kRoot / "1024x768 Tiny" / "FontBitmaps";
const fs::path kParticles = kRoot / "1024x768 Tiny" / "Particles";

// Reads the file unchanged as raw bytes. One that cannot be opened comes back empty, which the
// checks then report as a missing header, no frames or a failed decode.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Looks only in the folder itself, not below it, and matches the extension case-sensitively. A
// missing folder sets ec and gives an empty list, which is why the tests first assert that
// something was found. Sorting makes the order of failures the same on every run.
std::vector<fs::path> filesWithExtension(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == extension) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Reads a little-endian number of up to four bytes, starting from the highest byte: 22 56 00 00 in
// hex becomes 0x5622, or 22050. The cast to uint8_t prevents sign extension of bytes above 127.
// The caller must make sure that the bytes lie inside the string.
uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

// "" when the wave file is sound 16-bit mono PCM with real content, else what is wrong.
std::string checkWave(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
    return "no RIFF/WAVE header";
  // The RIFF size counts everything after its own eight-byte header, so a file of 1044 bytes must
  // say 1036.
  if (le(b, 4, 4) != b.size() - 8) return "RIFF size disagrees with the file size";
  uint32_t rate = 0, channels = 0, bits = 0, format = 0;
  size_t dataAt = 0, dataSize = 0;
  // Walks the chunks, each an id of four bytes, a size of four bytes and the content. The loop
  // needs a whole chunk header to go on, and the check on the content's end keeps the later reads
  // within the file.
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    size_t size = le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return "chunk \"" + id + "\" runs past the end";
    if (id == "fmt " && size >= 16) {
      format = le(b, at + 8, 2), channels = le(b, at + 10, 2), rate = le(b, at + 12, 4),
      bits = le(b, at + 22, 2);
      // Bytes per second follow from the other fields: 22050 Hz, one channel and 16 bits give
      // 44100.
      if (le(b, at + 16, 4) != rate * channels * bits / 8) return "byte rate disagrees with the format";
    } else if (id == "data") {
      dataAt = at + 8, dataSize = size;
    }
    // Chunks are padded to an even length without the size saying so; a content of 5 bytes moves
    // the position by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  // The fields start at 0, so a file without a usable format chunk is turned away here too, before
  // rate is used as a divisor.
  if (format != 1 || channels != 1 || bits != 16) return "not 16-bit mono PCM";
  if (rate != 22050 && rate != 44100) return "unexpected rate " + std::to_string(rate);
  if (dataAt == 0 || dataSize < 2) return "no samples";
  // One mono 16-bit sample takes two bytes, so 44100 bytes at 22050 Hz last one second.
  double seconds = double(dataSize / 2) / rate;
  if (seconds < 0.05 || seconds > 10) return "implausible length " + std::to_string(seconds) + " s";
  double sum = 0;
  for (size_t i = 0; i + 1 < dataSize; i += 2) {
    // The cast to int16_t restores the sign, so 0xFFFF is -1 and not 65535. Dividing by 32768
    // brings samples into the range from -1 to just under 1.
    double v = int16_t(le(b, dataAt + i, 2)) / 32768.0;
    sum += v * v;
  }
  double rms = std::sqrt(sum / double(dataSize / 2));
  // The threshold is 2 percent of full scale, about 655 in sample units, so a file with a correct
  // header but hardly any signal still fails.
  if (rms < 0.02) return "nearly silent (rms " + std::to_string(rms) + ")";
  return "";
}

TEST(AudioAssets, EveryWaveIsSoundPcmWithContent) {
  std::vector<fs::path> waves = filesWithExtension(kSounds, ".wav");
  ASSERT_FALSE(waves.empty()) << "no .wav under " << kSounds;
  // Comparing with the empty string makes the reason for a failure appear in the test output.
  for (const auto& path : waves) EXPECT_EQ(checkWave(readBytes(path)), "") << path.filename();
}

// The outcome of a walk: problem is empty on success, and seconds is 0 whenever a problem is
// reported.
struct Mp3Walk {
  std::string problem;
  double seconds = 0;
};

// Follows the MPEG audio frame headers from the start to the end of the file.
Mp3Walk walkMp3(const std::string& b) {
  static const int kBitrates[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
  static const int kRates[3] = {44100, 48000, 32000};
  Mp3Walk walk;
  size_t at = 0;
  // An ID3 tag at the front has a ten-byte header whose size uses seven bits per byte. Size bytes
  // 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the frames start at byte 267.
  if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0)
    at = 10 + ((uint32_t(b[6] & 0x7f) << 21) | (uint32_t(b[7] & 0x7f) << 14) | (uint32_t(b[8] & 0x7f) << 7) |
               uint32_t(b[9] & 0x7f));
  size_t end = b.size();
  // The older tag form is a fixed block of 128 bytes at the end, which is not audio and would
  // break the run of frames.
  if (end >= 128 && b.compare(end - 128, 3, "TAG") == 0) end -= 128;
  int frames = 0;
  while (at < end) {
    if (at + 4 > end) return {"a cut frame header at byte " + std::to_string(at), 0};
    // The header is read with its highest byte first, unlike the numbers in a wave file.
    uint32_t h = (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
                 (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
    int version = (h >> 19) & 3, layer = (h >> 17) & 3, bitrate = (h >> 12) & 15, rate = (h >> 10) & 3;
    // Besides the sync bits, this rejects reserved values and the free-format bitrate 0, for which
    // the table gives no length. What passes is a valid index into kRates and has a bitrate above
    // 0, so the walk moves forward on each turn.
    if ((h >> 21) != 0x7ff || version == 1 || layer != 1 || bitrate == 0 || bitrate == 15 || rate == 3)
      return {"no layer III frame header at byte " + std::to_string(at), 0};
    bool mpeg1 = version == 3;
    // The table holds MPEG-1 rates; version 2 halves them and version 0 quarters them, so 44100
    // becomes 22050 or 11025.
    int hz = kRates[rate] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    int samples = mpeg1 ? 1152 : 576;
    // At 128 kbit/s and 44100 Hz an MPEG-1 frame takes 144 * 128 * 1000 / 44100 = 417 bytes,
    // rounded down, and 418 with the padding bit set. A wrong length would put the next header
    // check at the wrong byte.
    size_t length = size_t(samples / 8 * kBitrates[mpeg1 ? 0 : 1][bitrate] * 1000 / hz) + ((h >> 9) & 1);
    at += length;
    walk.seconds += double(samples) / hz;
    ++frames;
  }
  // Lengths are added without looking at the end, so a truncated last frame shows up as a position
  // beyond it.
  if (at != end) return {"the last frame runs past the end", 0};
  if (frames == 0) return {"no frames", 0};
  return walk;
}

TEST(AudioAssets, EveryMp3IsAnUnbrokenRunOfFrames) {
  std::vector<fs::path> tracks = filesWithExtension(kSounds, ".mp3");
  ASSERT_FALSE(tracks.empty()) << "no .mp3 under " << kSounds;
  for (const auto& path : tracks) {
    Mp3Walk walk = walkMp3(readBytes(path));
    EXPECT_EQ(walk.problem, "") << path.filename();
    EXPECT_GT(walk.seconds, 0.1) << path.filename();
  }
  // The screen tunes loop for minutes at a time; a few seconds would grate.
  for (const char* tune :
       {"Main menu 2.mp3", "In game 1.mp3", "In game 2.mp3", "In game 3.mp3", "Boss 2.mp3"})
    EXPECT_GE(walkMp3(readBytes(kSounds / tune)).seconds, 30) << tune;
}

// Sets an environment variable for the lifetime of the object and then restores the earlier value,
// or removes the variable if there was none. The name is kept as a pointer and must outlive the
// object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* old = getenv(name)) saved_ = old, had_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() { had_ ? setenv(name_, saved_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

// What the game will actually hear: the mixer backend decodes every file,
// effects (.wav and the .mp3 effects) as chunks and every .mp3 as music.
TEST(AudioAssets, TheMixerDecodesEverySound) {
  // Declared ahead of the mixer so that the dummy driver is chosen before start and, as locals are
  // destroyed in reverse order, stays set until the mixer is gone.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::unique_ptr<engine::AudioBackend> mixer = engine::makeSdlAudioBackend();
  ASSERT_TRUE(mixer->start()) << "the dummy sound device does not open";
  std::vector<fs::path> files = filesWithExtension(kSounds, ".wav");
  std::vector<fs::path> tracks = filesWithExtension(kSounds, ".mp3");
  // The MP3 files join the effects list as well, so each of them is decoded both as an effect and
  // as music.
  files.insert(files.end(), tracks.begin(), tracks.end());
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    std::string name = path.filename().string();
    EXPECT_TRUE(mixer->loadEffect(name, path.string())) << name;
    mixer->unloadEffect(name);
  }
  for (const auto& path : tracks) {
    std::string name = path.filename().string();
    EXPECT_TRUE(mixer->loadMusic(name, path.string())) << name;
    mixer->unloadMusic(name);
  }
}

// scaleW/scaleH of the common line, which the engine's font data does not keep.
std::pair<int, int> pageScale(const std::string& fnt) {
  // The leading space in the key stops it matching the tail of a longer name, and atoi stops at
  // the first character after the digits. A missing key gives -1, which cannot equal an image
  // size.
  auto field = [&](const char* key) {
    size_t at = fnt.find(key);
    return at == std::string::npos ? -1 : std::atoi(fnt.c_str() + at + std::strlen(key));
  };
  return {field(" scaleW="), field(" scaleH=")};
}

// Looks for one pixel with alpha above 128 in the rectangle, so faint edge pixels alone do not
// count as a glyph.
bool hasInk(const engine::Image& page, const engine::Rect& r) {
  for (int y = int(r.origin.y); y < int(r.origin.y + r.size.height); ++y)
    for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); ++x)
      if (page.pixelAt(x, y).a > 128) return true;
  return false;
}

TEST(AudioAssets, EveryFontPageHoldsTheGlyphsLabelsDraw) {
  // Digits for scores and cash, letters for names and board text, and the
  // punctuation of "Level 0%i", "%i/%i", "%i-%i", "%i %%", "Bonus : " and "+".
  const std::string needed = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz %+-:/!.,'";
  std::vector<fs::path> fonts = filesWithExtension(kFonts, ".fnt");
  ASSERT_FALSE(fonts.empty()) << "no .fnt under " << kFonts;
  for (const auto& path : fonts) {
    SCOPED_TRACE(path.filename().string());
    std::string text = readBytes(path);
    engine::BitmapFontData font;
    ASSERT_TRUE(engine::parseBitmapFont(text, path.filename().string(), font));
    EXPECT_GT(font.lineHeight, 0);
    EXPECT_GT(font.base, 0);
    EXPECT_LE(font.base, font.lineHeight);
    // Only the first page is decoded and searched below, so the font must have exactly one.
    ASSERT_EQ(font.pages.size(), 1u);
    engine::Image page;
    ASSERT_TRUE(engine::decodeImage(readBytes(path.parent_path() / font.pages[0]), page)) << font.pages[0];
    auto [scaleW, scaleH] = pageScale(text);
    // Glyph rectangles are in pixels of the declared page size; an image of another size would
    // make them cut out the wrong parts.
    EXPECT_EQ(page.width, scaleW);
    EXPECT_EQ(page.height, scaleH);
    for (char c : needed) {
      const engine::BitmapGlyph* g = font.glyph(uint8_t(c));
      ASSERT_NE(g, nullptr) << "no glyph for '" << c << "'";
      EXPECT_GT(g->xAdvance, 0) << c;
      // A space needs only its advance; it has no ink to look for.
      if (c == ' ') continue;
      const engine::Rect& r = g->rect;
      EXPECT_TRUE(r.size.width > 0 && r.size.height > 0 && r.origin.x + r.size.width <= page.width &&
                  r.origin.y + r.size.height <= page.height)
          << "glyph '" << c << "' is not a rectangle inside the page";
      EXPECT_TRUE(hasInk(page, r)) << "glyph '" << c << "' points at an empty part of the page";
    }
  }
}

// Texts that come from data, drawn in the fonts that show them: a character
// missing from the font would leave a gap in a credit line or a monster name.
TEST(AudioAssets, TheFontsHoldEveryCharacterOfTheShippedTexts) {
  std::string credits, names;
  engine::Value about = engine::parsePlist(
      readBytes(kRoot / "1024x768 Tiny" / "UI" / "UI_About" / "aboutInfo.plist"), "aboutInfo");
  for (const auto& [key, line] : about.asMap()) credits += line["text"].asString();
  std::istringstream monsters(
      readBytes(fs::path(GD_TEST_SOURCE_DIR) / "assets" / "data" / "MonsterData.csv"));
  for (std::string row; std::getline(monsters, row);) {
    // Only rows whose first field is all digits are records, which skips headings and blank rows.
    // In "12,Worker,300" comma is 2 and the next comma is at 9, so the name is the 6 characters
    // from position 3.
    size_t comma = row.find(',');
    if (comma == 0 || comma == std::string::npos || row.find_first_not_of("0123456789") != comma) continue;
    names += row.substr(comma + 1, row.find(',', comma + 1) - comma - 1);
  }
  // Empty texts would let the character loop below pass without checking anything.
  ASSERT_FALSE(credits.empty());
  ASSERT_FALSE(names.empty());
  const std::pair<const char*, const std::string*> uses[] = {
      {"fontOrange_60.fnt", &credits}, {"fontBlue_70.fnt", &credits}, {"fontOrange_70.fnt", &names}};
  for (const auto& [fontName, text] : uses) {
    engine::BitmapFontData font;
    ASSERT_TRUE(engine::parseBitmapFont(readBytes(kFonts / fontName), fontName, font));
    // Iterating as unsigned char keeps bytes above 127 from turning into negative glyph codes.
    for (unsigned char c : *text) EXPECT_NE(font.glyph(c), nullptr) << fontName << " lacks '" << c << "'";
  }
}

TEST(AudioAssets, EveryParticleSystemHasItsTextureAndEnds) {
  std::vector<fs::path> systems = filesWithExtension(kParticles, ".plist");
  ASSERT_FALSE(systems.empty()) << "no particle .plist under " << kParticles;
  for (const auto& path : systems) {
    SCOPED_TRACE(path.filename().string());
    engine::Value p = engine::parsePlist(readBytes(path), path.filename().string());
    ASSERT_FALSE(p.asMap().empty());
    std::string texture = p["textureFileName"].asString();
    ASSERT_FALSE(texture.empty());
    engine::Image image;
    EXPECT_TRUE(engine::decodeImage(readBytes(path.parent_path() / texture), image)) << texture;
    // The default of -1 makes a missing duration fail just as an endless one does.
    EXPECT_GT(p["duration"].asDouble(-1), 0) << "a system that never ends is never removed";
    EXPECT_GT(p["maxParticles"].asInt(), 0);
    EXPECT_GT(p["particleLifespan"].asDouble(), 0);
    EXPECT_GT(p["startParticleSize"].asDouble(), 0);
    EXPECT_GT(p["startColorAlpha"].asDouble(), 0) << "particles born invisible";
    for (const char* blend : {"blendFuncSource", "blendFuncDestination"}) {
      int v = p[blend].asInt(-1);
      // A missing key reads as -1 and falls outside the accepted values, which are 0, 1 and the
      // nine from 768 to 776.
      EXPECT_TRUE(v == 0 || v == 1 || (v >= 768 && v <= 776)) << blend << " = " << v;
    }
  }
}

}  // namespace
