#include "engine/key_value_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/log.h"
#include "engine/string_hash.h"
#include "store_checkpointer.h"
#include "store_entry.h"
#include "store_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = StoreKind;
using Entry = StoreEntry;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

// SQLite treats a null text pointer as SQL NULL; an empty view must stay "".
const char* textData(std::string_view s) { return s.data() ? s.data() : ""; }

bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// The file is there but this process cannot write it (read-only folder or
// file, another process holding a lock): its values can still be read.
bool isUnwritable(int code) {
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_BUSY || code == SQLITE_LOCKED ||
         code == SQLITE_PERM || code == SQLITE_AUTH || code == SQLITE_IOERR;
}

// SQLite lengths are ints and its strings at most a billion bytes.
bool fits(std::string_view s) { return s.size() < 1'000'000'000; }

}  // namespace

struct KeyValueStore::Impl {
  sqlite3* db = nullptr;
  std::string path;         // the open file; empty while the store lives in memory
  std::string readFrom;     // the file values were read from when it cannot be written
  bool openFailed = false;  // the last open() failed and said so
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  StoreCheckpointer checkpointer;

  // What the file holds for each key read or written so far. Reads are served
  // from this mirror, so the many per-frame reads cost a hash lookup, not a
  // query; every write still goes to the file before it returns.
  StringMap<Entry> mirror;
  // Keys whose last write the file refused (disk full): tried again at the
  // next save point.
  std::set<std::string, std::less<>> unsaved;
  bool recovering = false;
  // An open SaveMoment: its depth, the keys it has written so far (kept by
  // its transaction only until it commits) and whether a save point is due.
  int momentDepth = 0;
  std::set<std::string, std::less<>> momentKeys;
  bool momentSavePoint = false;

  ~Impl() { disconnect(); }

  std::string copyPath() const { return path + kLastGoodSuffix; }

  void disconnect() {
    checkpointer.stop();
    for (sqlite3_stmt** s : {&select, &upsert, &erase}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    path.clear();
  }

  void forget() {
    mirror.clear();
    unsaved.clear();
    readFrom.clear();
  }

  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  bool prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  }

  // Opens `file` (":memory:" for the unopened state), checks it and prepares
  // everything. On failure the connection is closed again; the SQLite result
  // code and message say why (a failed check gives SQLITE_CORRUPT).
  bool connect(const std::string& file, int& code, std::string& error) {
    disconnect();
    bool ok =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_busy_timeout(db, 2000);
      // WAL with synchronous NORMAL: a commit is in the log file before the
      // call returns (a killed process keeps it), and only checkpoints sync.
      ok = exec("PRAGMA page_size=4096") && exec("PRAGMA journal_mode=WAL") &&
           exec("PRAGMA synchronous=NORMAL") && exec("PRAGMA journal_size_limit=4194304") && exec(kSchema);
    }
    if (ok && file != ":memory:" && sqlite3_db_readonly(db, "main") == 1) {
      code = SQLITE_READONLY;
      error = "the file is read-only";
      disconnect();
      return false;
    }
    if (ok && file != ":memory:" && !quickCheck(db, error)) {
      code = isDamage(sqlite3_errcode(db)) ? sqlite3_errcode(db) : SQLITE_CORRUPT;
      disconnect();
      return false;
    }
    ok = ok && prepare("SELECT kind, value FROM entries WHERE key = ?1", &select) &&
         prepare("INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)", &upsert) &&
         prepare("DELETE FROM entries WHERE key = ?1", &erase);
    if (!ok) {
      code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
      error = db ? sqlite3_errmsg(db) : "out of memory";
      disconnect();
      return false;
    }
    if (file == ":memory:") return true;
    if (!checkpointer.start(db, file)) {
      // Better the occasional slow write than a log that grows forever.
      sqlite3_wal_autocheckpoint(db, StoreCheckpointer::kPagesPerCheckpoint);
    }
    path = file;
    return true;
  }

  void connectMemory() {
    int code;
    std::string error;
    connect(":memory:", code, error);
  }

  // Steps `stmt` with `key` bound as ?1; `onRow` sees the row if there is one.
  template <typename OnRow>
  int run(sqlite3_stmt* stmt, std::string_view key, OnRow onRow) {
    if (!stmt) return SQLITE_MISUSE;
    sqlite3_bind_text(stmt, 1, textData(key), int(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) onRow(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
  }

  const Entry& entry(std::string_view key) {
    if (auto it = mirror.find(key); it != mirror.end()) return it->second;
    Entry e;
    int rc = run(select, key, [&](sqlite3_stmt* s) { e = Entry::fromColumns(s, 0, 1); });
    if (isDamage(rc) && recover(sqlite3_errmsg(db))) {
      if (auto it = mirror.find(key); it != mirror.end()) return it->second;
      e = Entry{};
      rc = run(select, key, [&](sqlite3_stmt* s) { e = Entry::fromColumns(s, 0, 1); });
    }
    return mirror.emplace(std::string(key), std::move(e)).first->second;
  }

  // Puts `e` (absent: removes the key) into the file; the SQLite result.
  int store(std::string_view key, const Entry& e) {
    if (!e.present) return run(erase, key, [](sqlite3_stmt*) {});
    if (!upsert) return SQLITE_MISUSE;
    sqlite3_bind_int(upsert, 2, e.kind);
    if (e.columnType == SQLITE_TEXT)
      sqlite3_bind_text(upsert, 3, textData(e.text), int(e.text.size()), SQLITE_STATIC);
    else
      sqlite3_bind_int64(upsert, 3, e.number);
    return run(upsert, key, [](sqlite3_stmt*) {});
  }

  // Writes `e` under `key` unless the file already holds exactly that.
  void write(std::string_view key, Entry e) {
    if (!fits(key) || !fits(e.text)) {
      logOnce("store:too-long", LogLevel::Error, "store", "refused a key or value over a billion bytes");
      return;
    }
    const Entry& old = entry(key);
    if (old.sameAs(e)) return;
    int rc = store(key, e);
    if (isDamage(rc) && recover(sqlite3_errmsg(db))) rc = store(key, e);
    // Even when the file refuses the write (disk full), play goes on with
    // the new value; the next save point tries it again.
    if (rc == SQLITE_DONE) {
      if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
      if (momentDepth > 0 && !sqlite3_get_autocommit(db)) momentKeys.emplace(key);
    } else if (rc != SQLITE_MISUSE) {
      unsaved.emplace(key);
      logOnce("store:write:" + std::to_string(rc), LogLevel::Error, "store",
              "write of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db));
    }
    mirror.insert_or_assign(std::string(key), std::move(e));
  }

  // Writes again, in one transaction, what the file refused before. Damage
  // found on the way is recovered from, which writes them too.
  bool flushUnsaved(std::string& problem) {
    if (unsaved.empty()) return true;
    bool ok = exec("BEGIN IMMEDIATE");
    for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) {
      auto found = mirror.find(*it);
      ok = found == mirror.end() || store(*it, found->second) == SQLITE_DONE;
    }
    ok = ok && exec("COMMIT");
    if (ok) {
      unsaved.clear();
      return true;
    }
    const bool damaged = isDamage(sqlite3_errcode(db));
    problem = sqlite3_errmsg(db);
    exec("ROLLBACK");
    return damaged && recover(problem);
  }

  // Commits the moment's transaction. What it cannot commit is kept in
  // memory and written again at the next save point, like any refused write.
  void commitMoment() {
    if (path.empty() || sqlite3_get_autocommit(db)) {
      momentKeys.clear();
      return;
    }
    if (!exec("COMMIT")) {
      const std::string problem = sqlite3_errmsg(db);
      const bool damaged = isDamage(sqlite3_errcode(db));
      exec("ROLLBACK");
      unsaved.insert(momentKeys.begin(), momentKeys.end());
      if (!momentSavePoint)
        logError("store", std::to_string(momentKeys.size()) + " changes could not be written to \"" + path +
                              "\" (" + problem +
                              "); they are kept in memory and tried again at the next save point");
      momentKeys.clear();
      if (damaged) recover(problem);
      return;
    }
    momentKeys.clear();
  }

  // What `file`'s last good copy holds, when it can be read at all.
  static StoreRows copyRows(const std::string& file) {
    StoreRows rows;
    std::string problem;
    readRows(file + kLastGoodSuffix, true, rows, problem);
    return rows;
  }

  bool holdsNothing() {
    sqlite3_stmt* any = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM entries LIMIT 1", -1, &any, nullptr) != SQLITE_OK) return false;
    const bool none = sqlite3_step(any) == SQLITE_DONE;
    sqlite3_finalize(any);
    return none;
  }

  // The damaged file is moved aside with its log, every row it still gives
  // is kept, the last good copy fills in the rest, and this session's own
  // values win over both. Play goes on in a fresh file. `state` says what
  // was wrong when it was not damage found by SQLite ("was missing").
  bool recover(const std::string& why, const std::string& state = "was damaged") {
    if (recovering || path.empty()) return false;
    recovering = true;
    const std::string file = path, copy = copyPath(), aside = file + ".damaged";
    disconnect();
    std::error_code ec;
    const bool wasThere = fs::exists(file, ec);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(aside + suffix, ec);
    fs::rename(file, aside, ec);
    fs::rename(file + "-wal", aside + "-wal", ec);
    fs::remove(file + "-shm", ec);

    StoreRows salvaged, restored;
    std::string salvageProblem, copyProblem;
    readRows(aside, false, salvaged, salvageProblem);
    bool copyWhole = readRows(copy, true, restored, copyProblem);
    StringMap<Entry> merged;
    std::set<std::string, std::less<>> fromCopy;
    if (copyWhole)
      for (auto& [key, e] : restored) {
        merged.insert_or_assign(key, e);
        fromCopy.insert(key);
      }
    auto overlay = [&](const std::string& key, const Entry& e) {
      if (e.present)
        merged.insert_or_assign(key, e);
      else
        merged.erase(key);
      fromCopy.erase(key);
    };
    for (auto& [key, e] : salvaged) overlay(key, e);
    for (auto& [key, e] : mirror) overlay(key, e);

    int code = SQLITE_OK;
    std::string error;
    bool ok = connect(file, code, error);
    if (ok) {
      ok = exec("BEGIN IMMEDIATE");
      for (auto& [key, e] : merged) ok = ok && store(key, e) == SQLITE_DONE;
      ok = ok && exec("COMMIT");
      if (!ok) exec("ROLLBACK");
    }
    std::string line = "\"" + file + "\" " + state + (why.empty() ? "" : " (" + why + ")");
    if (wasThere) {
      line += "; kept " + std::to_string(salvaged.size()) + " values it still held";
      line += copyWhole ? ", " + std::to_string(fromCopy.size()) + " more from the last good copy"
                        : ", no last good copy to restore from";
      line += "; the damaged file is now \"" + aside + "\"";
    } else {
      line += copyWhole ? "; restored " + std::to_string(fromCopy.size()) + " values from the last good copy"
                        : "; no last good copy to restore from";
    }
    if (!ok) line += "; the fresh file cannot be written (" + error + "), progress lives in memory only";
    logError("store", line);
    if (!ok) {
      connectMemory();
      for (auto& [key, e] : merged) mirror.insert_or_assign(key, e);
    } else {
      mirror.clear();
      unsaved.clear();
    }
    recovering = false;
    return ok;
  }

  // The file (or, when even reading it is refused, its last good copy) is
  // read into memory; changes from now on are not kept.
  void openReadOnly(const std::string& file, const std::string& why) {
    StoreRows rows;
    std::string problem;
    std::string source = file;
    bool whole = readRows(file, false, rows, problem);
    if (!whole && rows.empty()) whole = readRows(file, true, rows, problem);
    if (!whole && rows.empty()) {
      source = file + kLastGoodSuffix;
      whole = readRows(source, true, rows, problem);
    }
    connectMemory();
    for (auto& [key, e] : rows) mirror.insert_or_assign(key, e);
    std::string line = "cannot write \"" + file + "\" (" + why + "); ";
    // With nothing read the store is as good as unopened, and this line says so.
    openFailed = rows.empty() && !whole;
    if (openFailed)
      line += "nothing could be read from it";
    else
      line += "read " + std::to_string(rows.size()) + " values from \"" + source + "\"";
    logError("store", line + "; changes made in this session will not be kept");
    readFrom = source;
  }
};

KeyValueStore& KeyValueStore::instance() {
  static KeyValueStore store;
  return store;
}

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) { close(); }

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::open(const std::string& dataDir, const std::string& fileName) {
  close();
  std::error_code ec;
  if (dataDir.empty()) {
    logError("store", "no data folder to keep progress in; progress lives in memory only");
    impl_->openFailed = true;
    return false;
  }
  fs::create_directories(dataDir, ec);
  if (ec) {
    logError("store",
             "cannot create \"" + dataDir + "\": " + ec.message() + "; progress lives in memory only");
    impl_->openFailed = true;
    return false;
  }
  std::string file = (fs::path(dataDir) / fileName).string();
  int code = SQLITE_OK;
  std::string error;
  impl_->forget();
  // A file that is gone, or was cut to nothing, has lost progress the last
  // good copy still holds; a fresh file here would soon replace the copy.
  const bool missing = !fs::exists(file, ec);
  const bool empty = !missing && fs::file_size(file, ec) == 0;
  if ((missing || empty) && !Impl::copyRows(file).empty()) {
    impl_->path = file;
    if (impl_->recover("", missing ? "was missing" : "was empty")) return true;
    close();
    impl_->openFailed = true;
    return false;
  }
  if (impl_->connect(file, code, error)) {
    if (!impl_->holdsNothing() || Impl::copyRows(file).empty()) return true;
    if (impl_->recover("", "held no values")) return true;
    close();
    impl_->openFailed = true;
    return false;
  }
  if (isDamage(code)) {
    // Recovery works on the open file's name.
    impl_->path = file;
    if (impl_->recover(error)) return true;
    close();
    impl_->openFailed = true;
    return false;
  }
  if (isUnwritable(code) && fs::exists(file, ec)) {
    impl_->openReadOnly(file, error);
    return false;
  }
  logError("store", "cannot open \"" + file + "\": " + error + "; progress lives in memory only");
  close();
  impl_->openFailed = true;
  return false;
}

void KeyValueStore::close() {
  // A moment still open keeps what it wrote.
  if (impl_->momentDepth > 0) impl_->commitMoment();
  impl_->openFailed = false;
  impl_->forget();
  impl_->connectMemory();
}

bool KeyValueStore::isOpen() const { return !impl_->path.empty(); }

bool KeyValueStore::isReadOnly() const { return !impl_->readFrom.empty(); }

std::string KeyValueStore::filePath() const { return impl_->path; }

bool KeyValueStore::savePoint() {
  Impl& s = *impl_;
  if (s.momentDepth > 0) {
    s.momentSavePoint = true;
    return true;
  }
  if (s.path.empty()) {
    // A failed open has said already that progress will not be kept.
    if (!s.openFailed)
      logOnce("store:save-point:memory", LogLevel::Warning, "store",
              "save point without a store file; progress will not be kept");
    return false;
  }
  std::string problem;
  if (!s.flushUnsaved(problem)) {
    logError("store", "save point: " + std::to_string(s.unsaved.size()) +
                          " changes could not be written to \"" + s.path + "\" (" + problem +
                          "); they are kept in memory and tried again at the next");
    return false;
  }
  if (!quickCheck(s.db, problem) && (!s.recover(problem) || !quickCheck(s.db, problem))) return false;
  if (!syncLog(s.path, problem)) {
    logError("store", "save point: cannot sync \"" + s.path + "\" (" + problem +
                          "); the last good copy before is kept");
    return false;
  }
  if (!writeCopy(s.db, s.copyPath(), problem)) {
    logError("store", "save point: cannot write the last good copy \"" + s.copyPath() + "\" (" + problem +
                          "); the one before is kept");
    return false;
  }
  return true;
}

KeyValueStore::SaveMoment::SaveMoment() { instance().beginMoment(); }

KeyValueStore::SaveMoment::~SaveMoment() { instance().endMoment(); }

void KeyValueStore::beginMoment() {
  Impl& s = *impl_;
  if (s.momentDepth++ > 0) return;
  s.momentKeys.clear();
  s.momentSavePoint = false;
  // Without the transaction (another process holds the file) each write
  // still lands on its own.
  if (!s.path.empty()) s.exec("BEGIN IMMEDIATE");
}

void KeyValueStore::endMoment() {
  Impl& s = *impl_;
  if (s.momentDepth == 0 || --s.momentDepth > 0) return;
  s.commitMoment();
  if (s.momentSavePoint) {
    s.momentSavePoint = false;
    savePoint();
  }
}

std::string KeyValueStore::defaultDataDir(const std::string& folder) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + folder;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/" + folder;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
    return std::string(entry->pw_dir) + "/.local/share/" + folder;
  return {};
}

void KeyValueStore::warnIfNotOpen() const {
  if (!isOpen() && !isReadOnly() && !impl_->openFailed)
    logOnce("store:not-open", LogLevel::Warning, "store",
            "used before open(); values are kept in memory only");
}

int KeyValueStore::getInteger(std::string_view key, int defaultValue) {
  warnIfNotOpen();
  if (!fits(key)) return defaultValue;
  const Entry& e = impl_->entry(key);
  bool usable = e.holds(Kind::Integer, SQLITE_INTEGER) && e.number >= INT_MIN && e.number <= INT_MAX;
  return usable ? int(e.number) : defaultValue;
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) {
  warnIfNotOpen();
  if (!fits(key)) return defaultValue;
  const Entry& e = impl_->entry(key);
  return e.holds(Kind::Bool, SQLITE_INTEGER) ? e.number != 0 : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) {
  warnIfNotOpen();
  if (!fits(key)) return std::string(defaultValue);
  const Entry& e = impl_->entry(key);
  return e.holds(Kind::String, SQLITE_TEXT) ? e.text : std::string(defaultValue);
}

void KeyValueStore::setInteger(std::string_view key, int value) {
  warnIfNotOpen();
  impl_->write(key, Entry::ofNumber(Kind::Integer, value));
}

void KeyValueStore::setBool(std::string_view key, bool value) {
  warnIfNotOpen();
  impl_->write(key, Entry::ofNumber(Kind::Bool, value ? 1 : 0));
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  warnIfNotOpen();
  impl_->write(key, Entry::ofText(value));
}

bool KeyValueStore::hasKey(std::string_view key) {
  warnIfNotOpen();
  return fits(key) && impl_->entry(key).present;
}

void KeyValueStore::remove(std::string_view key) {
  warnIfNotOpen();
  if (!fits(key)) return;
  impl_->write(key, Entry{});
}

}  // namespace engine
