#pragma once
// Scripted input for headless runs, one command a line:
//   frames N        step N frames
//   tap X Y         finger down, one frame, up (design points)
//   down X Y / move X Y / up X Y
//   key CODE        key press and release (6 is the back key)
//   screenshot NAME.png
//   background / foreground
// "#" starts a comment. A malformed line is logged once with its line number
// and skipped; the rest of the script still runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class HeadlessRunner;

struct TouchScriptCommand {
  enum class Kind { Frames, Tap, Down, Move, Up, Key, Screenshot, Background, Foreground };
  Kind kind = Kind::Frames;
  int count = 0;         // Frames
  Vec2 point;            // Tap, Down, Move, Up
  int keyCode = 0;       // Key
  std::string fileName;  // Screenshot: a bare file name ending in .png
  int line = 0;
};

std::vector<TouchScriptCommand> parseTouchScript(std::string_view text, std::string_view sourceName);
// Reads and parses a script file; false (and nothing parsed) when it cannot be read.
bool loadTouchScript(const std::string& path, std::vector<TouchScriptCommand>& out);

// Plays `commands` on `runner`. Screenshots are written into `screenshotFolder`
// (which must exist) under their bare names. Returns the number of
// screenshots that could not be written.
int runTouchScript(HeadlessRunner& runner, const std::vector<TouchScriptCommand>& commands,
                   const std::string& screenshotFolder);

}  // namespace engine
