/*
 * Checks how a save file is set aside: which name it gets, and that its -wal and -shm companions
 * move along under the same new name. Each test works on real files in its own temporary folder
 * and passes a fixed time, so the expected names can be written out in full.
 */
#include "engine/store/store_quarantine.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using store_test::ReadBytes;
using store_test::WriteBytes;

// 2024-03-05 14:07:09 UTC.
constexpr std::time_t kWhen = 1709647629;

class StoreQuarantineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected names spell the time in UTC, so the zone is pinned; tzset makes the C library
    // take up the changed variable.
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  store_test::TempDir dir;
  // Initialised from dir, so it must stay declared after it.
  fs::path file = dir.path() / "save.db";
  fs::path Named(const std::string& name) const { return dir.path() / name; }
};

TEST_F(StoreQuarantineTest, NameCarriesTheTimeAndSkipsNamesInUse) {
  EXPECT_EQ(AsideName(file, kWhen), Named("save.db.corrupt-20240305-140709"));
  WriteBytes(Named("save.db.corrupt-20240305-140709"), "earlier");
  EXPECT_EQ(AsideName(file, kWhen), Named("save.db.corrupt-20240305-140709-2"));
  // A leftover journal of that name would be taken for the moved file's own.
  WriteBytes(Named("save.db.corrupt-20240305-140709-2-wal"), "earlier");
  EXPECT_EQ(AsideName(file, kWhen), Named("save.db.corrupt-20240305-140709-3"));
}

TEST_F(StoreQuarantineTest, MovesTheFileWithItsCompanions) {
  WriteBytes(file, "db");
  WriteBytes(Named("save.db-wal"), "wal");
  WriteBytes(Named("save.db-shm"), "shm");
  EXPECT_TRUE(StoreFilesExist(file));

  const MoveAsideResult moved = MoveAside(file, kWhen);
  ASSERT_EQ(moved.error, "");
  EXPECT_EQ(moved.aside, Named("save.db.corrupt-20240305-140709"));
  EXPECT_EQ(ReadBytes(moved.aside), "db");
  EXPECT_EQ(ReadBytes(Named("save.db.corrupt-20240305-140709-wal")), "wal");
  EXPECT_EQ(ReadBytes(Named("save.db.corrupt-20240305-140709-shm")), "shm");
  // The check covers the companions' old names too, through StoreFilesExist.
  EXPECT_FALSE(StoreFilesExist(file));
}

}  // namespace
}  // namespace engine
