#pragma once
// A throw-away asset root and progress store for the data tests. The balance
// fixtures are kept as plain CSV and written out the way the generator ships
// them (encoded where the table format says so).

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "data/TableFormats.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"

namespace datatest {

inline std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Sandbox {
 public:
  explicit Sandbox(bool withTables = true) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gd-data-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "Data");
    if (withTables) {
      for (const TableFormat& format : kTableFormats) {
        const std::string name(format.name);
        writeTable(name, readWhole(std::filesystem::path(GD_TEST_FIXTURES) / "data/tables" / name));
      }
    }
    engine::FileLookup::instance().setAssetRoot(root_.string());
    engine::FileLookup::instance().setSearchPaths({"Data"});
    engine::KeyValueStore::instance().open((root_ / "store").string());
    engine::resetDiagnostics();
    engine::setLogSink([this](engine::LogLevel, std::string_view subsystem, std::string_view message) {
      log_.push_back(std::string(subsystem) + ": " + std::string(message));
    });
  }

  ~Sandbox() {
    endProcess();
    engine::KeyValueStore::instance().close();
    engine::setLogSink({});
    engine::resetDiagnostics();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // A table from plain text, encoded if its format says so.
  void writeTable(const std::string& name, const std::string& plain) {
    const TableFormat* format = tableFormatNamed(name);
    writeRaw("Data/" + name, format && format->encoded ? encodeText(plain, format->headerLines) : plain);
  }
  void writeRaw(const std::string& relative, const std::string& bytes) {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    engine::FileLookup::instance().setAssetRoot(root_.string());  // drops cached misses
  }
  void removeFile(const std::string& relative) { std::filesystem::remove(root_ / relative); }

  // Ends the singletons as a process end would; the store file stays.
  void endProcess() {
    DataWareHouse::destroy();
    DataUser::destroy();
  }
  DataWareHouse& start() { return *DataWareHouse::shareInstance(); }

  const std::vector<std::string>& log() const { return log_; }
  bool logMentions(const std::string& text) const {
    for (const auto& line : log_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::filesystem::path root_;
  std::vector<std::string> log_;
};

}  // namespace datatest
