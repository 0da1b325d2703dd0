/*
 * Turns a plain-text script of touches, keys, waits and screenshots into a list of commands, then
 * replays that list on a headless runner. Parsing skips a bad line with a warning and keeps the
 * rest, so a script with a typo still runs. Timeline does the frame arithmetic ahead of the run:
 * the parser uses it to refuse "at" lines that go backwards, and the replay uses it to tell the
 * ScreenshotPlan which frames to draw before the first step. Its count of frames per command has
 * to agree with the steps the replay really makes, or a screenshot would land on a frame that was
 * not asked for.
 */
#include "engine/touch_script.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/director.h"
#include "engine/event_listener.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/screenshot_plan.h"
#include "number_text.h"

namespace engine {
namespace {

// Bounds that keep a typo from running for hours or touching far away.
constexpr int kMaxFramesPerCommand = 10'000'000;
// Bounds the number after "at" only; waits and swipes can still add up to a later frame.
constexpr long long kMaxFrame = 1'000'000'000;
constexpr int kMaxSwipeFrames = 100'000;
constexpr float kMaxCoordinate = 100'000;

// The words are views into the line, so the script's text must outlive them. Counting '\r' as a
// blank lets files with Windows line ends parse the same.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of a line leave i equal to start, and no empty word is added.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be the number: "12x" fails although `out` may already hold 12, and a value
// too large for int fails too.
bool readInt(std::string_view text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Cut to 40 characters so that a garbled line cannot flood the log.
std::string quotedWord(std::string_view text) { return "\"" + std::string(text.substr(0, 40)) + "\""; }

// Not strtof: a script reads the same whatever the machine's locale.
bool readCoordinate(std::string_view text, float& out, std::string& why) {
  if (!readNumber(text, out)) {
    why = quotedWord(text) + " is not a number";
    return false;
  }
  if (std::abs(out) > kMaxCoordinate) {
    why = quotedWord(text) + " is too far off the screen";
    return false;
  }
  return true;
}

// A count of frames in [least, most].
bool readCount(std::string_view text, int least, int most, int& out, std::string& why) {
  if (!readInt(text, out)) {
    why = quotedWord(text) + " is not a whole number";
    return false;
  }
  if (out < least || out > most) {
    why =
        quotedWord(text) + " is out of range (" + std::to_string(least) + " to " + std::to_string(most) + ")";
    return false;
  }
  return true;
}

// Only a plain file name: the script must not steer where files are written.
bool safeScreenshotName(std::string_view name) {
  // Five characters is the shortest name possible, one before ".png". The leading dot is refused
  // here because the loop below allows dots anywhere.
  if (name.size() < 5 || name.size() > 128 || name.substr(name.size() - 4) != ".png" || name[0] == '.')
    return false;
  // The cast matters where char is signed: isalnum is undefined for the negative values that bytes
  // above 127 would give.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

bool readFrame(std::string_view text, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0 && out <= kMaxFrame;
}

// A bare number is a key code, not a digit key: "key 7" is code 7, while "key digit7" is
// kKeyDigit0 + 7, which relies on the digit codes being consecutive.
bool readKey(std::string_view text, int& out) {
  if (text == "back") {
    out = kKeyBack;
    return true;
  }
  // "digit0" to "digit9": the number keys, by name rather than character code.
  if (text.size() == 6 && text.starts_with("digit") && text[5] >= '0' && text[5] <= '9') {
    out = kKeyDigit0 + (text[5] - '0');
    return true;
  }
  return readInt(text, out) && out >= 0 && out <= 0xFFFF;
}

// What a command's words should be, for the message when they are not.
const char* usageOf(std::string_view verb) {
  if (verb == "frames") return "frames N";
  if (verb == "key") return "key back, key digitN or key CODE";
  if (verb == "screenshot") return "screenshot NAME.png";
  if (verb == "swipe") return "swipe X1 Y1 X2 Y2 FRAMES";
  return nullptr;
}

// Reads one command (without its "at N" prefix); on failure `why` says what
// is wrong, and on success it may carry a warning about the line.
bool parseCommand(const std::vector<std::string_view>& w, TouchScriptCommand& c, std::string& why) {
  using Kind = TouchScriptCommand::Kind;
  // Needs at least one word; parseTouchScript drops empty lines and parseLine checks that
  // something follows "at N".
  const std::string_view verb = w[0];
  // The count includes the verb itself, so "tap 10" has two words against the three wanted and is
  // reported as missing a value.
  auto expect = [&](size_t words, const char* usage) {
    if (w.size() == words) return true;
    why = std::string(verb) + (w.size() < words ? " is missing a value" : " has too many values") +
          " (it is \"" + usage + "\")";
    return false;
  };
  if (verb == "end") {
    c.kind = Kind::End;
    // An end is never lost to a stray word: the script still stops here.
    if (w.size() > 1) why = "the words after end are ignored";
    return true;
  }
  if (verb == "background" || verb == "foreground") {
    c.kind = verb == "background" ? Kind::Background : Kind::Foreground;
    return expect(1, verb == "background" ? "background" : "foreground");
  }
  if (verb == "frames") {
    c.kind = Kind::Frames;
    // The word count is checked first, so w[1] is read only when it exists.
    return expect(2, usageOf(verb)) && readCount(w[1], 0, kMaxFramesPerCommand, c.count, why);
  }
  if (verb == "key") {
    c.kind = Kind::Key;
    if (!expect(2, usageOf(verb))) return false;
    if (readKey(w[1], c.keyCode)) return true;
    why = quotedWord(w[1]) + " is not a key (back, digit0 to digit9, or a code from 0 to 65535)";
    return false;
  }
  if (verb == "screenshot") {
    c.kind = Kind::Screenshot;
    if (!expect(2, usageOf(verb))) return false;
    if (!safeScreenshotName(w[1])) {
      why = quotedWord(w[1]) + " is not a plain file name ending in .png";
      return false;
    }
    // Copied, because the command outlives the text that the words point into.
    c.fileName = std::string(w[1]);
    return true;
  }
  if (verb == "swipe") {
    c.kind = Kind::Swipe;
    // At least one frame, since the replay divides by this count.
    return expect(6, usageOf(verb)) && readCoordinate(w[1], c.point.x, why) &&
           readCoordinate(w[2], c.point.y, why) && readCoordinate(w[3], c.to.x, why) &&
           readCoordinate(w[4], c.to.y, why) && readCount(w[5], 1, kMaxSwipeFrames, c.count, why);
  }
  if (verb == "tap")
    c.kind = Kind::Tap;
  else if (verb == "down")
    c.kind = Kind::Down;
  else if (verb == "move")
    c.kind = Kind::Move;
  else if (verb == "up")
    c.kind = Kind::Up;
  else {
    why = "unknown command " + quotedWord(verb);
    return false;
  }
  const std::string usage = std::string(verb) + " X Y";
  return expect(3, usage.c_str()) && readCoordinate(w[1], c.point.x, why) &&
         readCoordinate(w[2], c.point.y, why);
}

// Takes the words by value so that it can cut off the prefix: "at 10 tap 5 5" sets c.at to 10 and
// passes on "tap 5 5". Only one prefix is removed, so a second "at" is reported as an unknown
// command.
bool parseLine(std::vector<std::string_view> w, TouchScriptCommand& c, std::string& why) {
  if (w[0] == "at") {
    if (w.size() < 2 || !readFrame(w[1], c.at)) {
      why = "at wants a frame number from 0 to " + std::to_string(kMaxFrame) +
            (w.size() < 2 ? "" : ", not " + quotedWord(w[1]));
      return false;
    }
    if (w.size() < 3) {
      why = "at " + std::string(w[1]) + " has no command after it";
      return false;
    }
    w.erase(w.begin(), w.begin() + 2);
  }
  return parseCommand(w, c, why);
}

// Where commands fall on the script's frame count. `cursor` is the number of
// frames stepped so far.
struct Timeline {
  // Counted from the script's own start; runTouchScript adds the runner's frame count to it.
  long long cursor = 0;

  // The frame a command starts at: after the wait its "at" asks for.
  long long startOf(const TouchScriptCommand& c) const { return c.at > cursor ? c.at : cursor; }
  // The frame a line stands for when checking the order of "at" lines: the
  // end of a wait, the start of anything else.
  long long markOf(const TouchScriptCommand& c) const {
    // With the cursor at 10, "frames 30" marks 40, so a following "at 20" is refused. A 30-frame
    // swipe marks 10 instead: "at 20" is then accepted, but starts at 40, when the swipe is done.
    return startOf(c) + (c.kind == TouchScriptCommand::Kind::Frames ? c.count : 0);
  }
  // Must match the plan.step calls in runTouchScript's switch: a new command that steps frames
  // needs its case in both places.
  static long long framesStepped(const TouchScriptCommand& c) {
    using Kind = TouchScriptCommand::Kind;
    switch (c.kind) {
      case Kind::Frames:
      case Kind::Swipe:
        return c.count;
      case Kind::Tap:
        return 1;
      default:
        return 0;
    }
  }
  void advance(const TouchScriptCommand& c) { cursor = startOf(c) + framesStepped(c); }
};

// The source name and line number form the logOnce key, so warnings about different lines do not
// hide one another.
void logLine(std::string_view sourceName, int lineNumber, const std::string& what) {
  std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber);
  logOnce("script:" + where, LogLevel::Warning, "script", where + ": " + what);
}

}  // namespace

// Commands written after an "end" are still checked and returned; the functions that walk the list
// stop at the end themselves.
std::vector<TouchScriptCommand> parseTouchScript(std::string_view text, std::string_view sourceName) {
  std::vector<TouchScriptCommand> out;
  Timeline timeline;
  long long lastMark = 0;
  int lineNumber = 0;
  size_t pos = 0;
  // "<=" allows one last pass at the very end of the text, which sees an empty line and skips it.
  // After a final line without a newline, pos is already past the size and the loop stops.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // A comment may follow a command on the same line. The line was counted above, so numbers in
    // warnings match the file.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = words(line);
    if (w.empty()) continue;
    TouchScriptCommand command;
    command.line = lineNumber;
    std::string why;
    if (!parseLine(w, command, why)) {
      logLine(sourceName, lineNumber, why + ", line skipped");
      continue;
    }
    // An equal frame is fine, so several commands can share one. A line skipped here moves neither
    // lastMark nor the timeline.
    if (command.at >= 0 && command.at < lastMark) {
      logLine(sourceName, lineNumber,
              "frame " + std::to_string(command.at) + " comes before frame " + std::to_string(lastMark) +
                  " of the line before, line skipped");
      continue;
    }
    if (!why.empty()) logLine(sourceName, lineNumber, why);
    // The mark must be taken before advancing: an opening "frames 30" marks 30, but would mark 60
    // if the cursor had already moved.
    lastMark = timeline.markOf(command);
    timeline.advance(command);
    out.push_back(std::move(command));
  }
  return out;
}

// The result is ascending without duplicates: the cursor never moves back, so comparing with the
// last entry is enough. Two screenshots after "frames 10" give a single 10.
std::vector<long long> framesNeedingDraw(const std::vector<TouchScriptCommand>& commands) {
  std::vector<long long> frames;
  Timeline timeline;
  for (const TouchScriptCommand& c : commands) {
    if (c.kind == TouchScriptCommand::Kind::End) break;
    timeline.advance(c);
    if (c.kind == TouchScriptCommand::Kind::Screenshot &&
        (frames.empty() || frames.back() != timeline.cursor))
      frames.push_back(timeline.cursor);
  }
  return frames;
}

long long scriptLength(const std::vector<TouchScriptCommand>& commands) {
  Timeline timeline;
  for (const TouchScriptCommand& c : commands) {
    // Advances before testing for the end, so that the wait in "at 100 end" counts and the length
    // is 100.
    timeline.advance(c);
    if (c.kind == TouchScriptCommand::Kind::End) break;
  }
  return timeline.cursor;
}

// True means the file was read, even if some or all of its lines were skipped. On failure `out` is
// left empty.
bool loadTouchScript(const std::string& path, std::vector<TouchScriptCommand>& out) {
  out.clear();
  std::string text;
  if (!FileLookup::readPath(path, text)) {
    logError("script", "cannot read \"" + path + "\"");
    return false;
  }
  out = parseTouchScript(text, path);
  return true;
}

TouchScriptResult runTouchScript(ScreenshotPlan& plan, const std::vector<TouchScriptCommand>& commands,
                                 const std::string& screenshotFolder) {
  using Kind = TouchScriptCommand::Kind;
  HeadlessRunner& runner = plan.runner();
  // The runner may have stepped before the script starts. With base 100, a screenshot at script
  // frame 10 needs frame 110 drawn.
  const unsigned long long base = runner.frames();
  // Announced before any stepping, because the plan has to know a frame is wanted before the
  // runner passes it.
  for (long long frame : framesNeedingDraw(commands))
    if (frame > 0) plan.drawFrame(base + frame);
  if (long long length = scriptLength(commands); length > 0) plan.drawFrame(base + length);

  TouchScriptResult result;
  for (const TouchScriptCommand& c : commands) {
    // The comparison also keeps the unsigned subtraction from wrapping. With base 100, "at 20" and
    // the runner at 105, it steps 15 frames; if a swipe already went past 120, the command runs at
    // once.
    if (c.at >= 0 && base + c.at > runner.frames())
      plan.step(static_cast<long long>(base + c.at - runner.frames()));
    // A wait or a swipe may have run into the end: what comes after never happens.
    if (plan.over()) {
      result.stopped = true;
      return result;
    }
    switch (c.kind) {
      case Kind::Frames:
        plan.step(c.count);
        break;
      case Kind::Tap:
        // The step between down and up lets the game see the finger held for one frame.
        runner.touchDown(c.point);
        plan.step();
        runner.touchUp(c.point);
        break;
      case Kind::Swipe:
        runner.touchDown(c.point);
        // Each step comes before its move, so the first frame sees the touch at its starting
        // point. A swipe from x 0 to 100 over 4 frames moves to 25, 50, 75 and 100, then lifts
        // there without a further step.
        for (int i = 1; i <= c.count; ++i) {
          plan.step();
          float t = float(i) / float(c.count);
          runner.touchMove({c.point.x + (c.to.x - c.point.x) * t, c.point.y + (c.to.y - c.point.y) * t});
        }
        runner.touchUp(c.to);
        break;
      case Kind::Down:
        runner.touchDown(c.point);
        break;
      case Kind::Move:
        runner.touchMove(c.point);
        break;
      case Kind::Up:
        runner.touchUp(c.point);
        break;
      case Kind::Key:
        runner.keyPress(c.keyCode);
        runner.keyRelease(c.keyCode);
        break;
      case Kind::Background:
        runner.enterBackground();
        break;
      case Kind::Foreground:
        runner.enterForeground();
        break;
      case Kind::Screenshot: {
        // Without a folder the name stands alone; a leading "/" would point at the root of the
        // file system.
        std::string path = screenshotFolder.empty() ? c.fileName : screenshotFolder + "/" + c.fileName;
        // A failed save is only counted, and the script goes on.
        if (!plan.saveLastFrame(path)) ++result.failedScreenshots;
        break;
      }
      case Kind::End:
        result.ended = true;
        return result;
    }
  }
  return result;
}

int runTouchScript(HeadlessRunner& runner, const std::vector<TouchScriptCommand>& commands,
                   const std::string& screenshotFolder) {
  Director& director = Director::instance();
  Renderer* renderer = director.getRenderer();
  int failures = 0;
  {
    // The inner block destroys the plan before the director gets its renderer back, so the plan is
    // gone by the time setRenderer has the last word.
    ScreenshotPlan plan(runner, renderer);
    failures = runTouchScript(plan, commands, screenshotFolder).failedScreenshots;
  }
  director.setRenderer(renderer);
  return failures;
}

}  // namespace engine
