// A save file the store cannot use must never stop the game: a damaged one is moved aside, the
// error is logged, and a fresh store (or, failing that, memory) takes its place. A healthy file
// that another process holds is no damage and is never moved.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "engine/log.h"
#include "engine/store/key_value_store.h"
#include "tests/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::ErrorLoggedContaining;
using store_test::FilesStartingWith;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;
using ::testing::HasSubstr;

using store_test::Holder;

// The fixed seed gives the same 16384 bytes on every run. The empty holder means that no other
// process has to stay alive for this case.
Holder WriteGarbage(const fs::path& file) {
  std::mt19937 rng(7);
  std::string bytes(16384, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  WriteBytes(file, bytes);
  return {};
}

// Fills a real save with about 300 kB of values, so that cutting the file in half removes pages
// the database still refers to. The inner scope closes the store before its file is edited.
Holder WriteTruncatedDatabase(const fs::path& file) {
  {
    KeyValueStore store(file.parent_path());
    for (int i = 0; i < 300; ++i)
      store.SetString("old" + std::to_string(i), std::string(1000, 'o'));
  }
  // Without this the entries could still sit in the log, and halving the file would not damage
  // them.
  EXPECT_TRUE(store_test::CopyLogIntoFile(file));
  fs::resize_file(file, fs::file_size(file) / 2);
  return {};
}

bool ExecSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closed on failure too, since sqlite3_open usually hands back a handle even when it reports an
  // error; closing null does nothing.
  sqlite3_close(db);
  return ok;
}

// The table has the name the store uses but other columns, so the file opens as a sound database
// and fails only when the store's SQL meets it.
Holder WriteForeignDatabase(const fs::path& file) {
  EXPECT_TRUE(ExecSql(file, "CREATE TABLE entries (name TEXT, score REAL)"));
  return {};
}

// A good save file, held by a second process (a second game on the same profile, say) in an
// open write transaction until the holder goes.
Holder LockInAnotherProcess(const fs::path& file, const char* journalMode) {
  // The temporary store is gone at the end of this statement, so this process has closed it before
  // the child asks for its lock.
  KeyValueStore(file.parent_path()).SetInt("before", 1);
  // The journal mode comes first because SQLite cannot switch to or from WAL inside a transaction.
  // The insert is never committed, so once the holder is killed the save still has only "before".
  Holder holder = store_test::HoldInAnotherProcess(
      file, std::string("PRAGMA journal_mode=") + journalMode +
                "; BEGIN EXCLUSIVE; INSERT OR REPLACE INTO entries VALUES ('other', 0, 2);");
  EXPECT_TRUE(holder) << "the locking process did not start";
  return holder;
}

// One way to spoil a save file: make writes it at the given path and returns whatever must stay
// alive while the store opens.
struct DamageCase {
  const char* name;
  std::function<Holder(const fs::path&)> make;
  const char* reason;  // what the logged error must say
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the struct's
// raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "save.db";
};

// Companions of a moved file begin with the same "save.db.corrupt-" prefix, so they have to be
// filtered out before the moved databases are counted.
bool IsCompanion(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
}

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
  Holder holder = GetParam().make(file);
  ASSERT_TRUE(fs::exists(file));
  // Taken before the store opens, to compare with the moved file afterwards.
  const std::string before = ReadBytes(file);
  Log::Clear();
  {
    KeyValueStore store(dir.path());
    EXPECT_FALSE(store.InMemory());
    EXPECT_THAT(store.OpenProblem(), HasSubstr(GetParam().reason));
    EXPECT_THAT(store.OpenProblem(), HasSubstr("save.db.corrupt-"));
    EXPECT_TRUE(ErrorLoggedContaining(file.string(), GetParam().reason));
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(store.SetInt("fresh", 1));
  }
  holder.reset();

  std::vector<fs::path> asides = FilesStartingWith(dir.path(), "save.db.corrupt-");
  std::erase_if(asides, IsCompanion);
  // Exactly one, and the pattern below allows no "-2" ending: a single opening must not set files
  // aside twice.
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_THAT(asides[0].filename().string(),
              ::testing::MatchesRegex("save\\.db\\.corrupt-[0-9]{8}-[0-9]{6}"));
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
  EXPECT_TRUE(ReadBytes(asides[0]) == before) << "the moved file must keep the old bytes";

  // The second opening shows that the replacement was really written to disk: it has no problem to
  // report and still holds "fresh".
  KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.OpenProblem(), "");
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

// A good save whose header says that only a newer SQLite may write it: every write would be
// refused, for the file's own content.
Holder WriteReadOnlyHeader(const fs::path& file) {
  KeyValueStore(file.parent_path()).SetInt("before", 1);
  EXPECT_TRUE(store_test::CopyLogIntoFile(file));
  std::string bytes = ReadBytes(file);
  // Offset 18 of an SQLite header is the write version; above 2 the file counts as read-only. The
  // read version at offset 19 stays as it was, so reading still works and only writes are refused.
  // The log was copied back first so that the header edited here is the current one.
  bytes[18] = 3;
  WriteBytes(file, bytes);
  return {};
}

// A sound database of another program, without a table of ours.
Holder WriteOtherProgramsDatabase(const fs::path& file) {
  EXPECT_TRUE(ExecSql(file,
                      "CREATE TABLE scores (name TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES ('ann', 3)"));
  return {};
}

// Each reason is a piece of text that must appear both in the store's own report and in the logged
// error. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Store, DamagedStoreTest,
    ::testing::Values(DamageCase{"Garbage", WriteGarbage, "file is not a database"},
                      DamageCase{"Truncated", WriteTruncatedDatabase, "malformed"},
                      DamageCase{"ForeignTable", WriteForeignDatabase, "no such column"},
                      DamageCase{"ReadOnlyHeader", WriteReadOnlyHeader, "readonly database"},
                      DamageCase{"OtherProgramsTables", WriteOtherProgramsDatabase,
                                 "tables that are not the game's: scores"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the same cases against the separate state, reason and path, where the test above looks at
// the combined message.
TEST_P(DamagedStoreTest, SaysWhereTheFileWent) {
  Holder holder = GetParam().make(file);
  KeyValueStore store(dir.path());
  EXPECT_EQ(store.OpenState(), StoreOpenState::MovedAside);
  EXPECT_THAT(store.OpenReason(), HasSubstr(GetParam().reason));
  EXPECT_TRUE(fs::exists(store.AsidePath())) << store.AsidePath();
}

// Both texts must occur in the same warning line; two lines with one each do not count.
bool WarningLoggedContaining(std::string_view a, std::string_view b) {
  for (const auto& line : Log::Lines()) {
    if (line.level == LogLevel::Warning && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A healthy save held by another process is no damage: it is waited for, then left alone.
class LockedStoreTest : public ::testing::TestWithParam<const char*> {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "save.db";
};

TEST_P(LockedStoreTest, IsWaitedForAndLeftUntouched) {
  Holder holder = LockInAnotherProcess(file, GetParam());
  const std::string before = ReadBytes(file);
  Log::Clear();
  {
    // The holder does not let go during this block, so the wait has to run out. The 600 ms keep
    // the test short and are what the warning shows as "0.6 s".
    KeyValueStore store(dir.path(), StoreOpenOptions{std::chrono::milliseconds(600)});
    EXPECT_EQ(store.OpenState(), StoreOpenState::Locked);
    EXPECT_THAT(store.OpenProblem(), HasSubstr("locked by another program"));
    EXPECT_TRUE(WarningLoggedContaining(file.string(), "waiting up to 0.6 s"));
    EXPECT_TRUE(ErrorLoggedContaining(file.string(), "left it untouched"));
  }
  EXPECT_TRUE(FilesStartingWith(dir.path(), "save.db.corrupt-").empty());
  // Read before the holder goes, so nothing but the failed opening can have changed the file.
  EXPECT_TRUE(ReadBytes(file) == before) << "a locked file must keep its bytes";
  // Killing the holder drops its lock and its uncommitted insert, and the same file must then open
  // normally with its old entry.
  holder.reset();
  KeyValueStore after(dir.path());
  EXPECT_EQ(after.OpenState(), StoreOpenState::Clean);
  EXPECT_EQ(after.GetInt("before"), 1);
}

TEST_P(LockedStoreTest, OpensOnceTheOtherProcessLetsGo) {
  Holder holder = LockInAnotherProcess(file, GetParam());
  // The constructor below blocks this thread, so another one has to end the holder, 400 ms in and
  // far inside the 20 s limit.
  std::thread release([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    holder.reset();
  });
  Log::Clear();
  KeyValueStore store(dir.path(), StoreOpenOptions{std::chrono::seconds(20)});
  // The thread uses holder by reference and must be joined before the test returns. A fatal
  // assertion between its start and this line would return early and end the program, as
  // destroying a joinable thread does.
  release.join();
  EXPECT_EQ(store.OpenState(), StoreOpenState::Clean);
  EXPECT_EQ(store.GetInt("before"), 1);
  EXPECT_TRUE(store.SetInt("after", 2));
  EXPECT_TRUE(FilesStartingWith(dir.path(), "save.db.corrupt-").empty());
}

// The modes lock differently: under DELETE an exclusive transaction also keeps readers out, while
// under WAL others can still read and only writing is blocked.
INSTANTIATE_TEST_SUITE_P(Store, LockedStoreTest, ::testing::Values("WAL", "DELETE"),
                         [](const auto& info) { return std::string(info.param); });

TEST(StoreOpeningTest, AZeroByteFileStartsAFreshStoreAndSaysSo) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  // SQLite accepts a file of zero bytes as a new, empty database, so this opens without an error
  // and only the log tells that something was there.
  WriteBytes(file, "");
  Log::Clear();
  KeyValueStore store(dir.path());
  EXPECT_EQ(store.OpenState(), StoreOpenState::Clean);
  EXPECT_TRUE(store.SetInt("fresh", 1));
  const auto lines = Log::Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
    return line.text.find(file.string() + " was empty") != std::string::npos;
  }));
  EXPECT_TRUE(FilesStartingWith(dir.path(), "save.db.corrupt-").empty());
}

TEST(StoreFallbackTest, WithNoUsableFolderTheStoreRunsInMemory) {
  TempDir dir;
  // A folder cannot be created beneath a regular file, not even by root, whom permission bits
  // would not stop.
  WriteBytes(dir.path() / "plain_file", "not a folder");
  const fs::path profile = dir.path() / "plain_file" / "profile";
  Log::Clear();
  KeyValueStore store(profile);
  EXPECT_TRUE(store.InMemory());
  EXPECT_THAT(store.OpenProblem(), HasSubstr("nothing will be saved"));
  EXPECT_TRUE(ErrorLoggedContaining((profile / "save.db").string(), "nothing will be saved"));
  EXPECT_TRUE(store.SetString("name", "kept for this run"));
  EXPECT_EQ(store.GetString("name"), "kept for this run");
}

// Runs in a child process whose file size limit makes the big write fail like a full disk.
// Returns which expectation failed, 0 when all held.
int WriteBeyondTheFileSizeLimit(const fs::path& dir) {
  signal(SIGXFSZ, SIG_IGN);  // so the oversized write fails instead of ending the process
  KeyValueStore store(dir);
  if (!store.OpenProblem().empty()) return 1;
  // Set after the store has opened, so that opening is not affected. The limit is 262144 bytes and
  // the first value has 1048576, so it cannot fit; the 2 MiB value further down fails the same
  // way.
  const rlimit limit{256 * 1024, 256 * 1024};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
  Log::Clear();
  std::vector<std::string> told;
  store.SetRefusedWriteListener([&told](const std::string& why) { told.push_back(why); });
  if (store.SetString("big", std::string(1 << 20, 'x'))) return 3;
  if (!ErrorLoggedContaining("could not save \"big\"")) return 4;
  // A refused write must leave no trace: the older entry reads as before and the new key does not
  // exist.
  if (store.GetString("keep") != "old" || store.Has("big")) return 5;
  if (store.SetString("bigger", std::string(2 << 20, 'x'))) return 7;
  // Two writes have been refused by now, yet the listener may have been called only once.
  if (told.size() != 1 || told[0].empty()) return 8;  // told once, with a reason
  // A value that fits must still be accepted after the failures. The parent looks for it again on
  // disk.
  if (!store.SetInt("small", 1) || store.GetInt("small") != 1) return 6;
  return 0;
}

TEST(StoreWriteFailureTest, AWriteThatDoesNotFitIsLoggedAndLosesNothingElse) {
  TempDir dir;
  KeyValueStore(dir.path()).SetString("keep", "old");
  const pid_t child = fork();
  // _exit keeps the child from returning into the test runner and from running the TempDir
  // destructor, which would delete the folder the parent still needs.
  if (child == 0) _exit(WriteBeyondTheFileSizeLimit(dir.path()));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the writing process crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see WriteBeyondTheFileSizeLimit for the step";

  // The size limit applied to the child alone, so this opening shows what really reached the disk.
  KeyValueStore store(dir.path());
  EXPECT_EQ(store.OpenProblem(), "");
  EXPECT_EQ(store.GetString("keep"), "old");
  EXPECT_FALSE(store.Has("big"));
  EXPECT_EQ(store.GetInt("small"), 1);
}

}  // namespace
}  // namespace engine
