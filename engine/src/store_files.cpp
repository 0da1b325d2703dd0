#include "store_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;

// SQLite leaves the handle null when it cannot allocate a connection, so there is no connection to
// ask for a message.
std::string messageOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// A file name as an SQLite URI; only the characters URIs give a meaning to
// are escaped.
std::string uriOf(const std::string& file) {
  std::string uri = "file:";
  for (unsigned char c : file) {
    // Unescaped, "a?b.db" would end at the question mark and the rest would be read as parameters;
    // it becomes "file:a%3Fb.db".
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += char(c);
    }
  }
  return uri;
}

// Steps `sql` over the rows of `entries` into `rows` until the end or the
// first error; false with the error when it did not reach the end.
bool scan(sqlite3* db, const char* sql, std::map<std::string, StoreEntry>& rows, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    problem = messageOf(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(stmt, 0);
    if (!key) continue;
    // A row met by both the forward and the backward scan lands on the same key and stays one
    // entry.
    rows.insert_or_assign(
        std::string(reinterpret_cast<const char*>(key), size_t(sqlite3_column_bytes(stmt, 0))),
        StoreEntry::fromColumns(stmt, 1, 2));
  }
  if (rc != SQLITE_DONE) problem = messageOf(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

bool syncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool quickCheck(sqlite3* db, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  // The argument 1 stops the check at the first problem; a sound database answers with the single
  // row "ok".
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK) {
    problem = messageOf(db);
    return false;
  }
  int rc = sqlite3_step(stmt);
  bool ok = false;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    problem = text ? reinterpret_cast<const char*>(text) : "no answer";
    ok = problem == "ok";
  } else {
    problem = messageOf(db);
  }
  sqlite3_finalize(stmt);
  // On success `problem` holds the word "ok" at this point, which a caller would take for an
  // error.
  if (ok) problem.clear();
  return ok;
}

bool readRows(const std::string& file, bool ignoreLocks, StoreRows& rows, std::string& problem) {
  rows.clear();
  problem.clear();
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    problem = "no such file";
    return false;
  }
  sqlite3* db = nullptr;
  const std::string name = ignoreLocks ? uriOf(file) + "?immutable=1" : file;
  int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (ignoreLocks ? SQLITE_OPEN_URI : 0);
  if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    problem = messageOf(db);
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 500);
  std::map<std::string, StoreEntry> found;
  bool whole = scan(db, "SELECT key, kind, value FROM entries ORDER BY key", found, problem);
  if (!whole) {
    // With keys a to z and a bad page at m, the first scan gives a to l and this one z down to n.
    // Its own error is dropped so that `problem` keeps the first one.
    std::string ignored;
    scan(db, "SELECT key, kind, value FROM entries ORDER BY key DESC", found, ignored);
  }
  // A scan can reach the end although another part of the file is damaged. The rows are still
  // returned then, but the result is false.
  if (whole && !quickCheck(db, problem)) whole = false;
  sqlite3_close(db);
  rows.assign(found.begin(), found.end());
  return whole;
}

bool writeCopy(sqlite3* from, const std::string& copyFile, std::string& problem) {
  const std::string temporary = copyFile + ".new";
  std::error_code ec;
  fs::remove(temporary, ec);
  sqlite3* to = nullptr;
  bool ok =
      sqlite3_open_v2(temporary.c_str(), &to,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_busy_timeout(to, 2000);
    // The temporary file is worthless until it is renamed, so nothing in it
    // needs a journal or a sync of its own: one sync of the whole file below.
    ok = sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) ==
         SQLITE_OK;
  }
  if (ok) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    // A plain rollback-journal file: readable even where no -shm can be made.
    ok = ok && sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (!ok) problem = messageOf(to);
  if (sqlite3_close(to) != SQLITE_OK && ok) {
    problem = "cannot close the new copy";
    ok = false;
  }
  if (ok && !syncPath(temporary, O_RDWR)) {
    problem = "cannot sync the new copy";
    ok = false;
  }
  if (ok) {
    fs::rename(temporary, copyFile, ec);
    if (ec) {
      problem = ec.message();
      ok = false;
    }
  }
  if (!ok) {
    fs::remove(temporary, ec);
    return false;
  }
  // The folder is not synced: a power cut may undo the rename, which leaves
  // the copy before, whole and checked too; the store itself is synced.
  return true;
}

bool syncLog(const std::string& file, std::string& problem) {
  int fd = ::open((file + "-wal").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return true;
  const bool ok = fd >= 0 && ::fdatasync(fd) == 0;
  if (!ok) problem = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace engine
