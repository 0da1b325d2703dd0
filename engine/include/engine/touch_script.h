#pragma once
// Scripted input for headless runs, one command a line. Either relative to
// the previous line:
//   frames N                       step N frames
//   tap X Y                        finger down, one frame, up (design points)
//   down X Y / move X Y / up X Y
//   swipe X1 Y1 X2 Y2 FRAMES       down, FRAMES evenly spaced moves a frame apart, up
//   key CODE                       key press and release; "back" is kKeyBack,
//                                  "digit0" to "digit9" the number keys
//   screenshot NAME.png            saves the last frame stepped
//   background / foreground
// or at a frame counted from the script's start, waiting for it first:
//   at 120 tap 512 384    at 300 key back    at 400 screenshot menu.png
//   at 900 end            (waits for frame 900, then stops the script)
// Frames only move forward: an "at" line naming a frame before the previous
// line's is logged with its line number and skipped. When earlier commands
// already stepped past the named frame (a swipe, say), the line runs at once.
// "#" starts a comment. A malformed line is logged once with its line number
// and what is wrong with it (an unknown command, a missing or bad value), and
// skipped; the rest of the script still runs. Words after "end" are logged
// as ignored, and the script still ends there.

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class HeadlessRunner;
class ScreenshotPlan;

struct TouchScriptCommand {
  enum class Kind { Frames, Tap, Down, Move, Up, Swipe, Key, Screenshot, Background, Foreground, End };
  Kind kind = Kind::Frames;
  long long at = -1;     // the frame to wait for first; -1 runs right after the previous line
  int count = 0;         // Frames: frames to step; Swipe: moves (at least 1)
  Vec2 point;            // Tap, Down, Move, Up; Swipe: where the finger goes down
  Vec2 to;               // Swipe: where it comes up
  int keyCode = 0;       // Key
  std::string fileName;  // Screenshot: a bare file name ending in .png
  int line = 0;
};

std::vector<TouchScriptCommand> parseTouchScript(std::string_view text, std::string_view sourceName);
// Reads and parses a script file; false (and nothing parsed) when it cannot be read.
bool loadTouchScript(const std::string& path, std::vector<TouchScriptCommand>& out);

// The frames, counted from the script's start (1 is the first it steps),
// whose pictures its screenshots save, ascending and without repeats. A
// screenshot before the script's first step saves the frame before the
// script, which is listed as 0 and can only be saved if it was drawn then.
std::vector<long long> framesNeedingDraw(const std::vector<TouchScriptCommand>& commands);
// How many frames the script steps in all, up to its end line if it has one.
long long scriptLength(const std::vector<TouchScriptCommand>& commands);

struct TouchScriptResult {
  int failedScreenshots = 0;
  bool ended = false;    // stopped by an end line
  bool stopped = false;  // cut short by the plan's last frame, or the run ended
};

// Plays `commands` through `plan`: only the frames a screenshot saves, and
// the script's last frame (so a later look at the renderer sees where the
// script left off), are drawn; the others run logic only. Screenshots are
// written into `screenshotFolder` (which must exist) under their bare names.
// The script stops early when the plan is over (its last frame reached, or
// the director ended).
TouchScriptResult runTouchScript(ScreenshotPlan& plan, const std::vector<TouchScriptCommand>& commands,
                                 const std::string& screenshotFolder);
// The same, drawing with the director's renderer (put back afterwards).
// Without one, nothing is drawn and every screenshot fails. Returns the
// number of screenshots that could not be written.
int runTouchScript(HeadlessRunner& runner, const std::vector<TouchScriptCommand>& commands,
                   const std::string& screenshotFolder);

}  // namespace engine
