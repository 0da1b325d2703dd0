/*
 * Finds a monster kind's record with a range check, so the returned reference is into
 * kMonsterKinds for any input and stays valid for the whole process.
 */
#include "data/MonsterKinds.h"

#include "engine/log.h"

const MonsterKindInfo& monsterKindInfo(TypeOfMonster kind) {
  const int index = static_cast<int>(kind);
  if (index >= 0 && index < kMonsterCount) return kMonsterKinds[static_cast<std::size_t>(index)];
  engine::logOnce("MonsterKinds:range", engine::LogLevel::Warning, "MonsterKinds",
                  "monster kind " + std::to_string(index) + " is not one of the " +
                      std::to_string(kMonsterCount) + " kinds; using the worker");
  return kMonsterKinds[ZOOMBIE_WORKER];
}
