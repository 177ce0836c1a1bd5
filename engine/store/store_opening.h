#pragma once
// Getting the store a database it can use, whatever state the save file is in.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/sqlite_connection.h"
#include "engine/store/store_open_state.h"
#include "engine/store/store_statements.h"

namespace engine {

struct OpenedStore {
  std::filesystem::path file;
  // Declared before the statements, so the statements are finalized first.
  SqliteConnection db;
  // Missing only when not even an in-memory database could be made.
  std::optional<StoreStatements> statements;
  StoreOpenState state = StoreOpenState::Clean;
  std::filesystem::path aside;  // where a damaged file went
  std::string reason;           // what was wrong with the file, empty when nothing was
  std::string problem;          // the logged line; empty when the file opened cleanly
  bool inMemory = false;
};

// Opens <profileDir>/save.db. A damaged file is moved aside and replaced by a fresh one; a
// locked one is waited for and then left alone; when no file can be used at all the result
// is an in-memory database.
OpenedStore OpenStoreIn(const std::filesystem::path& profileDir,
                        const StoreOpenOptions& options = {});

OpenedStore OpenMemoryStore();

}  // namespace engine
