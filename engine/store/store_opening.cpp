#include "engine/store/store_opening.h"

#include <ctime>
#include <system_error>

#include "engine/log.h"
#include "engine/store/store_quarantine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Long enough to ride out a checkpoint by a reader, short enough that a save held by another
// process does not stall the start of the game.
constexpr int kBusyTimeoutMs = 200;

// WAL with synchronous=NORMAL: a commit has written its frames to the WAL file with write()
// before it returns, and from then on they live in the operating system's cache, which a
// killed process does not take with it. What NORMAL gives up is the fsync per commit, so a
// power cut or kernel crash may roll back the last few commits (never corrupt the file). FULL
// would close that gap at the cost of one fsync per Set, milliseconds on phone storage, on
// the main thread, at every change of a stored value; the store promises survival of a kill,
// and that NORMAL already keeps.
constexpr const char* kSynchronous = "PRAGMA synchronous=NORMAL";

// Reads every page, so a file that is not a database, is damaged, or is held locked in
// rollback-journal mode by another process fails here, before anything is written to it.
bool CheckIntegrity(SqliteConnection& db, std::string& error) {
  const auto check = db.QueryText("PRAGMA quick_check", error);
  if (!check) return false;
  if (*check != "ok") {
    error = "integrity check failed: " + *check;
    return false;
  }
  return true;
}

// Switched only once the file is known to be ours, so a file that is refused keeps the exact
// bytes it had.
bool UseWriteAheadLog(SqliteConnection& db, const fs::path& file, std::string& error) {
  const auto mode = db.QueryText("PRAGMA journal_mode=WAL", error);
  if (!mode) return false;
  if (*mode != "wal") {
    Log::Warning("Key-value store " + file.string() + " runs in journal mode " + *mode +
                 " (write-ahead log unavailable)");
  }
  return db.Exec(kSynchronous, error);
}

OpenedStore TryOpenFile(const fs::path& file, std::string& error) {
  OpenedStore store;
  store.file = file;
  store.db = SqliteConnection::OpenFile(file.string(), error);
  if (!store.db.IsOpen()) return {};
  store.db.SetBusyTimeout(kBusyTimeoutMs);
  if (!CheckIntegrity(store.db, error)) return {};
  // Reading succeeds beside another process's write transaction in WAL mode; taking the write
  // lock is what finds a file that this process could never save to. Leaving without COMMIT
  // rolls back, so a table of the same name but another shape is not touched.
  if (!store.db.Exec("BEGIN IMMEDIATE", error) || !CreateStoreTable(store.db, error)) return {};
  store.statements = PrepareStoreStatements(store.db, error);
  if (!store.statements || !store.db.Exec("COMMIT", error)) return {};
  if (!UseWriteAheadLog(store.db, file, error)) return {};
  return store;
}

OpenedStore FallBackToMemory(const fs::path& file, const std::string& reason) {
  OpenedStore store = OpenMemoryStore();
  store.file = file;
  store.problem = "Key-value store " + file.string() + " could not be used (" + reason +
                  "); nothing will be saved this run";
  Log::Error(store.problem);
  return store;
}

}  // namespace

OpenedStore OpenMemoryStore() {
  OpenedStore store;
  store.inMemory = true;
  std::string error;
  store.db = SqliteConnection::OpenMemory(error);
  if (store.db.IsOpen() && CreateStoreTable(store.db, error)) {
    store.statements = PrepareStoreStatements(store.db, error);
  }
  if (!store.statements) {
    Log::Error("Key-value store: no in-memory database either (" + error +
               "); every value reads as its default");
  }
  return store;
}

OpenedStore OpenStoreIn(const fs::path& profileDir) {
  const fs::path file = profileDir / "save.db";
  std::error_code ec;
  fs::create_directories(profileDir, ec);
  if (ec) {
    return FallBackToMemory(
        file, "cannot create the folder " + profileDir.string() + ": " + ec.message());
  }
  std::string reason;
  OpenedStore store = TryOpenFile(file, reason);
  if (store.statements) {
    Log::Info("Key-value store opened at " + file.string());
    return store;
  }
  if (!StoreFilesExist(file)) return FallBackToMemory(file, reason);

  const MoveAsideResult moved = MoveAside(file, std::time(nullptr));
  if (!moved.error.empty()) {
    return FallBackToMemory(file, reason + "; moving it aside failed: " + moved.error);
  }
  std::string freshError;
  store = TryOpenFile(file, freshError);
  if (!store.statements) {
    return FallBackToMemory(file, reason + "; moved it aside as " + moved.aside.string() +
                                      " but a fresh store failed too: " + freshError);
  }
  store.problem = "Key-value store " + file.string() + " could not be used (" + reason +
                  "); moved it aside as " + moved.aside.string() + " and started a fresh store";
  Log::Error(store.problem);
  return store;
}

}  // namespace engine
