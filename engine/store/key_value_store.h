#pragma once
// The player's persistent key-value store: integers, reals and strings under string keys,
// kept in <profile>/save.db. Every Set is committed before it returns, so a kill of the
// process at any moment loses no write that had returned.
//
// A key holds one kind at a time: setting it with another kind replaces the old value, and
// reading it as another kind answers the caller's default, the way a player-preferences store
// answers for a key that was saved under another type.
//
// Opening never fails. A save file that is not a database, is damaged, refuses writes for
// its own content (a header that marks it read-only) or holds another program's tables is
// moved aside as save.db.corrupt-<YYYYMMDD-HHMMSS> (with its -wal, -shm and -journal files)
// and a fresh store is made. A file held locked by another process is waited for, then left
// untouched (the store then lives in memory and OpenState() is Locked). A file that refuses
// writes for any other reason (a full disk, a read-only file or folder) is kept and read. If
// no file can be used the store lives in memory for this run. OpenState() and OpenProblem()
// tell the caller what happened.
//
// Checkpoints of the write-ahead log run on a thread of the store's own, so a Set costs the
// main thread only its commit.
//
// Safe to call from several threads; meant for the main thread plus the odd reader.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_entry.h"
#include "engine/store/store_open_state.h"

namespace engine {

class KeyValueStore {
 public:
  using Entry = StoreEntry;

  // Opens or creates <profileDir>/save.db, creating the folder when it is missing.
  explicit KeyValueStore(const std::filesystem::path& profileDir, StoreOpenOptions options = {});
  // A store that keeps nothing beyond its own lifetime (headless runs, tests of callers).
  static KeyValueStore OpenInMemory();

  // A moved-from store may only be assigned to or destroyed.
  KeyValueStore(KeyValueStore&&) noexcept;
  KeyValueStore& operator=(KeyValueStore&&) noexcept;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  ~KeyValueStore();

  bool Has(std::string_view key) const;
  std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
  double GetFloat(std::string_view key, double fallback = 0.0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  // Each returns true once the value is committed; a failed write (disk full, file taken
  // away) is logged, leaves the previous value in place and returns false.
  bool SetInt(std::string_view key, std::int64_t value);
  bool SetFloat(std::string_view key, double value);
  bool SetString(std::string_view key, std::string_view value);
  bool Delete(std::string_view key);
  bool DeleteAll();

  // Called, on the writing thread, for the first write of this store's life that is refused
  // for no fault of the file (a full disk, a read-only file, another program holding it),
  // with SQLite's reason. Not called for a store that opened unwritable: OpenState() says so.
  void SetRefusedWriteListener(std::function<void(const std::string&)> listener);

  // Every entry, sorted by key (byte order), for the state dump.
  std::vector<Entry> All() const;

  // Empty when the store opened cleanly; otherwise what went wrong and what was done about it.
  std::string OpenProblem() const;
  StoreOpenState OpenState() const;
  // What was wrong with the file (SQLite's words or the check that failed); empty when clean.
  std::string OpenReason() const;
  // Where a damaged save file was moved; empty unless OpenState() is MovedAside.
  std::filesystem::path AsidePath() const;
  // True when nothing is being saved to disk (asked for, or the file could not be made).
  bool InMemory() const;
  // The save file this store uses, even when it fell back to memory.
  std::filesystem::path FilePath() const;

 private:
  struct Impl;
  explicit KeyValueStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
