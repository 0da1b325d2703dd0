/*
 * Hands SQLite a wrapper handle for each file it opens, with the system VFS's own handle stored
 * right behind it. Calls pass on to that handle, but while a fault is set, writes, truncations and
 * deletions are turned away before they reach it. install() has to run before the connections
 * under test are opened, because it fills the pointer that opening and deleting rely on. A test
 * can then switch fault() on and off under open connections and read refusedWrites() to see that
 * the fault was really met.
 */
#pragma once
// An SQLite VFS in front of the system one that makes writes fail on demand:
// as on a full disk (SQLITE_FULL), or as on a read-only file system (writes
// refused, no new file created). Installed as the default, so the store's
// own connections go through it.
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace failing_vfs {

enum class Fault { None, DiskFull, ReadOnly };

// A static inside an inline function is one object for the whole program, so each source file that
// includes this header sees the same fault.
inline std::atomic<Fault>& fault() {
  static std::atomic<Fault> f{Fault::None};
  return f;
}
inline std::atomic<int>& refusedWrites() {
  static std::atomic<int> n{0};
  return n;
}

// `base` must stay the first member: SQLite only knows a sqlite3_file*, and real() casts that
// pointer back to File.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
};

inline sqlite3_vfs*& realVfs() {
  static sqlite3_vfs* v = nullptr;
  return v;
}
inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Callers check for a fault first, so whatever is not DiskFull here is ReadOnly.
inline int refusal() {
  ++refusedWrites();
  return fault() == Fault::DiskFull ? SQLITE_FULL : SQLITE_READONLY;
}

inline int xClose(sqlite3_file* f) {
  int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
  return rc;
}
inline int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  return real(f)->pMethods->xRead(real(f), p, n, at);
}
inline int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  if (fault() != Fault::None) return refusal();
  return real(f)->pMethods->xWrite(real(f), p, n, at);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (fault() != Fault::None) return refusal();
  return real(f)->pMethods->xTruncate(real(f), size);
}
// Syncs are not refused: the content was already turned away in xWrite.
inline int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
inline int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
inline int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
inline int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
inline int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
inline int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
inline int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// SQLite uses the shared memory calls for the index of a write-ahead log. They pass through under
// a fault too, so a connection in that mode meets the refusal at its file writes.
inline int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
inline int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
inline int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return real(f)->pMethods->xFetch(real(f), at, n, out);
}
inline int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), at, p);
}

inline const sqlite3_io_methods& methods() {
  // The leading 3 is the table's version: it tells SQLite that the shared memory methods (from 2)
  // and xFetch and xUnfetch (from 3) are present. The entries must keep the order of the struct's
  // fields.
  static const sqlite3_io_methods m = {3,
                                       xClose,
                                       xRead,
                                       xWrite,
                                       xTruncate,
                                       xSync,
                                       xFileSize,
                                       xLock,
                                       xUnlock,
                                       xCheckReservedLock,
                                       xFileControl,
                                       xSectorSize,
                                       xDeviceCharacteristics,
                                       xShmMap,
                                       xShmLock,
                                       xShmBarrier,
                                       xShmUnmap,
                                       xFetch,
                                       xUnfetch};
  return m;
}

inline int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // The system's handle starts just past the wrapper, in the room that install() reserves through
  // szOsFile.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  std::memset(file->real, 0, size_t(realVfs()->szOsFile));
  // SQLite calls xClose even after a failed open if pMethods is set, so it stays null until there
  // is a system handle to close.
  f->pMethods = nullptr;
  // Opening an existing file still works with the create flag. A null name, a temporary file,
  // leaves `exists` at 0 and is refused.
  if (fault() == Fault::ReadOnly && (flags & SQLITE_OPEN_CREATE)) {
    int exists = 0;
    if (name) realVfs()->xAccess(realVfs(), name, SQLITE_ACCESS_EXISTS, &exists);
    if (!exists) {
      ++refusedWrites();
      return SQLITE_CANTOPEN;
    }
  }
  int rc = realVfs()->xOpen(realVfs(), name, file->real, flags, outFlags);
  // Decided by the system handle and not by `rc`: if a failed open left methods there, xClose must
  // still reach them.
  if (file->real->pMethods) f->pMethods = &methods();
  return rc;
}

inline int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  if (fault() != Fault::None) return refusal();
  return realVfs()->xDelete(realVfs(), name, syncDir);
}

// Puts the failing VFS in front of the default one (once per process).
inline void install() {
  // The initialiser runs once. A second lookup of the default would find this VFS itself and make
  // it wrap itself. The object is static because SQLite keeps the pointer.
  static sqlite3_vfs vfs = [] {
    realVfs() = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the system's version of everything not replaced below.
    sqlite3_vfs v = *realVfs();
    v.szOsFile = int(sizeof(File)) + realVfs()->szOsFile;
    v.zName = "failing";
    v.xOpen = xOpen;
    v.xDelete = xDelete;
    return v;
  }();
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace failing_vfs
