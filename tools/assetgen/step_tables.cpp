// Balance tables, wave scripts and credits: the repository keeps them as
// readable text; the game reads most tables in the encoded text form.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/EncodedText.h"
#include "data/TableFormats.h"
#include "data/TextFields.h"
#include "step.h"

namespace {

// A missing source is an authoring mistake: stop the build instead of
// shipping a game that silently loads an empty table.
std::string readSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "assetgen tables: missing source %s\n", path.string().c_str());
    std::exit(1);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A short table or row would only show in the game, as zeros and a log line:
// stop the build instead. Blank lines are skipped in lists of any length.
void checkShape(const std::string& text, const TableFormat& format, const std::string& file) {
  const auto lines = splitLines(text);
  std::size_t rows = 0;
  for (std::size_t i = format.headerLines; i < lines.size(); ++i) {
    const bool blank = lines[i].empty() || lines[i] == "\r";
    if (blank && format.rows == 0) continue;
    ++rows;
    const std::size_t fields = splitFields(lines[i], ',').size();
    if (fields < format.columns) {
      std::fprintf(stderr, "assetgen tables: %s line %zu has %zu fields, %zu needed\n", file.c_str(), i + 1,
                   fields, format.columns);
      std::exit(1);
    }
  }
  if (rows < format.rows) {
    std::fprintf(stderr, "assetgen tables: %s has %zu rows, %zu needed\n", file.c_str(), rows, format.rows);
    std::exit(1);
  }
}

void writeTables(const assetgen::Context& ctx) {
  const auto source = ctx.source / "data";
  for (const TableFormat& table : kTableFormats) {
    const std::string name(table.name);
    std::string text = readSource(source / name);
    checkShape(text, table, name);
    if (table.encoded) text = encodeText(text, table.headerLines);
    assetgen::writeFileIfChanged(ctx.data() / name, text);
  }
  // The repository keeps the wave scripts as the game reads them, plain.
  static_assert(!table_formats::kWaveScript.encoded);
  for (int world = 0; world < kWorldCount; ++world) {
    for (int level = 0; level < kLevelsPerWorld; ++level) {
      const std::filesystem::path name = waveScriptName(world, level);
      const std::string text = readSource(source / name.lexically_relative("Data"));
      checkShape(text, table_formats::kWaveScript, name.string());
      assetgen::writeFileIfChanged(ctx.out / name, text);
    }
  }
  assetgen::writeFileIfChanged(ctx.tiny("UI/UI_About") / "aboutInfo.plist",
                               readSource(ctx.source / "credits" / "aboutInfo.plist"));
}

}  // namespace

ASSETGEN_STEP(tables, "tables", 0, writeTables);
