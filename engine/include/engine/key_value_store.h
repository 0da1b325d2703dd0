#pragma once
// The persistent key-value store: integers, booleans and strings by string
// key, in one SQLite file (WAL journal, synchronous NORMAL). A write is in
// the database once the call returns, so a killed process keeps it; no write
// waits for an fsync, so writes are cheap enough for the frame loop.
// A stored value of another kind than the one asked for reads as the default.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  static KeyValueStore& instance();

  // The file `fileName` under `dataDir` (created if needed). Closes any open
  // file. Until a file is open, reads give defaults and writes are kept in
  // memory only, and one warning is logged.
  bool open(const std::string& dataDir, const std::string& fileName = kFileName);
  void close();
  bool isOpen() const;
  std::string filePath() const;

  // $XDG_DATA_HOME/`folder`, else $HOME/.local/share/`folder`; empty when
  // neither can be found.
  static std::string defaultDataDir(const std::string& folder);
  // The file name when the caller names none.
  static constexpr const char* kFileName = "store.sqlite";

  int getInteger(std::string_view key, int defaultValue = 0);
  void setInteger(std::string_view key, int value);
  bool getBool(std::string_view key, bool defaultValue = false);
  void setBool(std::string_view key, bool value);
  std::string getString(std::string_view key, std::string_view defaultValue = "");
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key);
  void remove(std::string_view key);

  ~KeyValueStore();

 private:
  KeyValueStore();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
