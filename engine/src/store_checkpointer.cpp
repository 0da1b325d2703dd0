/*
 * Keeps an SQLite write-ahead log short by reacting to its size after commits. start hooks
 * onCommit into the writer's connection, and onCommit either does nothing, wakes run on its own
 * connection, or checkpoints on the writer itself. mutex_ guards the flags and the count, while
 * checkpointing_ keeps the thread's checkpoint and the writer's truncation apart.
 */
#include "store_checkpointer.h"

#include <sqlite3.h>

#include "engine/log.h"

namespace engine {
namespace {

#if GD_NO_THREADS
constexpr bool kThreadsBuilt = false;
#else
constexpr bool kThreadsBuilt = true;
#endif
bool useThread = kThreadsBuilt;

}  // namespace

bool StoreCheckpointer::usesThread() { return useThread; }

void StoreCheckpointer::setUsesThread(bool on) { useThread = on && kThreadsBuilt; }

bool StoreCheckpointer::start(sqlite3* writer, const std::string& file) {
  // Ends the thread and connection of an earlier start first, since assigning to a std::thread
  // that is still joinable terminates the program.
  stop();
  {
    std::lock_guard lock(mutex_);
    // stop leaves stopping_ true, and a new thread would return at once if it stayed so.
    wanted_ = stopping_ = false;
    completed_ = 0;
  }
  if (!useThread) {
    // db_ stays null on this path, which is how onCommit knows to checkpoint on the writer.
    sqlite3_wal_hook(writer, &StoreCheckpointer::onCommit, this);
    return true;
  }
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    logError("store", "no checkpoint connection to \"" + file +
                          "\": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    // A failed open can still hand back a handle, which holds the message read above and must be
    // closed.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  // Replaces SQLite's own automatic checkpoint, which uses the same hook.
  sqlite3_wal_hook(writer, &StoreCheckpointer::onCommit, this);
#if !GD_NO_THREADS
  thread_ = std::thread([this] { run(); });
#endif
  return true;
}

void StoreCheckpointer::stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    // Joined before the close below, because run may still be using db_.
    thread_.join();
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

int StoreCheckpointer::completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

void StoreCheckpointer::countCompleted() {
  std::lock_guard lock(mutex_);
  ++completed_;
}

int StoreCheckpointer::onCommit(void* self, sqlite3* writer, const char*, int pages) {
  // 999 pages do nothing, 1000 to 1999 ask for a passive checkpoint, and 2000 or more truncate.
  // Failures are logged but not returned, as SQLite would report a hook's error as that of the
  // committed statement.
  if (pages < kPagesPerCheckpoint) return SQLITE_OK;
  auto* checkpointer = static_cast<StoreCheckpointer*>(self);
  if (pages >= kPagesHardLimit) {
    // Waits for the thread's checkpoint, if one runs, then copies and
    // truncates: a few milliseconds once in thousands of writes.
    std::lock_guard one(checkpointer->checkpointing_);
    int rc = sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
      logOnce("store:checkpoint:truncate", LogLevel::Error, "store",
              std::string("cannot empty the write-ahead log: ") + sqlite3_errmsg(writer));
    checkpointer->countCompleted();
    return SQLITE_OK;
  }
  if (!checkpointer->db_) {
    // No thread: a passive checkpoint here, as SQLite's automatic one does.
    int rc = sqlite3_wal_checkpoint_v2(writer, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
      logOnce("store:checkpoint", LogLevel::Error, "store",
              std::string("checkpoint failed: ") + sqlite3_errmsg(writer));
    checkpointer->countCompleted();
    return SQLITE_OK;
  }
  {
    std::lock_guard lock(checkpointer->mutex_);
    // Stays set until the thread has finished, so commits at 1000, 1004 and 1008 pages during one
    // checkpoint wake it once.
    if (checkpointer->wanted_) return SQLITE_OK;
    checkpointer->wanted_ = true;
  }
  checkpointer->wake_.notify_one();
  return SQLITE_OK;
}

void StoreCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    // The writer takes mutex_ while holding checkpointing_, so holding mutex_ while waiting for
    // checkpointing_ here could deadlock.
    lock.unlock();
    // Passive: never waits for the writing thread, and blocks it only once
    // the log is past the hard mark.
    int rc;
    {
      std::lock_guard one(checkpointing_);
      rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
      logOnce("store:checkpoint", LogLevel::Error, "store",
              std::string("checkpoint failed: ") + sqlite3_errmsg(db_));
    lock.lock();
    wanted_ = false;
    ++completed_;
  }
}

}  // namespace engine
