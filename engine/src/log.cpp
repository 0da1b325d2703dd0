/*
 * Sends log lines to a replaceable sink, or to stderr without one, and keeps diagnostics about
 * once-only lines, missing assets and errors. Its state is one LogState, whose mutex each public
 * function holds for its whole body. The sink therefore runs under that lock and must not call
 * back into these functions, as the mutex is not recursive.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // the texture loader thread logs too
  LogSink sink;
  LogLevel minimum = LogLevel::Info;
  std::set<std::string, std::less<>> onceKeys;
  // The set turns away repeats while the vector keeps the order of first reports; both are filled
  // and cleared together.
  std::set<std::string, std::less<>> missingSeen;
  std::vector<std::string> missingOrder;
  int errorLines = 0;
};

// Built on first use, so logging also works during the start-up of other static objects.
LogState& state() {
  static LogState s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

// The caller holds the mutex. Errors are counted before the level filter, so a line hidden by the
// minimum still counts.
void emit(LogState& s, LogLevel level, std::string_view subsystem, std::string_view message) {
  if (level == LogLevel::Error) ++s.errorLines;
  if (level < s.minimum) return;
  if (s.sink) {
    s.sink(level, subsystem, message);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(subsystem.size()), subsystem.data(),
               int(message.size()), message.data());
}

}  // namespace

void log(LogLevel level, std::string_view subsystem, std::string_view message) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  emit(s, level, subsystem, message);
}

bool logOnce(std::string_view key, LogLevel level, std::string_view subsystem, std::string_view message) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // The key is used up even when the level filter then drops the line, and the result is still
  // true.
  if (!s.onceKeys.emplace(key).second) return false;
  emit(s, level, subsystem, message);
  return true;
}

void setLogSink(LogSink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void setLogLevel(LogLevel minimum) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.minimum = minimum;
}

void reportMissingAsset(std::string_view kind, std::string_view name) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // The kind is part of the entry, so one name missing under two kinds counts twice.
  std::string entry = std::string(kind) + ": " + std::string(name);
  if (!s.missingSeen.insert(entry).second) return;
  s.missingOrder.push_back(entry);
  emit(s, LogLevel::Warning, kind, "missing \"" + std::string(name) + "\"");
}

int missingAssetCount() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return int(s.missingOrder.size());
}

std::vector<std::string> missingAssets() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.missingOrder;
}

// The sink and the minimum level stay as they are; once-only lines and missing assets can be
// reported anew.
void resetDiagnostics() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.onceKeys.clear();
  s.missingSeen.clear();
  s.missingOrder.clear();
  s.errorLines = 0;
}

int errorLineCount() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.errorLines;
}

}  // namespace engine
