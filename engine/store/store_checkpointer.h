#pragma once
// Copies the save file's write-ahead log back into the database on a thread of its own and at
// quiet moments, so that no committed write on the main thread pays for a checkpoint.
//
// The writing connection's own checkpoints are switched off; after each commit it notes the
// time and how long the log has grown. Once the log is long enough and no commit has come for
// a short while, the thread runs a passive checkpoint on a connection of its own. Quiet
// matters as well as the thread: a checkpoint running beside a stream of commits takes locks
// the writer then has to wait for, and on a busy machine the checkpoint thread may be pushed
// off its core while it holds them. A log that grows past a hard limit is copied back even
// while writes go on, and a short one once the game has been quiet for a while. Closing
// copies nothing back: the log is left for the next run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/store/sqlite_connection.h"

namespace engine {

class StoreCheckpointer {
 public:
  // Pages in the log that make a checkpoint worth running (SQLite's own default).
  static constexpr int kDuePages = 1000;
  // Pages past which the log is copied back without waiting for quiet (64 MB of 4 KB pages).
  static constexpr int kMustPages = 16384;
  // How long without a commit counts as quiet (a few frames).
  static constexpr std::chrono::milliseconds kQuiet{50};
  // How long without a commit before even a short log is copied back, so that the last saves
  // are on the disk soon after the player stops changing things, not only at the next
  // checkpoint.
  static constexpr std::chrono::milliseconds kSettle{2000};

  // `writer` must outlive the checkpointer.
  StoreCheckpointer(const std::filesystem::path& file, SqliteConnection& writer);
  ~StoreCheckpointer();
  StoreCheckpointer(const StoreCheckpointer&) = delete;
  StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

  // Checkpoints run so far.
  int Completed() const;

 private:
  using Clock = std::chrono::steady_clock;
  static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
  bool Ready() const;
  static void RestartLog(SqliteConnection& db);
  void Run();

  std::filesystem::path file_;
  SqliteConnection& writer_;
  // Written by the writer's commits, which never take the mutex: a checkpoint thread pushed
  // off its core while holding it would otherwise stall the commit.
  std::atomic<int> pages_ = 0;
  std::atomic<Clock::rep> lastCommit_ = 0;
  std::atomic<int> completed_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
