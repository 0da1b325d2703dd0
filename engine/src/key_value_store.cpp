#include "engine/key_value_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "engine/string_hash.h"
#include "store_checkpointer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What a row holds; a read of another kind gives the caller's default.
enum class Kind : int { Integer = 0, Bool = 1, String = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";

// SQLite treats a null text pointer as SQL NULL; an empty view must stay "".
const char* textData(std::string_view s) { return s.data() ? s.data() : ""; }

}  // namespace

struct KeyValueStore::Impl {
  sqlite3* db = nullptr;
  std::string path;  // empty while the store lives in memory only
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  StoreCheckpointer checkpointer;

  ~Impl() { shutDown(); }

  void shutDown() {
    checkpointer.stop();
    for (sqlite3_stmt** s : {&select, &upsert, &erase}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    path.clear();
    mirror.clear();
  }

  bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  bool prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  }

  // Opens `file` (":memory:" for the unopened state) and prepares everything.
  // On failure the connection is closed again; the SQLite result code and
  // message say why.
  bool connect(const std::string& file, int& code, std::string& error) {
    shutDown();
    bool ok =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_busy_timeout(db, 2000);
      // WAL with synchronous NORMAL: a commit is in the log file before the
      // call returns (a killed process keeps it), and only checkpoints sync.
      // The log is truncated back to a few megabytes after a checkpoint.
      ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
           exec("PRAGMA journal_size_limit=4194304") && exec(kSchema) &&
           prepare("SELECT kind, value FROM entries WHERE key = ?1", &select) &&
           prepare("INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)", &upsert) &&
           prepare("DELETE FROM entries WHERE key = ?1", &erase);
    }
    if (!ok) {
      code = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
      error = db ? sqlite3_errmsg(db) : "out of memory";
      shutDown();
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

  // What the file holds for one key. Reads are served from this mirror, so
  // the many per-frame reads cost a hash lookup, not a query; every write
  // still goes to the file before it returns.
  struct Entry {
    bool present = false;
    int kind = -1;
    int columnType = SQLITE_NULL;
    sqlite3_int64 number = 0;
    std::string text;
    bool holds(Kind k, int type) const { return present && kind == int(k) && columnType == type; }

    static Entry ofNumber(Kind k, sqlite3_int64 n) {
      Entry e;
      e.kind = int(k);
      e.columnType = SQLITE_INTEGER;
      e.number = n;
      return e;
    }
    static Entry ofText(std::string_view s) {
      Entry e;
      e.kind = int(Kind::String);
      e.columnType = SQLITE_TEXT;
      e.text = s;
      return e;
    }
  };
  StringMap<Entry> mirror;

  const Entry& entry(std::string_view key) {
    if (auto it = mirror.find(key); it != mirror.end()) return it->second;
    Entry e;
    run(select, key, [&](sqlite3_stmt* s) {
      e.present = true;
      e.kind = sqlite3_column_int(s, 0);
      e.columnType = sqlite3_column_type(s, 1);
      if (e.columnType == SQLITE_INTEGER) e.number = sqlite3_column_int64(s, 1);
      if (e.columnType == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(s, 1);
        if (text) e.text.assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(s, 1)));
      }
    });
    return mirror.emplace(std::string(key), std::move(e)).first->second;
  }

  // Writes `e` under `key` unless the file already holds exactly that.
  void write(std::string_view key, Entry e) {
    if (!fits(key) || !fits(e.text)) {
      logOnce("store:too-long", LogLevel::Error, "store", "refused a key or value over a billion bytes");
      return;
    }
    const Entry& old = entry(key);
    if (old.holds(Kind(e.kind), e.columnType) && old.number == e.number && old.text == e.text) return;
    if (!upsert) return;
    sqlite3_bind_int(upsert, 2, e.kind);
    if (e.columnType == SQLITE_TEXT)
      sqlite3_bind_text(upsert, 3, textData(e.text), int(e.text.size()), SQLITE_STATIC);
    else
      sqlite3_bind_int64(upsert, 3, e.number);
    int rc = run(upsert, key, [](sqlite3_stmt*) {});
    // Even when the file refuses the write (disk full), play goes on with
    // the new value; only its persistence is lost, and that is logged.
    if (rc != SQLITE_DONE)
      logOnce("store:write:" + std::to_string(rc), LogLevel::Error, "store",
              "write of \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(db));
    e.present = true;
    mirror.insert_or_assign(std::string(key), std::move(e));
  }

  // SQLite lengths are ints and its strings at most a billion bytes.
  static bool fits(std::string_view s) { return s.size() < 1'000'000'000; }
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
    return false;
  }
  fs::create_directories(dataDir, ec);
  if (ec) {
    logError("store",
             "cannot create \"" + dataDir + "\": " + ec.message() + "; progress lives in memory only");
    return false;
  }
  std::string file = (fs::path(dataDir) / fileName).string();
  int code = SQLITE_OK;
  std::string error;
  if (impl_->connect(file, code, error)) return true;
  if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
    // Locked by another process, no permission, ...: the file may be fine,
    // so it stays untouched.
    logError("store", "cannot open \"" + file + "\": " + error + "; progress lives in memory only");
    close();
    return false;
  }

  // A file that is not a database (or is damaged beyond use) is set aside,
  // not overwritten, and play goes on with a fresh store.
  std::string aside = file + ".unreadable";
  logError("store", "cannot use \"" + file + "\" (" + error + "); moved to \"" + aside + "\"");
  fs::remove(aside, ec);
  fs::rename(file, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(file + suffix, ec);
  if (impl_->connect(file, code, error)) return true;
  logError("store", "cannot open \"" + file + "\": " + error + "; progress lives in memory only");
  close();
  return false;
}

void KeyValueStore::close() {
  int code;
  std::string error;
  impl_->connect(":memory:", code, error);
}

bool KeyValueStore::isOpen() const { return !impl_->path.empty(); }

std::string KeyValueStore::filePath() const { return impl_->path; }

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

namespace {

void warnIfNotOpen(const KeyValueStore& store) {
  if (!store.isOpen())
    logOnce("store:not-open", LogLevel::Warning, "store",
            "used before open(); values are kept in memory only");
}

}  // namespace

int KeyValueStore::getInteger(std::string_view key, int defaultValue) {
  warnIfNotOpen(*this);
  if (!Impl::fits(key)) return defaultValue;
  const Impl::Entry& e = impl_->entry(key);
  bool usable = e.holds(Kind::Integer, SQLITE_INTEGER) && e.number >= INT_MIN && e.number <= INT_MAX;
  return usable ? int(e.number) : defaultValue;
}

bool KeyValueStore::getBool(std::string_view key, bool defaultValue) {
  warnIfNotOpen(*this);
  if (!Impl::fits(key)) return defaultValue;
  const Impl::Entry& e = impl_->entry(key);
  return e.holds(Kind::Bool, SQLITE_INTEGER) ? e.number != 0 : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) {
  warnIfNotOpen(*this);
  if (!Impl::fits(key)) return std::string(defaultValue);
  const Impl::Entry& e = impl_->entry(key);
  return e.holds(Kind::String, SQLITE_TEXT) ? e.text : std::string(defaultValue);
}

void KeyValueStore::setInteger(std::string_view key, int value) {
  warnIfNotOpen(*this);
  impl_->write(key, Impl::Entry::ofNumber(Kind::Integer, value));
}

void KeyValueStore::setBool(std::string_view key, bool value) {
  warnIfNotOpen(*this);
  impl_->write(key, Impl::Entry::ofNumber(Kind::Bool, value ? 1 : 0));
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  warnIfNotOpen(*this);
  impl_->write(key, Impl::Entry::ofText(value));
}

bool KeyValueStore::hasKey(std::string_view key) {
  warnIfNotOpen(*this);
  return Impl::fits(key) && impl_->entry(key).present;
}

void KeyValueStore::remove(std::string_view key) {
  warnIfNotOpen(*this);
  if (!Impl::fits(key)) return;
  int rc = impl_->run(impl_->erase, key, [](sqlite3_stmt*) {});
  if (rc != SQLITE_DONE && rc != SQLITE_MISUSE)
    logOnce("store:remove:" + std::to_string(rc), LogLevel::Error, "store",
            "removing \"" + std::string(key) + "\" failed: " + sqlite3_errmsg(impl_->db));
  impl_->mirror.insert_or_assign(std::string(key), Impl::Entry{});
}

}  // namespace engine
