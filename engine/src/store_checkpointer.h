#pragma once
// Copies the store's write-ahead log back into the database file on a thread
// of its own. A checkpoint syncs the disk, which can take milliseconds; done
// by the writing thread, every thousandth write would stall a frame.
// A passive checkpoint never catches up with a steady writer (the log only
// starts over once every frame in it is copied), so past a hard mark the
// writer itself copies the whole log and truncates it: that bounds the log.
// Where there are no threads (a build with GD_NO_THREADS, the browser's),
// the writer checkpoints as SQLite's own automatic checkpoint would, with
// the same hard mark; there a sync costs nothing worth a thread.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class StoreCheckpointer {
 public:
  // Log size in pages at which a checkpoint is asked for.
  static constexpr int kPagesPerCheckpoint = 1000;
  // Log size in pages at which the writer stops to empty the log. With the
  // 4 KiB pages of the store, 24 bytes of frame header and the few pages one
  // write of a value adds, the log file never passes kMaxLogBytes (8.3 MB).
  static constexpr int kPagesHardLimit = 2000;
  static constexpr int kPagesPerWrite = 8;
  static constexpr long kMaxLogBytes = 32 + long(kPagesHardLimit + kPagesPerWrite) * (4096 + 24);

  // Whether checkpoints run on a thread of their own; always false in a
  // build without threads. Tests turn it off to run that build's path here.
  // Takes effect at the next start().
  static bool usesThread();
  static void setUsesThread(bool on);

  // Takes over checkpointing of `writer`'s database (`file`) from SQLite's
  // automatic one, which would run on the writing thread.
  bool start(sqlite3* writer, const std::string& file);
  // Waits for a running checkpoint and ends the thread.
  void stop();
  ~StoreCheckpointer() { stop(); }

  // Checkpoints done so far, for tests.
  int completed() const;

 private:
  static int onCommit(void* self, sqlite3*, const char*, int pages);
  void run();
  void countCompleted();

  sqlite3* db_ = nullptr;  // the thread's own connection; null without a thread
  std::thread thread_;
  mutable std::mutex mutex_;
  // Held while either side checkpoints: SQLite does not wait for another
  // connection's checkpoint, so the writer waits here instead.
  std::mutex checkpointing_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stopping_ = false;
  int completed_ = 0;
};

}  // namespace engine
