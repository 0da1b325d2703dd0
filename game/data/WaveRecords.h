#pragma once
// The records of a level's wave script "Data/Waves/World%i/Level%i.csv".

#include <functional>
#include <string>
#include <vector>

#include "data/RowReader.h"
#include "data/TableFile.h"

// One group line, in column order.
struct DataGroupInWave {
  int idWave = 0;
  int idGroup = 0;
  float timeDelayGroup = 0.0f;  // seconds before the group starts sending
  int idMonster = 0;            // TypeOfMonster
  int numberMonster = 0;
  float delayMonster = 0.0f;  // seconds between two monsters of the group
  std::vector<int> rateItem;  // drop chance in percent per TypeOfItem, at least seven entries
  // False when the line cannot be a group (too few columns, unknown kind);
  // `problem` then says why.
  static bool fromRow(RowReader& row, DataGroupInWave& group, std::string& problem);
};

struct DataWave {
  int idWave = 0;
  std::vector<DataGroupInWave> groups;
};

// A whole level: its group lines in file order, the same lines grouped into
// waves, and the score of killing every monster.
struct WaveScript {
  std::vector<DataGroupInWave> groups;
  std::vector<DataWave> waves;
  float maxScore = 0.0f;
  // Lines that cannot be groups are skipped and logged against the file.
  static WaveScript fromTable(const TableFile& table, const std::function<int(int kind)>& scoreOfKind);
};
