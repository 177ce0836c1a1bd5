#pragma once
// Copies the save file's write-ahead log back into the database on a thread of its own, so
// that no committed write on the main thread pays for a checkpoint's disk syncs.
//
// The writing connection's own checkpoints are switched off; after each commit it tells the
// checkpointer how long the log has grown, and once past a threshold the checkpointer runs a
// passive checkpoint on a connection of its own (a passive checkpoint never waits for the
// writer, nor the writer for it). Closing copies nothing back: the log is left for the next
// run, and copied back by its checkpointer once it has grown.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/store/sqlite_connection.h"

namespace engine {

class StoreCheckpointer {
 public:
  // Pages in the log that make a checkpoint due (SQLite's own default).
  static constexpr int kDuePages = 1000;

  // `writer` must outlive the checkpointer.
  StoreCheckpointer(const std::filesystem::path& file, SqliteConnection& writer);
  ~StoreCheckpointer();
  StoreCheckpointer(const StoreCheckpointer&) = delete;
  StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

  // Checkpoints run so far (for tests and the benchmark).
  int Completed() const;

 private:
  static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
  void Run();

  std::filesystem::path file_;
  SqliteConnection& writer_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  int completed_ = 0;
  std::thread thread_;
};

}  // namespace engine
