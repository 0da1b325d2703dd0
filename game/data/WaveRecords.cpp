#include "data/WaveRecords.h"

#include "data/Catalogue.h"

namespace {
constexpr std::size_t kFirstRateColumn = 6;
}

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
