// The wave script of the level being played.

#include <cstdio>

#include "data/DataWareHouse.h"
#include "data/TableFile.h"

namespace {

// A trailing blank line (often a lone carriage return) is no group.
bool isBlankRow(const TableRow& row) {
  return row.empty() || (row.size() == 1 && (row[0].empty() || row[0] == "\r"));
}

}  // namespace

void DataWareHouse::loadDataWave(int world, int level) {
  waves_.clear();
  groups_.clear();
  maxScoreLevel_ = 0.0f;

  char name[64];
  std::snprintf(name, sizeof name, "Data/Waves/World%i/Level%i.csv", world, level);
  const TableFile table = TableFile::read(name, 1, false);

  long long maxScore = 0;
  for (std::size_t i = 0; i < table.rowCount(); ++i) {
    if (isBlankRow(table.row(i))) continue;
    RowReader reader(table.row(i));
    DataGroupInWave group;
    std::string problem;
    if (!DataGroupInWave::fromRow(reader, group, problem)) {
      table.complain(i, problem + "; line skipped");
      continue;
    }
    reader.reportTo(table, i);
    maxScore += static_cast<long long>(getScoreMonster(group.idMonster)) * group.numberMonster;
    groups_.push_back(std::move(group));
  }
  maxScoreLevel_ = static_cast<float>(maxScore);

  // A line continues the wave of the line before it when it has the same wave
  // number; any other number starts a new wave at the end. Continuing the
  // last wave (rather than the wave at the position the number names) keeps a
  // file whose numbers do not run 0, 1, 2, ... inside the list.
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const DataGroupInWave& group = groups_[i];
    if (i == 0 || group.idWave != groups_[i - 1].idWave) {
      if (group.idWave != static_cast<int>(waves_.size())) {
        table.complain(i, "wave number " + std::to_string(group.idWave) + " where " +
                              std::to_string(waves_.size()) + " comes next");
      }
      waves_.push_back(DataWave{group.idWave, {}});
    }
    waves_.back().groups.push_back(group);
  }
}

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
  static const std::vector<int> kNoDrops(kItemCount, 0);
  const DataGroupInWave* g = groupAt(wave, group);
  return g ? g->rateItem : kNoDrops;
}

std::vector<TypeOfMonster> DataWareHouse::getListAllTypeMonsterInLevel() const {
  bool present[kMonsterCount] = {};
  for (const DataGroupInWave& group : groups_) present[group.idMonster] = true;
  std::vector<TypeOfMonster> kinds;
  for (int kind = 0; kind < kMonsterCount; ++kind) {
    if (present[kind]) kinds.push_back(static_cast<TypeOfMonster>(kind));
  }
  return kinds;
}
