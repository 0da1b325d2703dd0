#pragma once
// The persistent key-value store: integers, booleans and strings by string
// key, in one SQLite file (WAL journal, synchronous NORMAL). A write is in
// the database once the call returns, so a killed process keeps it; no write
// waits for an fsync, so writes are cheap enough for the frame loop.
// A stored value of another kind than the one asked for reads as the default.
//
// The file is checked when it is opened, and a damaged one (or a corruption
// error later) is set aside as "<file>.damaged": every value it still gives
// is kept, the last good copy fills in the rest, one log line says so, and
// play goes on in a fresh file. A file that is missing or holds nothing while
// a last good copy holds values is damage too: the copy is restored, so a
// save point never replaces the copy with less than it holds. A file that
// can be read but not written is read into memory; changes are then not
// kept, and the log says that once.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
 public:
  static KeyValueStore& instance();

  // The file `fileName` under `dataDir` (created if needed). Closes any open
  // file. Until a file is open, reads give defaults and writes are kept in
  // memory only, and one warning is logged. False when changes will not be
  // kept.
  bool open(const std::string& dataDir, const std::string& fileName = kFileName);
  void close();
  bool isOpen() const;
  // The file could be read but not written: its values are in memory.
  bool isReadOnly() const;
  std::string filePath() const;

  // The game's save points: writes the file refused before (disk full) are
  // tried again, the file is checked and synced, and it is copied to the
  // last good copy "<file>.last-good", replaced atomically: two syncs of the
  // disk in all. False, logged every time, when something could not be kept;
  // the store is never left worse than before. Inside a SaveMoment the save
  // point is made when the moment ends, and true means only that it is due.
  bool savePoint();

  // One moment of the game that writes several values and makes save
  // points (the end of a battle): its writes are one transaction, so a kill
  // keeps all of them or none, and its save points are one, at its end.
  // Moments may nest; the outermost one counts.
  class SaveMoment {
   public:
    SaveMoment();
    ~SaveMoment();
    SaveMoment(const SaveMoment&) = delete;
    SaveMoment& operator=(const SaveMoment&) = delete;
  };

  // $XDG_DATA_HOME/`folder`, else $HOME/.local/share/`folder`; empty when
  // neither can be found.
  static std::string defaultDataDir(const std::string& folder);
  // The file name when the caller names none.
  static constexpr const char* kFileName = "store.sqlite";
  static constexpr const char* kLastGoodSuffix = ".last-good";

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
  // Warns once that values live in memory only; silent after an open() that
  // failed, which has said so already.
  void warnIfNotOpen() const;
  void beginMoment();
  void endMoment();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
