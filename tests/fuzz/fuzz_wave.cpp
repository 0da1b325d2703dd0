// Wave scripts from outside: every group that loads has a known monster kind,
// no negative count and a full drop list, and the waves hold every group.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/Catalogue.h"
#include "data/TableFile.h"
#include "data/WaveRecords.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogLevel(engine::LogLevel::Error);
  engine::resetDiagnostics();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const WaveScript script = WaveScript::fromTable(TableFile::parse("Level.csv", input, 1, false),
                                                  [](int kind) { return kind * 1000; });
  std::size_t grouped = 0;
  for (const DataWave& wave : script.waves) {
    if (wave.groups.empty()) std::abort();
    grouped += wave.groups.size();
    for (const DataGroupInWave& group : wave.groups) {
      if (group.idMonster < 0 || group.idMonster >= kMonsterCount) std::abort();
      if (group.numberMonster < 0 || group.rateItem.size() < static_cast<std::size_t>(kItemCount))
        std::abort();
    }
  }
  if (grouped != script.groups.size() || script.maxScore < 0.0f) std::abort();
  return 0;
}
