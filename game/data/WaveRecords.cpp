#include "data/WaveRecords.h"

#include "data/Catalogue.h"

namespace {

constexpr std::size_t kFirstRateColumn = 6;

// A trailing blank line (often a lone carriage return) is no group.
bool isBlankRow(const TableRow& row) {
  return row.empty() || (row.size() == 1 && (row[0].empty() || row[0] == "\r"));
}

}  // namespace

bool DataGroupInWave::fromRow(RowReader& row, DataGroupInWave& group, std::string& problem) {
  if (row.columnCount() <= kFirstRateColumn) {
    problem = "a group needs at least " + std::to_string(kFirstRateColumn + kItemCount) +
              " columns, this has " + std::to_string(row.columnCount());
    return false;
  }
  group = DataGroupInWave{};
  group.idWave = row.integer(0);
  group.idGroup = row.integer(1);
  group.timeDelayGroup = row.decimal(2);
  group.idMonster = row.integer(3);
  group.numberMonster = row.integer(4);
  group.delayMonster = row.decimal(5);
  group.rateItem = row.integersFrom(kFirstRateColumn);
  if (group.idMonster < 0 || group.idMonster >= kMonsterCount) {
    problem = "monster kind " + std::to_string(group.idMonster) + " is not one of the " +
              std::to_string(kMonsterCount) + " kinds";
    return false;
  }
  // A short rate list would be read past its end by the drop roll.
  if (group.rateItem.size() < static_cast<std::size_t>(kItemCount)) {
    row.expectColumns(kFirstRateColumn + kItemCount);
    group.rateItem.resize(kItemCount, 0);
  }
  if (group.numberMonster < 0) group.numberMonster = 0;
  return true;
}

WaveScript WaveScript::fromTable(const TableFile& table, const std::function<int(int kind)>& scoreOfKind) {
  WaveScript script;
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
    maxScore += static_cast<long long>(scoreOfKind(group.idMonster)) * group.numberMonster;
    script.groups.push_back(std::move(group));
  }
  script.maxScore = static_cast<float>(maxScore);

  // A line continues the wave of the line before it when it has the same wave
  // number; any other number starts a new wave at the end. Continuing the
  // last wave (rather than the wave at the position the number names) keeps a
  // file whose numbers do not run 0, 1, 2, ... inside the list.
  for (std::size_t i = 0; i < script.groups.size(); ++i) {
    const DataGroupInWave& group = script.groups[i];
    if (i == 0 || group.idWave != script.groups[i - 1].idWave) {
      if (group.idWave != static_cast<int>(script.waves.size())) {
        table.complain(i, "wave number " + std::to_string(group.idWave) + " where " +
                              std::to_string(script.waves.size()) + " comes next");
      }
      script.waves.push_back(DataWave{group.idWave, {}});
    }
    script.waves.back().groups.push_back(group);
  }
  return script;
}
