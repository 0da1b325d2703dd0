/*
 * Each read asks present() whether the column exists before touching the row, and the number reads
 * then convert the field through the shared parsers. A failure does not stop a read: the first one
 * leaves its message in problem_, a usable value is returned, and reportTo() passes the message to
 * the table once the reads are done.
 */
#include "data/RowReader.h"

#include "data/TextFields.h"

// Only the first problem is kept, so later ones build no message.
bool RowReader::present(std::size_t column) {
  if (column < row_.size()) return true;
  if (problem_.empty()) {
    problem_ = "column " + std::to_string(column) + " missing (" + std::to_string(row_.size()) + " columns)";
  }
  return false;
}

void RowReader::noteNotANumber(std::size_t column) {
  if (problem_.empty()) problem_ = "column " + std::to_string(column) + " is not a number";
}

int RowReader::integer(std::size_t column) {
  if (!present(column)) return 0;
  int value = 0;
  if (!parseIntField(row_[column], value)) noteNotANumber(column);
  // A number the parser saturated at the int limit is caught here too: 5000000 becomes 1000000,
  // and -5000000 becomes -1000000.
  if (value > kLargestNumber || value < -kLargestNumber) {
    if (problem_.empty())
      problem_ = "column " + std::to_string(column) + " holds " + std::to_string(value) + ", beyond " +
                 std::to_string(kLargestNumber);
    value = value > 0 ? kLargestNumber : -kLargestNumber;
  }
  return value;
}

float RowReader::decimal(std::size_t column) {
  if (!present(column)) return 0.0f;
  float value = 0.0f;
  if (!parseFloatField(row_[column], value)) noteNotANumber(column);
  return value;
}

std::string RowReader::text(std::size_t column) { return present(column) ? row_[column] : std::string(); }

// A start past the last column gives an empty list and notes no problem.
std::vector<int> RowReader::integersFrom(std::size_t first) {
  std::vector<int> values;
  for (std::size_t column = first; column < row_.size(); ++column) values.push_back(integer(column));
  return values;
}

void RowReader::reportTo(const TableFile& table, std::size_t row) const {
  if (!problem_.empty()) table.complain(row, problem_);
}
