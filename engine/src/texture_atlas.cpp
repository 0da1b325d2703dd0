/*
 * Turns a parsed property list into atlas frames. readAtlas checks the frames dictionary and the
 * format number, then readFrame picks the keys of that format and reads their strings through
 * parseNumbers. Frames are judged one by one, so a malformed one is logged and dropped while the
 * others are kept.
 */
#include "texture_atlas.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// Frames larger than this are corrupt data, not art.
constexpr float kMaxFrameSide = 16384;

// Braces, commas and blanks all count as separators and nesting is not checked: "{{1,2},{3,4}}"
// and "1 2 3 4" read the same.
bool parseNumbers(std::string_view text, float* out, int expected) {
  // strtof needs a terminating zero, which a string_view does not promise.
  std::string buffer(text);
  const char* p = buffer.c_str();
  int count = 0;
  while (*p) {
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
      ++p;
      continue;
    }
    char* end = nullptr;
    float v = std::strtof(p, &end);
    // strtof accepts "inf" and "nan", hence the finite test. The count is compared before the
    // store, so a surplus number is refused instead of written past `out`.
    if (end == p || !std::isfinite(v) || count == expected) return false;
    out[count++] = v;
    p = end;
  }
  return count == expected;
}

bool plausibleSize(Size s) {
  return s.width >= 0 && s.height >= 0 && s.width <= kMaxFrameSide && s.height <= kMaxFrameSide;
}

void logBadFrame(std::string_view sourceName, std::string_view frame, std::string_view why) {
  std::string message =
      std::string(sourceName) + ": frame \"" + std::string(frame) + "\" " + std::string(why);
  logOnce("atlas:" + message, LogLevel::Warning, "atlas", message);
}

// Formats 1 and 2 share keys; 3 renames them and stores the trimmed size apart.
bool readFrame(const std::string& name, const Value& dict, int format, AtlasFrame& out) {
  out.name = name;
  Vec2 size;
  bool ok = true;
  if (format == 3) {
    ok = parseVecString(dict["spriteSize"].asString(), size) &&
         parseRectString(dict["textureRect"].asString(), out.rect) &&
         parseVecString(dict["spriteOffset"].asString(), out.offset);
    Vec2 source;
    ok = ok && parseVecString(dict["spriteSourceSize"].asString(), source);
    out.originalSize = {source.x, source.y};
    // In format 3 the size comes from spriteSize and replaces the one read with textureRect, which
    // supplies just the origin.
    out.rect.size = {size.x, size.y};
    out.rotated = dict["textureRotated"].asBool(false);
  } else {
    ok = parseRectString(dict["frame"].asString(), out.rect) &&
         parseVecString(dict["offset"].asString(), out.offset) &&
         parseVecString(dict["sourceSize"].asString(), size);
    out.originalSize = {size.x, size.y};
    // Format 1 has no rotation, so the key is ignored there even if present.
    out.rotated = format == 2 && dict["rotated"].asBool(false);
  }
  if (!ok) return false;
  // Origins must not be negative, but offsets may be: the trimmed centre can lie on either side of
  // the untrimmed one.
  return out.rect.origin.x >= 0 && out.rect.origin.y >= 0 && plausibleSize(out.rect.size) &&
         plausibleSize(out.originalSize) && out.rect.origin.x <= kMaxFrameSide &&
         out.rect.origin.y <= kMaxFrameSide && std::abs(out.offset.x) <= kMaxFrameSide &&
         std::abs(out.offset.y) <= kMaxFrameSide;
}

}  // namespace

// `out` is written only on success, so a caller's value survives a bad string.
bool parseVecString(std::string_view text, Vec2& out) {
  float v[2];
  if (!parseNumbers(text, v, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool parseRectString(std::string_view text, Rect& out) {
  float v[4];
  if (!parseNumbers(text, v, 4)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool readAtlas(const Value& root, std::string_view sourceName, Atlas& out) {
  // Clears what an earlier read left, so the early returns below hand back no frames.
  out = Atlas{};
  const Value& frames = root["frames"];
  if (frames.type() != Value::Type::Map) {
    logOnce("atlas:noframes:" + std::string(sourceName), LogLevel::Warning, "atlas",
            std::string(sourceName) + ": no frames dictionary");
    return false;
  }
  const Value& metadata = root["metadata"];
  // Format 2 is the fallback when the metadata gives no number.
  int format = metadata["format"].asInt(2);
  if (format < 1 || format > 3) {
    logOnce("atlas:format:" + std::string(sourceName), LogLevel::Warning, "atlas",
            std::string(sourceName) + ": unsupported format " + std::to_string(format));
    return false;
  }
  out.textureFileName = metadata["textureFileName"].asString();
  out.frames.reserve(frames.asMap().size());
  for (const auto& [name, dict] : frames.asMap()) {
    AtlasFrame frame;
    if (dict.type() == Value::Type::Map && readFrame(name, dict, format, frame))
      out.frames.push_back(std::move(frame));
    else
      logBadFrame(sourceName, name, "is malformed, skipped");
  }
  return true;
}

}  // namespace engine
