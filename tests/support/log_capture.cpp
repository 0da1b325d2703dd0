/*
 * A sink lambda copies each log line it is handed into one vector, which the queries then scan in
 * arrival order.
 */
#include "support/log_capture.h"

namespace testsupport {

LogCapture::LogCapture() {
  engine::resetDiagnostics();
  engine::setLogSink([this](engine::LogLevel level, std::string_view subsystem, std::string_view message) {
    lines_.push_back({level, std::string(subsystem), std::string(message)});
  });
}

LogCapture::~LogCapture() {
  // The sink captured `this`, so it is replaced before `lines_` is destroyed.
  engine::setLogSink({});
  engine::resetDiagnostics();
}

std::vector<std::string> LogCapture::messages(engine::LogLevel minimum, std::string_view subsystem) const {
  std::vector<std::string> out;
  for (const LogLine& line : lines_)
    if (line.level >= minimum && (subsystem.empty() || line.subsystem == subsystem))
      out.push_back(line.message);
  return out;
}

int LogCapture::count(std::string_view text) const {
  int n = 0;
  // The comparison adds 0 or 1, so a line holding `text` twice still counts once.
  for (const LogLine& line : lines_) n += line.text().find(text) != std::string::npos;
  return n;
}

bool LogCapture::mentions(std::string_view text) const { return count(text) > 0; }

std::string missingAssetsText() {
  std::string text;
  for (const auto& name : engine::missingAssets()) text += name + "\n";
  return text;
}

}  // namespace testsupport
