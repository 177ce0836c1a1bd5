#pragma once
// Owning handles for one SQLite connection and its prepared statements. The SQLite types are
// only declared here so that nothing outside the store's own sources sees the SQLite header.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class StepResult { Row, Done, Error };

// What a failed call says about the file, which decides what the store does with it.
enum class SqliteFailure {
  None,
  Busy,      // another connection holds a lock: wait, never touch the file
  Damaged,   // not a database, or a corrupt one
  ReadOnly,  // SQLite will not write this file (its permissions, or its own header)
  NoRoom,    // the disk refused the bytes (full, or an I/O error)
  Other,
};

class SqliteStatement {
 public:
  SqliteStatement() = default;

  bool Valid() const { return handle_ != nullptr; }

  // Parameters count from 1, as in the SQL text (?1, ?2, ...).
  bool BindText(int index, std::string_view text);
  bool BindInt64(int index, std::int64_t value);
  bool BindDouble(int index, double value);

  StepResult Step();
  // Ready for the next use, with no parameter bound.
  void Reset();

  // Columns count from 0.
  bool ColumnIsNull(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

  // The connection's message for the last failure.
  std::string Error() const;

 private:
  friend class SqliteConnection;
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  explicit SqliteStatement(sqlite3_stmt* handle) : handle_(handle) {}
  std::unique_ptr<sqlite3_stmt, Finalize> handle_;
};

// Resets a statement when a use of it ends, however it ends.
class StatementUse {
 public:
  explicit StatementUse(SqliteStatement& statement) : statement_(statement) {}
  ~StatementUse() { statement_.Reset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  SqliteStatement& operator*() const { return statement_; }
  SqliteStatement* operator->() const { return &statement_; }

 private:
  SqliteStatement& statement_;
};

class SqliteConnection {
 public:
  SqliteConnection() = default;

  // Opens (creating when missing) the database file; on failure the connection stays closed
  // and `error` says why.
  static SqliteConnection OpenFile(const std::string& path, std::string& error);
  static SqliteConnection OpenMemory(std::string& error);

  bool IsOpen() const { return handle_ != nullptr; }
  void SetBusyTimeout(int milliseconds);
  // Checkpoints are then left to CheckpointPassive, called by whoever owns the schedule.
  void DisableAutoCheckpoint();
  // Closing then leaves the write-ahead log for the next run instead of copying it back.
  void KeepLogOnClose();
  // Copies what it can of the write-ahead log into the database without waiting for anyone;
  // `wholeLog` tells whether every frame of the log made it.
  bool CheckpointPassive(bool& wholeLog, std::string& error);
  // Called on this connection's thread after each commit to the write-ahead log, with the
  // number of pages the log holds.
  using WalCommitHook = int (*)(void* context, sqlite3* db, const char* schema, int pages);
  void SetWalCommitHook(WalCommitHook hook, void* context);

  // Runs SQL that returns no rows; false and `error` on failure.
  bool Exec(const char* sql, std::string& error);
  // The first column of the first row as text (empty when there is no row); nullopt and
  // `error` on failure.
  std::optional<std::string> QueryText(const char* sql, std::string& error);
  // nullopt and `error` when the SQL does not compile against this database.
  std::optional<SqliteStatement> Prepare(const char* sql, std::string& error);

  std::string Error() const;
  // The kind of the last failure on this connection.
  SqliteFailure LastFailure() const;

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  static SqliteConnection Open(const std::string& path, std::string& error);
  explicit SqliteConnection(sqlite3* handle) : handle_(handle) {}
  std::unique_ptr<sqlite3, Close> handle_;
};

}  // namespace engine
