#include "engine/store/store_opening.h"

#include <unistd.h>

#include <ctime>
#include <system_error>
#include <thread>

#include "engine/log.h"
#include "engine/store/store_quarantine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One try at the file waits this long for a lock; a longer wait is made of several tries,
// so that each one can be seen in the log.
constexpr int kBusyTimeoutMs = 200;

// WAL with synchronous=NORMAL: a commit has written its frames to the WAL file with write()
// before it returns, and from then on they live in the operating system's cache, which a
// killed process does not take with it. What NORMAL gives up is the fsync per commit, so a
// power cut or kernel crash may roll back the last few commits (never corrupt the file). FULL
// would close that gap at the cost of one fsync per Set, milliseconds on phone storage, on
// the main thread, at every change of a stored value; the store promises survival of a kill,
// and that NORMAL already keeps.
constexpr const char* kSynchronous = "PRAGMA synchronous=NORMAL";

std::string Seconds(std::chrono::milliseconds wait) {
  const auto tenths = wait.count() / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// One try at opening the file, and what stopped it.
struct Attempt {
  OpenedStore store;
  SqliteFailure failure = SqliteFailure::None;
  std::string error;

  bool Fail(SqliteFailure kind) {
    failure = kind;
    return false;
  }
  // The connection's own account of its last failure.
  bool FailFromDb() { return Fail(store.db.LastFailure()); }
};

bool Writable(const fs::path& path) {
  return access(path.c_str(), W_OK) == 0;
}

// SQLite refuses to write a file that it opened read-only (its permissions, its folder) and
// one whose header says that this version may only read it. Only the second is the file's
// own fault.
SqliteFailure WhyReadOnly(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec) && Writable(file) && Writable(file.parent_path()))
    return SqliteFailure::Damaged;
  return SqliteFailure::ReadOnly;
}

// Reads every page, so a file that is not a database, is damaged, or is held locked in
// rollback-journal mode by another process fails here, before anything is written to it.
bool CheckIntegrity(Attempt& a) {
  const auto check = a.store.db.QueryText("PRAGMA quick_check", a.error);
  if (!check) return a.FailFromDb();
  if (*check != "ok") {
    a.error = "integrity check failed: " + *check;
    return a.Fail(SqliteFailure::Damaged);
  }
  return true;
}

// A database that holds tables of its own is another program's file, not a save of ours.
bool CheckTables(Attempt& a, bool& hasEntries) {
  const auto foreign = a.store.db.QueryText(
      "SELECT group_concat(name, ', ') FROM sqlite_master "
      "WHERE type = 'table' AND name <> 'entries'",
      a.error);
  if (!foreign) return a.FailFromDb();
  if (!foreign->empty()) {
    a.error = "it holds tables that are not the game's: " + *foreign;
    return a.Fail(SqliteFailure::Damaged);
  }
  const auto entries = a.store.db.QueryText(
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'", a.error);
  if (!entries) return a.FailFromDb();
  hasEntries = *entries != "0";
  return true;
}

// Set before the table is made, so that a first launch writes its table straight into the
// log instead of syncing a rollback journal for every step of the creation. Switching a new,
// empty file writes its header through a rollback journal; that one write is not synced, as
// a file cut short by a power loss at that moment holds no progress to lose (it opens as a
// fresh store, or is moved aside as damaged).
bool UseWriteAheadLog(Attempt& a, bool fresh) {
  SqliteConnection& db = a.store.db;
  if (fresh && !db.Exec("PRAGMA synchronous=OFF", a.error)) return a.FailFromDb();
  const auto mode = db.QueryText("PRAGMA journal_mode=WAL", a.error);
  if (!mode) return a.FailFromDb();
  if (fresh && !db.Exec(kSynchronous, a.error)) return a.FailFromDb();
  if (*mode != "wal") {
    Log::Warning("Key-value store " + a.store.file.string() + " runs in journal mode " + *mode +
                 " (write-ahead log unavailable)");
  }
  return true;
}

bool CreateTable(Attempt& a) {
  SqliteConnection& db = a.store.db;
  if (db.Exec("BEGIN IMMEDIATE", a.error) && CreateStoreTable(db, a.error) &&
      db.Exec("COMMIT", a.error)) {
    return true;
  }
  return a.FailFromDb();
}

// A table of our name but another shape is not a save of ours either. Prepared before the
// journal mode is switched, so that a refused file keeps the exact bytes it had.
bool PrepareStatements(Attempt& a) {
  a.store.statements = PrepareStoreStatements(a.store.db, a.error);
  return a.store.statements || a.Fail(SqliteFailure::Damaged);
}

// Opening proves that the file takes a write: one is made and rolled back, so the file keeps
// its bytes, and a file that could only ever be read is found now rather than at the first
// lost save.
bool ProbeWrite(Attempt& a) {
  SqliteConnection& db = a.store.db;
  std::string ignored;
  if (db.Exec("BEGIN IMMEDIATE", a.error) &&
      db.Exec("INSERT OR REPLACE INTO entries (key, kind, value) VALUES ('', 0, 0)", a.error)) {
    return db.Exec("ROLLBACK", a.error) || a.FailFromDb();
  }
  const SqliteFailure failure = db.LastFailure();
  db.Exec("ROLLBACK", ignored);
  return a.Fail(failure);
}

// Everything up to the proof of a write, in an order that leaves a refused file's bytes as
// they were: nothing is written before the file is known to be a save of ours.
bool Prepare(Attempt& a, bool fresh, bool& hasEntries) {
  if (!a.store.db.Exec(kSynchronous, a.error)) return a.FailFromDb();
  // The log of one run is left for the next: copying it back on every close would cost each
  // launch four disk syncs as it quits. The checkpointer copies it back at quiet moments.
  a.store.db.KeepLogOnClose();
  if (!CheckIntegrity(a) || !CheckTables(a, hasEntries)) return false;
  if (hasEntries && !PrepareStatements(a)) return false;
  if (!UseWriteAheadLog(a, fresh)) return false;
  return hasEntries || (CreateTable(a) && PrepareStatements(a));
}

Attempt TryOpenFile(const fs::path& file) {
  Attempt a;
  a.store.file = file;
  std::error_code ec;
  const bool missing = !fs::exists(file, ec);
  const bool empty = !missing && fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0;
  a.store.db = SqliteConnection::OpenFile(file.string(), a.error);
  // SQLite opens an existing file read-only when it may not write it, so a failure here is
  // a file that could not be made.
  if (!a.store.db.IsOpen()) {
    a.Fail(SqliteFailure::ReadOnly);
    return a;
  }
  a.store.db.SetBusyTimeout(kBusyTimeoutMs);
  bool hasEntries = false;
  const bool ok = Prepare(a, missing || empty, hasEntries);
  if (!ok) {
    if (a.failure == SqliteFailure::ReadOnly) a.failure = WhyReadOnly(file);
    // A file that only refuses writes still shows the progress it holds.
    const bool readable =
        a.failure == SqliteFailure::ReadOnly || a.failure == SqliteFailure::NoRoom;
    std::string ignored;
    if (readable && hasEntries) a.store.statements = PrepareStoreStatements(a.store.db, ignored);
    return a;
  }
  if (!ProbeWrite(a)) {
    if (a.failure == SqliteFailure::ReadOnly) a.failure = WhyReadOnly(file);
    if (a.failure == SqliteFailure::Damaged) a.store.statements.reset();
    return a;
  }
  if (empty) Log::Info("Key-value store " + file.string() + " was empty; started a fresh store");
  return a;
}

// Tries again while another process holds the file, up to the wait the caller allows.
Attempt OpenWaitingForLocks(const fs::path& file, std::chrono::milliseconds wait) {
  const auto start = Clock::now();
  Attempt a = TryOpenFile(file);
  if (a.failure != SqliteFailure::Busy) return a;
  Log::Warning("Key-value store " + file.string() + " is locked by another program (" + a.error +
               "); waiting up to " + Seconds(wait) + " for it");
  auto lastLine = start;
  while (a.failure == SqliteFailure::Busy && Clock::now() - start < wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    a = TryOpenFile(file);
    const auto now = Clock::now();
    if (a.failure == SqliteFailure::Busy && now - lastLine >= std::chrono::seconds(1)) {
      lastLine = now;
      Log::Info("Key-value store " + file.string() + " still locked after " +
                Seconds(std::chrono::duration_cast<std::chrono::milliseconds>(now - start)));
    }
  }
  if (a.failure != SqliteFailure::Busy) {
    Log::Info("Key-value store " + file.string() + " was freed after " +
              Seconds(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)));
  }
  return a;
}

// An in-memory store in place of the file, with the reason logged as an error.
OpenedStore InMemoryInstead(const fs::path& file, StoreOpenState state, const std::string& reason,
                            std::string problem) {
  OpenedStore store = OpenMemoryStore();
  store.file = file;
  store.state = state;
  store.reason = reason;
  store.problem = std::move(problem);
  Log::Error(store.problem);
  return store;
}

OpenedStore FallBackToMemory(const fs::path& file, const std::string& reason) {
  return InMemoryInstead(file, StoreOpenState::InMemory, reason,
                         "Key-value store " + file.string() + " could not be used (" + reason +
                             "); nothing will be saved this run");
}

OpenedStore LeaveLocked(const fs::path& file, const std::string& reason) {
  return InMemoryInstead(file, StoreOpenState::Locked, reason,
                         "Key-value store " + file.string() + " is locked by another program (" +
                             reason + "); left it untouched");
}

OpenedStore KeepUnwritable(Attempt a) {
  OpenedStore store = std::move(a.store);
  store.state = StoreOpenState::Unwritable;
  store.reason = a.error;
  store.problem = "Key-value store " + store.file.string() + " cannot be written (" + a.error +
                  "); progress will not be saved this run";
  Log::Error(store.problem);
  return store;
}

OpenedStore ReplaceDamaged(const fs::path& file, const std::string& reason) {
  if (!StoreFilesExist(file)) return FallBackToMemory(file, reason);
  const MoveAsideResult moved = MoveAside(file, std::time(nullptr));
  if (!moved.error.empty()) {
    return FallBackToMemory(file, reason + "; moving it aside failed: " + moved.error);
  }
  Attempt fresh = TryOpenFile(file);
  if (fresh.failure != SqliteFailure::None) {
    return FallBackToMemory(file, reason + "; moved it aside as " + moved.aside.string() +
                                      " but a fresh store failed too: " + fresh.error);
  }
  OpenedStore store = std::move(fresh.store);
  store.state = StoreOpenState::MovedAside;
  store.aside = moved.aside;
  store.reason = reason;
  store.problem = "Key-value store " + file.string() + " could not be used (" + reason +
                  "); moved it aside as " + moved.aside.string() + " and started a fresh store";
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

OpenedStore OpenStoreIn(const fs::path& profileDir, const StoreOpenOptions& options) {
  const fs::path file = profileDir / "save.db";
  std::error_code ec;
  fs::create_directories(profileDir, ec);
  if (ec) {
    return FallBackToMemory(
        file, "cannot create the folder " + profileDir.string() + ": " + ec.message());
  }
  Attempt a = OpenWaitingForLocks(file, options.lockWait);
  switch (a.failure) {
    case SqliteFailure::None:
      Log::Info("Key-value store opened at " + file.string());
      return std::move(a.store);
    case SqliteFailure::Busy:
      return LeaveLocked(file, a.error);
    case SqliteFailure::ReadOnly:
    case SqliteFailure::NoRoom:
      if (a.store.statements) return KeepUnwritable(std::move(a));
      return FallBackToMemory(file, a.error);
    case SqliteFailure::Damaged:
    case SqliteFailure::Other:
      break;
  }
  // The file is closed before it is moved.
  const std::string reason = a.error;
  a = Attempt{};
  return ReplaceDamaged(file, reason);
}

}  // namespace engine
