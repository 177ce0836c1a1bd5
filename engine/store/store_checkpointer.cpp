#include "engine/store/store_checkpointer.h"

#include "engine/log.h"

namespace engine {

StoreCheckpointer::StoreCheckpointer(const std::filesystem::path& file, SqliteConnection& writer)
    : file_(file), writer_(writer) {
  writer_.DisableAutoCheckpoint();
  writer_.SetWalCommitHook(&StoreCheckpointer::OnCommit, this);
  thread_ = std::thread([this] { Run(); });
}

StoreCheckpointer::~StoreCheckpointer() {
  writer_.SetWalCommitHook(nullptr, nullptr);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

int StoreCheckpointer::Completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

// Runs inside the writer's commit: it only raises a flag.
int StoreCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  auto* checkpointer = static_cast<StoreCheckpointer*>(self);
  if (pages >= kDuePages) {
    {
      std::lock_guard lock(checkpointer->mutex_);
      checkpointer->due_ = true;
    }
    checkpointer->wake_.notify_one();
  }
  return 0;  // SQLITE_OK
}

void StoreCheckpointer::Run() {
  std::string error;
  SqliteConnection db = SqliteConnection::OpenFile(file_.string(), error);
  // A connection takes up the file's write-ahead log at its first read; until then it has
  // no log to checkpoint.
  if (db.IsOpen() && !db.QueryText("PRAGMA journal_mode", error)) db = SqliteConnection();
  if (!db.IsOpen()) {
    Log::Warning("Key-value store " + file_.string() +
                 ": no checkpoint connection, the log is copied back when the game closes (" +
                 error + ")");
    return;
  }
  db.DisableAutoCheckpoint();
  db.KeepLogOnClose();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || stop_; });
    if (stop_) return;
    due_ = false;
    lock.unlock();
    const bool ok = db.CheckpointPassive(error);
    lock.lock();
    if (ok) {
      ++completed_;
    } else {
      Log::Warning("Key-value store " + file_.string() + ": checkpoint failed (" + error + ")");
    }
  }
}

}  // namespace engine
