#include "engine/touch_script.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/director.h"
#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/screenshot_plan.h"

namespace engine {
namespace {

// Bounds that keep a typo from running for hours or touching far away.
constexpr int kMaxFramesPerCommand = 10'000'000;
constexpr long long kMaxFrame = 1'000'000'000;
constexpr int kMaxSwipeFrames = 100'000;
constexpr int kBackKeyCode = 6;
constexpr float kMaxCoordinate = 100'000;

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool readInt(std::string_view text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Not strtof: a script reads the same whatever the machine's locale.
bool readCoordinate(std::string_view text, float& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
         std::abs(out) <= kMaxCoordinate;
}

// Only a plain file name: the script must not steer where files are written.
bool safeScreenshotName(std::string_view name) {
  if (name.size() < 5 || name.size() > 128 || name.substr(name.size() - 4) != ".png" || name[0] == '.')
    return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

bool readFrame(std::string_view text, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0 && out <= kMaxFrame;
}

bool readPoint(std::string_view x, std::string_view y, Vec2& out) {
  return readCoordinate(x, out.x) && readCoordinate(y, out.y);
}

bool readKey(std::string_view text, int& out) {
  if (text == "back") {
    out = kBackKeyCode;
    return true;
  }
  return readInt(text, out) && out >= 0 && out <= 0xFFFF;
}

// Reads one command (without its "at N" prefix).
bool parseCommand(const std::vector<std::string_view>& w, TouchScriptCommand& c) {
  using Kind = TouchScriptCommand::Kind;
  if (w.empty()) return false;
  std::string_view verb = w[0];
  if (verb == "background" || verb == "foreground" || verb == "end") {
    c.kind = verb == "background" ? Kind::Background : verb == "foreground" ? Kind::Foreground : Kind::End;
    return w.size() == 1;
  }
  if (verb == "frames") {
    c.kind = Kind::Frames;
    return w.size() == 2 && readInt(w[1], c.count) && c.count >= 0 && c.count <= kMaxFramesPerCommand;
  }
  if (verb == "key") {
    c.kind = Kind::Key;
    return w.size() == 2 && readKey(w[1], c.keyCode);
  }
  if (verb == "screenshot") {
    c.kind = Kind::Screenshot;
    if (w.size() != 2 || !safeScreenshotName(w[1])) return false;
    c.fileName = std::string(w[1]);
    return true;
  }
  if (verb == "swipe") {
    c.kind = Kind::Swipe;
    return w.size() == 6 && readPoint(w[1], w[2], c.point) && readPoint(w[3], w[4], c.to) &&
           readInt(w[5], c.count) && c.count >= 1 && c.count <= kMaxSwipeFrames;
  }
  if (verb == "tap")
    c.kind = Kind::Tap;
  else if (verb == "down")
    c.kind = Kind::Down;
  else if (verb == "move")
    c.kind = Kind::Move;
  else if (verb == "up")
    c.kind = Kind::Up;
  else
    return false;
  return w.size() == 3 && readPoint(w[1], w[2], c.point);
}

bool parseLine(std::vector<std::string_view> w, TouchScriptCommand& c) {
  if (w[0] == "at") {
    if (w.size() < 3 || !readFrame(w[1], c.at)) return false;
    w.erase(w.begin(), w.begin() + 2);
  }
  return parseCommand(w, c);
}

// Where commands fall on the script's frame count. `cursor` is the number of
// frames stepped so far.
struct Timeline {
  long long cursor = 0;

  // The frame a command starts at: after the wait its "at" asks for.
  long long startOf(const TouchScriptCommand& c) const { return c.at > cursor ? c.at : cursor; }
  // The frame a line stands for when checking the order of "at" lines: the
  // end of a wait, the start of anything else.
  long long markOf(const TouchScriptCommand& c) const {
    return startOf(c) + (c.kind == TouchScriptCommand::Kind::Frames ? c.count : 0);
  }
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

void logSkipped(std::string_view sourceName, int lineNumber, const std::string& why) {
  std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber);
  logOnce("script:" + where, LogLevel::Warning, "script", where + ": " + why + ", skipped");
}

}  // namespace

std::vector<TouchScriptCommand> parseTouchScript(std::string_view text, std::string_view sourceName) {
  std::vector<TouchScriptCommand> out;
  Timeline timeline;
  long long lastMark = 0;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = words(line);
    if (w.empty()) continue;
    TouchScriptCommand command;
    command.line = lineNumber;
    if (!parseLine(w, command)) {
      logSkipped(sourceName, lineNumber, "cannot read \"" + std::string(line.substr(0, 80)) + "\"");
      continue;
    }
    if (command.at >= 0 && command.at < lastMark) {
      logSkipped(sourceName, lineNumber,
                 "frame " + std::to_string(command.at) + " comes before frame " + std::to_string(lastMark) +
                     " of the line before");
      continue;
    }
    lastMark = timeline.markOf(command);
    timeline.advance(command);
    out.push_back(std::move(command));
  }
  return out;
}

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
    timeline.advance(c);
    if (c.kind == TouchScriptCommand::Kind::End) break;
  }
  return timeline.cursor;
}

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
  const unsigned long long base = runner.frames();
  for (long long frame : framesNeedingDraw(commands))
    if (frame > 0) plan.drawFrame(base + frame);
  if (long long length = scriptLength(commands); length > 0) plan.drawFrame(base + length);

  TouchScriptResult result;
  for (const TouchScriptCommand& c : commands) {
    if (c.at >= 0 && base + c.at > runner.frames())
      plan.step(static_cast<long long>(base + c.at - runner.frames()));
    switch (c.kind) {
      case Kind::Frames:
        plan.step(c.count);
        break;
      case Kind::Tap:
        runner.touchDown(c.point);
        plan.step();
        runner.touchUp(c.point);
        break;
      case Kind::Swipe:
        runner.touchDown(c.point);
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
        std::string path = screenshotFolder.empty() ? c.fileName : screenshotFolder + "/" + c.fileName;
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
    ScreenshotPlan plan(runner, renderer);
    failures = runTouchScript(plan, commands, screenshotFolder).failedScreenshots;
  }
  director.setRenderer(renderer);
  return failures;
}

}  // namespace engine
