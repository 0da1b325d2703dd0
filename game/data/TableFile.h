#pragma once
// One table or wave file read whole through the file lookup: header lines
// skipped, data lines decoded when the file is encoded, then split at commas.
// Row n is the n-th data line; nothing is sorted or keyed. Trouble with the
// file (missing, damaged line, too few rows or columns) is logged once per
// file, naming it and the row, and the rows read as far as they go.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableFormats.h"

using TableRow = std::vector<std::string>;

class TableFile {
 public:
  static TableFile read(std::string_view name, std::size_t headerLines, bool encoded);
  static TableFile read(const TableFormat& format) {
    return read(format.name, format.headerLines, format.encoded);
  }
  // Rows from text already in memory (the same rules, no file access).
  static TableFile parse(std::string_view name, std::string_view text, std::size_t headerLines, bool encoded);

  const std::string& name() const { return name_; }
  std::size_t rowCount() const { return rows_.size(); }
  const std::vector<TableRow>& rows() const { return rows_; }
  // An empty row past the end, so a short file reads as zeros.
  const TableRow& row(std::size_t index) const;

  // Each logs (once per file) when the data falls short.
  void expectRows(std::size_t count) const;
  void complain(std::size_t row, std::string_view problem) const;

 private:
  std::string name_;
  std::vector<TableRow> rows_;
  std::size_t headerLines_ = 0;
  bool missing_ = false;  // already reported as a missing asset
};
