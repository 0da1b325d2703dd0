/*
 * Turns font names into font files and hands out opened SDL_ttf faces. openFont starts the library
 * on first use, resolves the name, has the file checked, and falls back to DejaVu Sans if no face
 * results. Results are cached by file and size without a lock, and the cache owns the faces, so
 * callers must not close them.
 */
#include "ttf_fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "media_checks.h"

namespace engine {
namespace {

constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Families match by prefix and the weight by "bold" anywhere in the name: "Arial Bold" gives
// LiberationSans-Bold.ttf. The DejaVu fallback ignores the weight.
std::string installedFamily(std::string_view fontName) {
  const std::string name = lower(fontName);
  const bool bold = name.find("bold") != std::string::npos;
  const std::string weight = bold ? "Bold" : "Regular";
  auto liberation = [&](const char* family) {
    return std::string(kLiberation) + family + "-" + weight + ".ttf";
  };
  if (name.rfind("arial", 0) == 0 || name.rfind("helvetica", 0) == 0) return liberation("LiberationSans");
  if (name.rfind("times", 0) == 0) return liberation("LiberationSerif");
  if (name.rfind("courier", 0) == 0) return liberation("LiberationMono");
  return kDejaVuSans;
}

// Faces stay open for the process; closed at exit so nothing is left behind.
struct Faces {
  // A null face records a failed attempt.
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  // Faces must be closed before TTF_Quit shuts down the library they belong to.
  ~Faces() {
    for (auto& [key, face] : open)
      if (face) TTF_CloseFont(face);
    if (TTF_WasInit()) TTF_Quit();
  }
};

// Whether `file` is a font FreeType may be given; checked once per file.
bool fontFileSound(const std::string& file) {
  static std::map<std::string, bool> checked;
  if (auto it = checked.find(file); it != checked.end()) return it->second;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::string problem;
  bool sound = checkFontFile(bytes, problem);
  if (!sound) logError("font", "refused \"" + file + "\": " + problem);
  return checked[file] = sound;
}

}  // namespace

std::string resolveFontFile(std::string_view fontName) {
  if (endsWith(lower(fontName), ".ttf")) {
    std::string path = FileLookup::instance().fullPathFor(fontName);
    if (!path.empty()) return path;
    // Falls through to the family mapping, so a missing "arial.ttf" still gives Liberation Sans.
    reportMissingAsset("font", fontName);
  }
  std::string path = installedFamily(fontName);
  std::error_code ec;
  // The error_code overload reports trouble as false instead of throwing.
  return std::filesystem::exists(path, ec) ? path : std::string(kDejaVuSans);
}

TTF_Font* openFont(std::string_view fontName, int size) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    logOnce("ttf:init", LogLevel::Error, "font", std::string("cannot start SDL_ttf: ") + TTF_GetError());
    return nullptr;
  }
  // Clamped before the key is built, so sizes 600 and 900 share the entry for 512.
  size = std::clamp(size, 1, 512);
  static Faces cache;
  auto& faces = cache.open;
  std::string file = resolveFontFile(fontName);
  auto key = std::make_pair(file, size);
  // Also returns a stored null, so a font that failed is not tried again.
  if (auto it = faces.find(key); it != faces.end()) return it->second;
  TTF_Font* face = fontFileSound(file) ? TTF_OpenFont(file.c_str(), size) : nullptr;
  if (!face && file != kDejaVuSans) face = TTF_OpenFont(kDejaVuSans, size);
  if (!face)
    logOnce("ttf:" + file, LogLevel::Error, "font", "cannot open \"" + file + "\": " + TTF_GetError());
  // A fallback face is stored under the requested file, so the next request finds it directly.
  faces[key] = face;
  return face;
}

}  // namespace engine
