// The wave script of the level being played.

#include "data/DataWareHouse.h"
#include "data/MonsterKinds.h"
#include "data/TableFile.h"
#include "data/TableFormats.h"

// Replaces the loaded level's script and answers lookups on it by wave and group index. Loading
// fills a flat group list, from which the monster kinds are gathered, and a list of waves with
// their own groups, which the indexed getters read through one bounds-checked lookup. Scores come
// from the monster table, so that table has to be loaded first.
void DataWareHouse::loadDataWave(int world, int level) {
  const TableFormat& format = table_formats::kWaveScript;
  WaveScript script =
      WaveScript::fromTable(TableFile::read(waveScriptName(world, level), format.headerLines, format.encoded),
                            [this](int kind) { return getScoreMonster(kind); });
  groups_ = std::move(script.groups);
  waves_ = std::move(script.waves);
  maxScoreLevel_ = script.maxScore;
}

// The pointer leads into waves_, so it holds only until the next loadDataWave. Null means that
// either index is out of range.
const DataGroupInWave* DataWareHouse::groupAt(int wave, int group) const {
  if (wave < 0 || static_cast<std::size_t>(wave) >= waves_.size()) return nullptr;
  const auto& groups = waves_[static_cast<std::size_t>(wave)].groups;
  return group >= 0 && static_cast<std::size_t>(group) < groups.size()
             ? &groups[static_cast<std::size_t>(group)]
             : nullptr;
}

int DataWareHouse::getTotalWave() const { return static_cast<int>(waves_.size()); }

int DataWareHouse::getTotalGroup(int wave) const {
  return wave >= 0 && static_cast<std::size_t>(wave) < waves_.size()
             ? static_cast<int>(waves_[static_cast<std::size_t>(wave)].groups.size())
             : 0;
}

float DataWareHouse::getTimeDelayGroup(int wave, int group) const {
  const DataGroupInWave* g = groupAt(wave, group);
  return g ? g->timeDelayGroup : 0.0f;
}

int DataWareHouse::getIdMonster(int wave, int group) const {
  const DataGroupInWave* g = groupAt(wave, group);
  // 0 is also a valid kind index, so the result alone can't tell a missing group; check against
  // getTotalWave and getTotalGroup first.
  return g ? g->idMonster : 0;
}

int DataWareHouse::getNumberMonsterInGroup(int wave, int group) const {
  const DataGroupInWave* g = groupAt(wave, group);
  return g ? g->numberMonster : 0;
}

float DataWareHouse::getDelayMonsterInGroup(int wave, int group) const {
  const DataGroupInWave* g = groupAt(wave, group);
  return g ? g->delayMonster : 0.0f;
}

const std::vector<int>& DataWareHouse::getRateItemInGroup(int wave, int group) const {
  // Static because a reference to it is returned; it has one zero per item, so indexing by item
  // still works for a missing group.
  static const std::vector<int> kNoDrops(kItemCount, 0);
  const DataGroupInWave* g = groupAt(wave, group);
  return g ? g->rateItem : kNoDrops;
}

std::vector<TypeOfMonster> DataWareHouse::getListAllTypeMonsterInLevel() const {
  bool present[kMonsterCount] = {};
  // Flags drop repeats and give ascending order: groups of kinds 4, 1, 4 yield 1, 4.
  for (const DataGroupInWave& group : groups_) present[group.idMonster] = true;
  std::vector<TypeOfMonster> kinds;
  for (int kind = 0; kind < kMonsterCount; ++kind) {
    if (present[kind]) kinds.push_back(static_cast<TypeOfMonster>(kind));
  }
  return kinds;
}

std::vector<TypeOfMonster> DataWareHouse::getListTypeMonsterToLoad() const {
  bool present[kMonsterCount] = {};
  for (TypeOfMonster kind : getListAllTypeMonsterInLevel()) {
    present[kind] = true;
    // Goes one step deep: kinds that a summoned kind would itself summon are not added.
    for (TypeOfMonster summon : kMonsterKinds[static_cast<std::size_t>(kind)].summons) present[summon] = true;
  }
  std::vector<TypeOfMonster> kinds;
  for (int kind = 0; kind < kMonsterCount; ++kind) {
    if (present[kind]) kinds.push_back(static_cast<TypeOfMonster>(kind));
  }
  return kinds;
}
