// Touch scripts are files handed to the game on its command line; any bytes
// must parse to commands or nothing, and their timeline must stay ordered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"
#include "engine/touch_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  engine::resetDiagnostics();
  auto commands =
      engine::parseTouchScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  auto frames = engine::framesNeedingDraw(commands);
  long long length = engine::scriptLength(commands);
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i] < 0 || frames[i] > length || (i > 0 && frames[i] <= frames[i - 1])) std::abort();
  return 0;
}
