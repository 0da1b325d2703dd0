#pragma once
// One log for the whole engine and game. Lines read `subsystem: message`.
// Missing assets are a bug class of their own: each one is logged once with
// its name and counted, so tests can assert that nothing was missing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view subsystem, std::string_view message)>;

void log(LogLevel level, std::string_view subsystem, std::string_view message);
inline void logInfo(std::string_view subsystem, std::string_view message) {
  log(LogLevel::Info, subsystem, message);
}
inline void logWarning(std::string_view subsystem, std::string_view message) {
  log(LogLevel::Warning, subsystem, message);
}
inline void logError(std::string_view subsystem, std::string_view message) {
  log(LogLevel::Error, subsystem, message);
}

// Logs only the first time `key` is seen; later calls with the same key are
// silent. Returns whether it logged. Used for "bad file, logged once".
bool logOnce(std::string_view key, LogLevel level, std::string_view subsystem, std::string_view message);

// Replaces where lines go (stderr by default); an empty sink restores stderr.
void setLogSink(LogSink sink);
// Lines below this level are dropped (Info by default).
void setLogLevel(LogLevel minimum);

// A file, frame, armature, movement, sound or font the code asked for and did
// not find. `kind` is the subsystem ("texture", "frame", "armature", ...).
void reportMissingAsset(std::string_view kind, std::string_view name);
int missingAssetCount();
std::vector<std::string> missingAssets();  // "kind: name", in order of first report
// Error lines logged so far (whatever the level filter keeps), so a run can
// assert that nothing went wrong.
int errorLineCount();
void resetDiagnostics();  // clears the missing list, the log-once keys and the error count

}  // namespace engine
