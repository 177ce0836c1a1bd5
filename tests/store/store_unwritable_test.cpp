// A save file that cannot be written for no fault of its own (a read-only file or folder) is
// no damage: it is read, kept where it is, and the store says that progress is not saved.
//
// The tests run as root as often as not, and root writes through permission bits, so the
// file or folder is made immutable instead (which binds root too); where the file system
// does not allow that, the tests are skipped.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>

#include "engine/log.h"
#include "engine/store/key_value_store.h"
#include "tests/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::FilesStartingWith;
using store_test::ReadBytes;
using store_test::TempDir;
using ::testing::HasSubstr;

bool SetImmutable(const fs::path& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

// Makes a path immutable for as long as it lives.
class Immutable {
 public:
  explicit Immutable(fs::path path) : path_(std::move(path)), on_(SetImmutable(path_, true)) {}
  ~Immutable() {
    if (on_) SetImmutable(path_, false);
  }
  bool on() const { return on_; }

 private:
  fs::path path_;
  bool on_;
};

struct ReadOnlyCase {
  const char* name;
  std::function<fs::path(const fs::path& dir)> what;  // the path made immutable
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
  *os << c.name;
}

class UnwritableStoreTest : public ::testing::TestWithParam<ReadOnlyCase> {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "save.db";
};

TEST_P(UnwritableStoreTest, IsReadAndKeptAndSaysThatNothingIsSaved) {
  KeyValueStore(dir.path()).SetInt("HintNum", 7);
  ASSERT_TRUE(store_test::CopyLogIntoFile(file));
  const std::string before = ReadBytes(file);
  Immutable readOnly(GetParam().what(dir.path()));
  if (!readOnly.on()) GTEST_SKIP() << "this file system cannot make a file immutable";
  Log::Clear();
  {
    KeyValueStore store(dir.path());
    EXPECT_THAT(store.OpenState(),
                ::testing::AnyOf(StoreOpenState::Unwritable, StoreOpenState::InMemory));
    EXPECT_FALSE(store.OpenReason().empty());
    EXPECT_THAT(store.OpenProblem(), HasSubstr(file.string()));
    if (store.OpenState() == StoreOpenState::Unwritable) {
      EXPECT_EQ(store.GetInt("HintNum"), 7) << "the progress on disk is still shown";
      EXPECT_FALSE(store.SetInt("HintNum", 8));
    }
  }
  EXPECT_TRUE(FilesStartingWith(dir.path(), "save.db.corrupt-").empty());
  EXPECT_TRUE(ReadBytes(file) == before) << "a file that refuses writes is not touched";
}

INSTANTIATE_TEST_SUITE_P(
    Store, UnwritableStoreTest,
    ::testing::Values(ReadOnlyCase{"ReadOnlyFile", [](const fs::path& d) { return d / "save.db"; }},
                      ReadOnlyCase{"ReadOnlyFolder", [](const fs::path& d) { return d; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
