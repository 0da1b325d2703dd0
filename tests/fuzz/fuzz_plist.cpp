// Property lists come from the asset root, which a player can edit; any
// bytes must give a value or null, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "engine/plist.h"

namespace {

// Walks the whole result so that every accessor runs on what was parsed.
size_t touch(const engine::Value& v) {
  size_t n = 1 + v.asString().size() + size_t(v.asInt() & 1) + size_t(v.asBool());
  for (const auto& item : v.asArray()) n += touch(item);
  for (const auto& [key, item] : v.asMap()) n += key.size() + touch(item) + size_t(v[key].type());
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  engine::resetDiagnostics();
  engine::Value v = engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  volatile size_t sink = touch(v);
  (void)sink;
  return 0;
}
