#pragma once
// The store's files apart from the live connection: checking a database,
// reading back every row that a damaged or locked file still gives, and the
// last good copy written at save points.

#include <string>

#include "store_entry.h"

struct sqlite3;

namespace engine {

// SQLite's quick check; false with the first problem it names (or the error
// that stopped it) in `problem`.
bool quickCheck(sqlite3* db, std::string& problem);

// Every row of `file` that can be read, in key order from both ends, so a
// damaged page in the middle costs only the rows on it. True when the file
// was read whole without a problem; `problem` says what stopped it.
// `ignoreLocks` reads the file as it stands on disk, for a file that another
// process holds locked or a folder where nothing can be created.
bool readRows(const std::string& file, bool ignoreLocks, StoreRows& rows, std::string& problem);

// Copies the database of `from` into `copyFile` through a temporary file
// that is synced and then renamed over it, so the copy is always whole:
// the old one or the new one.
bool writeCopy(sqlite3* from, const std::string& copyFile, std::string& problem);

// Makes every commit so far in the write-ahead log of `file` last through a
// power cut (commits only reach the disk's cache until a checkpoint). True
// when there is no log: then everything is in the synced file.
bool syncLog(const std::string& file, std::string& problem);

}  // namespace engine
