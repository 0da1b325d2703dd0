#pragma once
// Captures the engine's log for as long as it lives, and starts from clean
// diagnostics (no missing assets, no log-once keys) and leaves them clean.

#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace testsupport {

struct LogLine {
  engine::LogLevel level;
  std::string subsystem;
  std::string message;
  // "subsystem: message", as the log prints it.
  std::string text() const { return subsystem + ": " + message; }
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // The messages at `minimum` or above, of `subsystem` when one is given.
  std::vector<std::string> messages(engine::LogLevel minimum = engine::LogLevel::Debug,
                                    std::string_view subsystem = {}) const;
  // Whether any line ("subsystem: message") contains `text`.
  bool mentions(std::string_view text) const;
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

// Every missing asset so far, one per line, for a failure message.
std::string missingAssetsText();

}  // namespace testsupport
