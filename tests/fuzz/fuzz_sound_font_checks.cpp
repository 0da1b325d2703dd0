// The byte checks in front of the sound and font libraries read only inside
// the bytes they are given, whatever those claim.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "media_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  engine::SoundFormat format;
  std::string problem;
  if (!engine::checkSoundFile(bytes, format, problem) && problem.empty()) std::abort();
  problem.clear();
  if (!engine::checkFontFile(bytes, problem) && problem.empty()) std::abort();
  return 0;
}
