#pragma once
// The store's one table and the statements kept prepared against it for the store's life.

#include <optional>
#include <string>

#include "engine/store/sqlite_connection.h"

namespace engine {

struct StoreStatements {
  SqliteStatement get;        // ?1 key -> kind, value
  SqliteStatement set;        // ?1 key, ?2 kind, ?3 value
  SqliteStatement remove;     // ?1 key
  SqliteStatement removeAll;  //
  SqliteStatement all;        // -> key, kind, value, by key
};

bool CreateStoreTable(SqliteConnection& db, std::string& error);

// Fails (with the reason) when the file holds a table of that name with another shape.
std::optional<StoreStatements> PrepareStoreStatements(SqliteConnection& db, std::string& error);

}  // namespace engine
