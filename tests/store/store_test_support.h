#pragma once
// Small helpers shared by the store tests: a private folder per test and file plumbing.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace store_test {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "piecewise-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in `dir` whose name starts with `prefix`, sorted.
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, std::string_view prefix) {
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(dir)) {
    if (item.path().filename().string().starts_with(prefix)) found.push_back(item.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

inline bool ErrorLoggedContaining(std::string_view a, std::string_view b = {}) {
  for (const auto& line : engine::Log::Lines()) {
    if (line.level == engine::LogLevel::Error && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The store leaves its write-ahead log for the next run; a test that edits the file's bytes
// first has the log copied back into the file (and the log removed), as a plain SQLite
// connection does when it closes.
inline bool CopyLogIntoFile(const fs::path& file) {
  sqlite3* db = nullptr;
  const bool ok =
      sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Whatever must stay alive while the store opens (a process holding a lock); empty when it
// could not be made.
using Holder = std::shared_ptr<void>;

// Runs the SQL on the file in a child process that then keeps its connection (and whatever
// locks the SQL took) until the holder goes. A process of its own, because closing any
// descriptor of a file drops every lock this process holds on it, and tests read the file.
inline Holder HoldInAnotherProcess(const fs::path& file, const std::string& sql) {
  int ready[2];
  if (pipe(ready) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      _exit(1);
    }
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  const bool started = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  Holder holder(new pid_t(child), [](pid_t* pid) {
    kill(*pid, SIGKILL);
    waitpid(*pid, nullptr, 0);
    delete pid;
  });
  return started ? holder : Holder();
}

}  // namespace store_test
