#include "engine/touch_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/file_lookup.h"
#include "engine/headless_runner.h"
#include "engine/log.h"
#include "engine/screenshot.h"

namespace engine {
namespace {

// Bounds that keep a typo from running for hours or touching far away.
constexpr int kMaxFramesPerCommand = 10'000'000;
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

bool readCoordinate(std::string_view text, float& out) {
  std::string buffer(text);
  char* end = nullptr;
  out = std::strtof(buffer.c_str(), &end);
  return end && *end == '\0' && !buffer.empty() && std::isfinite(out) && std::abs(out) <= kMaxCoordinate;
}

// Only a plain file name: the script must not steer where files are written.
bool safeScreenshotName(std::string_view name) {
  if (name.size() < 5 || name.size() > 128 || name.substr(name.size() - 4) != ".png" || name[0] == '.')
    return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

bool parseLine(const std::vector<std::string_view>& w, TouchScriptCommand& c) {
  using Kind = TouchScriptCommand::Kind;
  std::string_view verb = w[0];
  if (verb == "background" || verb == "foreground") {
    c.kind = verb == "background" ? Kind::Background : Kind::Foreground;
    return w.size() == 1;
  }
  if (verb == "frames") {
    c.kind = Kind::Frames;
    return w.size() == 2 && readInt(w[1], c.count) && c.count >= 0 && c.count <= kMaxFramesPerCommand;
  }
  if (verb == "key") {
    c.kind = Kind::Key;
    return w.size() == 2 && readInt(w[1], c.keyCode) && c.keyCode >= 0 && c.keyCode <= 0xFFFF;
  }
  if (verb == "screenshot") {
    c.kind = Kind::Screenshot;
    if (w.size() != 2 || !safeScreenshotName(w[1])) return false;
    c.fileName = std::string(w[1]);
    return true;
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
  return w.size() == 3 && readCoordinate(w[1], c.point.x) && readCoordinate(w[2], c.point.y);
}

}  // namespace

std::vector<TouchScriptCommand> parseTouchScript(std::string_view text, std::string_view sourceName) {
  std::vector<TouchScriptCommand> out;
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
    if (parseLine(w, command)) {
      out.push_back(std::move(command));
    } else {
      std::string where = std::string(sourceName) + ":" + std::to_string(lineNumber);
      logOnce("script:" + where, LogLevel::Warning, "script",
              where + ": cannot read \"" + std::string(line.substr(0, 80)) + "\", skipped");
    }
  }
  return out;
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

int runTouchScript(HeadlessRunner& runner, const std::vector<TouchScriptCommand>& commands,
                   const std::string& screenshotFolder) {
  using Kind = TouchScriptCommand::Kind;
  int failures = 0;
  for (const TouchScriptCommand& c : commands) {
    switch (c.kind) {
      case Kind::Frames:
        runner.step(c.count);
        break;
      case Kind::Tap:
        runner.tap(c.point);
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
        if (!saveScreenshot(path)) ++failures;
        break;
      }
    }
  }
  return failures;
}

}  // namespace engine
