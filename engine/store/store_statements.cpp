#include "engine/store/store_statements.h"

namespace engine {

bool CreateStoreTable(SqliteConnection& db, std::string& error) {
  // `value` has no declared type, so SQLite keeps each value in the class it was bound with:
  // an integer stays an exact 64-bit integer and a string is never turned into a number.
  return db.Exec(
      "CREATE TABLE IF NOT EXISTS entries ("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
      error);
}

std::optional<StoreStatements> PrepareStoreStatements(SqliteConnection& db, std::string& error) {
  StoreStatements s;
  auto prepare = [&](SqliteStatement& into, const char* sql) {
    auto statement = db.Prepare(sql, error);
    if (!statement) return false;
    into = std::move(*statement);
    return true;
  };
  const bool ok =
      prepare(s.get, "SELECT kind, value FROM entries WHERE key = ?1") &&
      prepare(s.set, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)") &&
      prepare(s.remove, "DELETE FROM entries WHERE key = ?1") &&
      prepare(s.removeAll, "DELETE FROM entries") &&
      prepare(s.all, "SELECT key, kind, value FROM entries ORDER BY key");
  if (!ok) return std::nullopt;
  return s;
}

}  // namespace engine
