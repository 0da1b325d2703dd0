#pragma once
// Reading of texture-atlas property lists into plain frame records, apart
// from any texture, so that it can be tested and fuzzed on its own.

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/value.h"

namespace engine {

struct AtlasFrame {
  std::string name;
  Rect rect;             // trimmed picture in the texture, pixels from top left, unrotated size
  bool rotated = false;  // stored turned 90 degrees clockwise
  Vec2 offset;           // trimmed centre minus untrimmed centre, y up
  Size originalSize;     // untrimmed size
};

struct Atlas {
  std::string textureFileName;  // empty when the metadata names none
  std::vector<AtlasFrame> frames;
};

// Reads "{a,b}" and "{{a,b},{c,d}}" strings. False unless exactly that many
// finite numbers are present.
bool parseVecString(std::string_view text, Vec2& out);
bool parseRectString(std::string_view text, Rect& out);

// Fills `out` from a parsed property list. Frames that are malformed are
// skipped with one log line each naming `sourceName`; false (and no frames)
// when the document is not an atlas at all.
bool readAtlas(const Value& root, std::string_view sourceName, Atlas& out);

}  // namespace engine
