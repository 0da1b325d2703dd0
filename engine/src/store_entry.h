#pragma once
// One row of the store as the engine holds it: what kind the writer stored
// and the value SQLite gave back. Shared by the store, its salvage and its
// last good copy.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What a row holds; a read of another kind gives the caller's default.
enum class StoreKind : int { Integer = 0, Bool = 1, String = 2 };

struct StoreEntry {
  bool present = false;
  int kind = -1;
  int columnType = SQLITE_NULL;
  sqlite3_int64 number = 0;
  std::string text;

  bool holds(StoreKind k, int type) const { return present && kind == int(k) && columnType == type; }
  bool sameAs(const StoreEntry& o) const {
    return present == o.present && kind == o.kind && columnType == o.columnType && number == o.number &&
           text == o.text;
  }

  static StoreEntry ofNumber(StoreKind k, sqlite3_int64 n) {
    StoreEntry e;
    e.present = true;
    e.kind = int(k);
    e.columnType = SQLITE_INTEGER;
    e.number = n;
    return e;
  }
  static StoreEntry ofText(std::string_view s) {
    StoreEntry e;
    e.present = true;
    e.kind = int(StoreKind::String);
    e.columnType = SQLITE_TEXT;
    e.text = s;
    return e;
  }
  // The kind and value columns of a row of `entries`.
  static StoreEntry fromColumns(sqlite3_stmt* s, int kindColumn, int valueColumn) {
    StoreEntry e;
    e.present = true;
    e.kind = sqlite3_column_int(s, kindColumn);
    e.columnType = sqlite3_column_type(s, valueColumn);
    if (e.columnType == SQLITE_INTEGER) e.number = sqlite3_column_int64(s, valueColumn);
    if (e.columnType == SQLITE_TEXT) {
      const unsigned char* text = sqlite3_column_text(s, valueColumn);
      if (text)
        e.text.assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(s, valueColumn)));
    }
    return e;
  }
};

using StoreRows = std::vector<std::pair<std::string, StoreEntry>>;

}  // namespace engine
