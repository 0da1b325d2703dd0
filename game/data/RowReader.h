#pragma once
// Typed reads of one table row by column. A missing column or a field with no
// number reads as 0 (or "") and is remembered, so the loader can log the first
// problem of the file instead of failing.

#include <cstddef>
#include <string>
#include <vector>

#include "data/TableFile.h"

class RowReader {
 public:
  explicit RowReader(const TableRow& row) : row_(row) {}

  // No balance figure comes near this (the largest is in the tens of
  // thousands); a larger one is damage, taken as this with its sign, so sums
  // and products of a few figures cannot overflow.
  static constexpr int kLargestNumber = 1'000'000;

  std::size_t columnCount() const { return row_.size(); }
  // Within -kLargestNumber..kLargestNumber.
  int integer(std::size_t column);
  float decimal(std::size_t column);
  std::string text(std::size_t column);
  // Every column from `first` to the end of the row.
  std::vector<int> integersFrom(std::size_t first);
  // Notes a problem when the row has fewer than `count` columns.
  void expectColumns(std::size_t count) {
    if (count > 0) present(count - 1);
  }
  // Logs the first problem met, if any, against `row` of `table`.
  void reportTo(const TableFile& table, std::size_t row) const;

 private:
  bool present(std::size_t column);
  void noteNotANumber(std::size_t column);

  const TableRow& row_;
  std::string problem_;
};
