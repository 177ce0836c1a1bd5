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
  return completed_.load();
}

// Runs inside the writer's commit: it only notes the time and the length of the log.
int StoreCheckpointer::OnCommit(void* self, sqlite3*, const char*, int pages) {
  auto* checkpointer = static_cast<StoreCheckpointer*>(self);
  checkpointer->lastCommit_.store(Clock::now().time_since_epoch().count());
  checkpointer->pages_.store(pages);
  return 0;  // SQLITE_OK
}

bool StoreCheckpointer::Ready() const {
  const int pages = pages_.load();
  if (pages == 0) return false;
  if (pages >= kMustPages) return true;
  const Clock::duration quiet =
      Clock::now() - Clock::time_point(Clock::duration(lastCommit_.load()));
  return quiet >= (pages >= kDuePages ? kQuiet : kSettle);
}

// Once the whole log is in the database, the next commit starts the log again from its
// beginning, and a new log's header is synced before its first frame. That commit is made
// here, rewriting the file's user version as it is, so the sync is paid on this thread and
// not by the game's next save. When the writer holds the file just then, the writer restarts
// the log itself: this thread never waits for it.
void StoreCheckpointer::RestartLog(SqliteConnection& db) {
  std::string error;
  const auto version = db.QueryText("PRAGMA user_version", error);
  if (!version) return;
  const std::string rewrite = "PRAGMA user_version=" + *version;
  db.Exec(rewrite.c_str(), error);
}

void StoreCheckpointer::Run() {
  std::string error;
  SqliteConnection db = SqliteConnection::OpenFile(file_.string(), error);
  // A connection takes up the file's write-ahead log at its first read; until then it has
  // no log to checkpoint.
  if (db.IsOpen() && !db.QueryText("PRAGMA journal_mode", error)) db = SqliteConnection();
  if (!db.IsOpen()) {
    Log::Warning("Key-value store " + file_.string() +
                 ": no checkpoint connection, the log grows until the store next opens (" + error +
                 ")");
    return;
  }
  db.DisableAutoCheckpoint();
  db.KeepLogOnClose();
  std::unique_lock lock(mutex_);
  for (;;) {
    // Polled: the writer never wakes the thread, so that a commit costs no system call.
    wake_.wait_for(lock, kQuiet, [this] { return stop_; });
    if (stop_) return;
    if (!Ready()) continue;
    lock.unlock();
    // The next commit says how long the log is after this one.
    pages_.store(0);
    bool wholeLog = false;
    if (db.CheckpointPassive(wholeLog, error)) {
      ++completed_;
      if (wholeLog) RestartLog(db);
    } else {
      Log::Warning("Key-value store " + file_.string() + ": checkpoint failed (" + error + ")");
    }
    lock.lock();
  }
}

}  // namespace engine
