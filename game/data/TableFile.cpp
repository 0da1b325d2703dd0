/*
 * Loads comma-separated text into rows of strings. read fetches the file and hands it to parse,
 * which skips the headers, decodes if asked and splits each line. Complaints from parsing and from
 * later readers go through complain, which builds its message from name_ and headerLines_, so both
 * are set before any line is handled.
 */
#include "data/TableFile.h"

#include "data/EncodedText.h"
#include "data/TextFields.h"
#include "engine/file_lookup.h"
#include "engine/log.h"

TableFile TableFile::read(std::string_view name, std::size_t headerLines, bool encoded) {
  std::string text;
  if (!engine::FileLookup::instance().readFile(name, text)) {
    engine::reportMissingAsset("data", name);
    TableFile missing;
    missing.name_ = std::string(name);
    missing.headerLines_ = headerLines;
    missing.missing_ = true;
    return missing;
  }
  return parse(name, text, headerLines, encoded);
}

TableFile TableFile::parse(std::string_view name, std::string_view text, std::size_t headerLines,
                           bool encoded) {
  TableFile table;
  table.name_ = std::string(name);
  table.headerLines_ = headerLines;
  const auto lines = splitLines(text);
  std::string decoded;
  for (std::size_t i = headerLines; i < lines.size(); ++i) {
    std::string_view plain = lines[i];
    if (encoded) {
      // A line that fails to decode is reported but still stored as a row, so the rows after it
      // keep their indexes.
      if (!decodeLine(lines[i], decoded))
        table.complain(table.rows_.size(), "line is not whole encoded bytes");
      plain = decoded;
    }
    table.rows_.push_back(splitFields(plain, ','));
  }
  return table;
}

const TableRow& TableFile::row(std::size_t index) const {
  // Static, so the returned reference outlives the call.
  static const TableRow kEmpty;
  return index < rows_.size() ? rows_[index] : kEmpty;
}

void TableFile::expectRows(std::size_t count) const {
  if (rows_.size() >= count) return;
  complain(rows_.size(),
           "has " + std::to_string(rows_.size()) + " rows, " + std::to_string(count) + " expected");
}

void TableFile::complain(std::size_t row, std::string_view problem) const {
  if (missing_) return;
  const std::string where = name_ + " row " + std::to_string(row) + " (line " +
                            std::to_string(row + headerLines_ + 1) + "): " + std::string(problem);
  engine::logOnce("data-file:" + name_, engine::LogLevel::Warning, "data", where);
}
