#pragma once
// A throw-away asset root and progress store for the data tests. The balance
// fixtures are kept as plain CSV and written out the way the generator ships
// them (encoded where the table format says so).

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "data/TableFormats.h"
#include "engine/file_lookup.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace datatest {

using testsupport::readWhole;

class Sandbox {
 public:
  explicit Sandbox(bool withTables = true) {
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
    log_.clear();
  }

  ~Sandbox() {
    endProcess();
    engine::KeyValueStore::instance().close();
  }

  // A table from plain text, encoded if its format says so.
  void writeTable(const std::string& name, const std::string& plain) {
    const TableFormat* format = tableFormatNamed(name);
    writeRaw("Data/" + name, format && format->encoded ? encodeText(plain, format->headerLines) : plain);
  }
  void writeRaw(const std::string& relative, const std::string& bytes) {
    root_.write(relative, bytes);
    engine::FileLookup::instance().setAssetRoot(root_.string());  // drops cached misses
  }
  void removeFile(const std::string& relative) { std::filesystem::remove(root_ / relative); }

  // Ends the singletons as a process end would; the store file stays.
  void endProcess() {
    DataWareHouse::destroy();
    DataUser::destroy();
  }
  DataWareHouse& start() { return *DataWareHouse::shareInstance(); }

  const testsupport::LogCapture& log() const { return log_; }
  bool logMentions(const std::string& text) const { return log_.mentions(text); }

 private:
  testsupport::TempDir root_{"gd-data"};
  testsupport::LogCapture log_;
};

}  // namespace datatest
