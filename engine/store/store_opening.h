#pragma once
// Getting the store a database it can use, whatever state the save file is in.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/sqlite_connection.h"
#include "engine/store/store_statements.h"

namespace engine {

struct OpenedStore {
  std::filesystem::path file;
  // Declared before the statements, so the statements are finalized first.
  SqliteConnection db;
  // Missing only when not even an in-memory database could be made.
  std::optional<StoreStatements> statements;
  std::string problem;  // empty when the file opened cleanly
  bool inMemory = false;
};

// Opens <profileDir>/save.db; a file that cannot be used is moved aside and replaced by a
// fresh one, and when no file can be made at all the result is an in-memory database.
OpenedStore OpenStoreIn(const std::filesystem::path& profileDir);

OpenedStore OpenMemoryStore();

}  // namespace engine
