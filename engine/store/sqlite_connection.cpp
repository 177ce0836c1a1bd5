/*
 * Puts the SQLite C calls behind owning handles and reduces their result codes to the few outcomes
 * the store acts on. SQL is prepared on an open connection into a statement, which is then bound,
 * stepped, read by column and reset for its next use. The text and kind of a failure stay with the
 * connection, not the statement, so they have to be read before another call on that connection
 * replaces them.
 */
#include "engine/store/sqlite_connection.h"

#include <sqlite3.h>

namespace engine {

void SqliteStatement::Finalize::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

bool SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT: SQLite takes its own copy, so the caller's view may end at once.
  return sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                             SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::BindInt64(int index, std::int64_t value) {
  return sqlite3_bind_int64(handle_.get(), index, value) == SQLITE_OK;
}

bool SqliteStatement::BindDouble(int index, double value) {
  return sqlite3_bind_double(handle_.get(), index, value) == SQLITE_OK;
}

StepResult SqliteStatement::Step() {
  switch (sqlite3_step(handle_.get())) {
    case SQLITE_ROW:
      return StepResult::Row;
    case SQLITE_DONE:
      return StepResult::Done;
    default:
      return StepResult::Error;
  }
}

// sqlite3_reset keeps the bound values, so they are cleared separately; otherwise a parameter left
// unbound in the next use would silently take the old value. The result of the reset is ignored
// because it only repeats the failure of the last step.
void SqliteStatement::Reset() {
  sqlite3_reset(handle_.get());
  sqlite3_clear_bindings(handle_.get());
}

bool SqliteStatement::ColumnIsNull(int column) const {
  return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
  return sqlite3_column_int64(handle_.get(), column);
}

double SqliteStatement::ColumnDouble(int column) const {
  return sqlite3_column_double(handle_.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = sqlite3_column_text(handle_.get(), column);
  // The byte count must be asked after the text, and keeps any embedded zero bytes.
  const int bytes = sqlite3_column_bytes(handle_.get(), column);
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)};
}

std::string SqliteStatement::Error() const {
  return sqlite3_errmsg(sqlite3_db_handle(handle_.get()));
}

void SqliteConnection::Close::operator()(sqlite3* db) const {
  // The _v2 form closes once the last statement is finalized, whatever the order of
  // destruction of the owners.
  sqlite3_close_v2(db);
}

SqliteConnection SqliteConnection::Open(const std::string& path, std::string& error) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before rc is looked at
  // and the early return still closes it.
  SqliteConnection connection(raw);
  if (rc != SQLITE_OK) {
    error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return {};
  }
  sqlite3_extended_result_codes(raw, 1);
  return connection;
}

SqliteConnection SqliteConnection::OpenFile(const std::string& path, std::string& error) {
  return Open(path, error);
}

SqliteConnection SqliteConnection::OpenMemory(std::string& error) {
  return Open(":memory:", error);
}

void SqliteConnection::SetBusyTimeout(int milliseconds) {
  sqlite3_busy_timeout(handle_.get(), milliseconds);
}

bool SqliteConnection::Exec(const char* sql, std::string& error) {
  if (sqlite3_exec(handle_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  error = Error();
  return false;
}

std::optional<std::string> SqliteConnection::QueryText(const char* sql, std::string& error) {
  auto statement = Prepare(sql, error);
  if (!statement) return std::nullopt;
  switch (statement->Step()) {
    case StepResult::Row:
      return statement->ColumnText(0);
    case StepResult::Done:
      // No row gives the same empty string as a row holding NULL: group_concat over no tables
      // yields one NULL row, which ColumnText also turns into an empty string.
      return std::string();
    case StepResult::Error:
      break;
  }
  error = Error();
  return std::nullopt;
}

std::optional<SqliteStatement> SqliteConnection::Prepare(const char* sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(handle_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
      SQLITE_OK) {
    error = Error();
    sqlite3_finalize(raw);
    return std::nullopt;
  }
  return SqliteStatement(raw);
}

std::string SqliteConnection::Error() const {
  return sqlite3_errmsg(handle_.get());
}

SqliteFailure SqliteConnection::LastFailure() const {
  if (!handle_) return SqliteFailure::Other;
  // The low byte is the primary code, whatever extended code SQLite gave.
  switch (sqlite3_extended_errcode(handle_.get()) & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return SqliteFailure::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SqliteFailure::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return SqliteFailure::Damaged;
    // The code cannot tell a refusing folder from a refusing file header; WhyReadOnly in the
    // opening code looks at the permissions to decide.
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return SqliteFailure::ReadOnly;
    // With extended codes on, a failed write may arrive as SQLITE_IOERR_WRITE, 778 = 3 * 256 + 10;
    // the mask leaves 10, SQLITE_IOERR.
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return SqliteFailure::NoRoom;
    default:
      return SqliteFailure::Other;
  }
}

void SqliteConnection::DisableAutoCheckpoint() {
  // SQLite runs its automatic checkpoints through the same single hook that sqlite3_wal_hook sets,
  // so this call must come before SetWalCommitHook or it would remove the hook.
  sqlite3_wal_autocheckpoint(handle_.get(), 0);
}

void SqliteConnection::KeepLogOnClose() {
  sqlite3_db_config(handle_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool SqliteConnection::CheckpointPassive(bool& wholeLog, std::string& error) {
  int logFrames = 0, copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(handle_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                           &logFrames, &copiedFrames);
  // 1000 frames with 1000 copied is the whole log, 1000 with 640 is not. SQLite reports -1 for
  // both counts when there is no log, which would pass as equal without the sign test.
  wholeLog = rc == SQLITE_OK && logFrames >= 0 && logFrames == copiedFrames;
  // Busy only means a reader or writer was in the way of part of the log: the next one
  // copies the rest.
  if (rc == SQLITE_OK || rc == SQLITE_BUSY) return true;
  error = Error();
  return false;
}

void SqliteConnection::SetWalCommitHook(WalCommitHook hook, void* context) {
  // A connection has one hook, and null removes it. The context pointer is kept as given, so the
  // hook must be removed before that object dies.
  sqlite3_wal_hook(handle_.get(), hook, context);
}

}  // namespace engine
