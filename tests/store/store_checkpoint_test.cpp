// Checkpoints of the save file's log run beside the game, never inside a committed write: a
// checkpoint syncs the disk, which takes milliseconds, and a Set runs on the main thread. Nor
// does the save after a checkpoint pay for starting the log over.
//
// A file system of SQLite's own kind (a VFS) in front of the real one notes the thread of
// every disk sync while the test runs.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/key_value_store.h"
#include "tests/store/store_test_support.h"

namespace engine {
namespace {

using store_test::TempDir;

class SyncWatch {
 public:
  SyncWatch() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_ = *real_;
    vfs_.zName = "piecewise-sync-watch";
    vfs_.pAppData = this;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    current_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~SyncWatch() {
    sqlite3_vfs_register(real_, 1);
    sqlite3_vfs_unregister(&vfs_);
    current_ = nullptr;
  }

  // Syncs on the calling thread, and on any other, since the watch began.
  int SyncsHere() const { return Count(true); }
  int SyncsElsewhere() const { return Count(false); }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  int Count(bool here) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& id : syncs_) n += (id == std::this_thread::get_id()) == here ? 1 : 0;
    return n;
  }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* outFlags) {
    auto* self = static_cast<SyncWatch*>(vfs->pAppData);
    auto* wrapped = reinterpret_cast<File*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->base.pMethods = nullptr;
    const int rc = self->real_->xOpen(self->real_, name, wrapped->real, flags, outFlags);
    if (wrapped->real->pMethods != nullptr) wrapped->base.pMethods = &kMethods;
    return rc;
  }

  static int Sync(sqlite3_file* f, int flags) {
    {
      std::lock_guard lock(current_->mutex_);
      current_->syncs_.push_back(std::this_thread::get_id());
    }
    return Real(f)->pMethods->xSync(Real(f), flags);
  }

  static constexpr sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
      [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), p, n, at);
      },
      [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xWrite(Real(f), p, n, at);
      },
      [](sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
      },
      &Sync,
      [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
      [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
      [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
      [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
      },
      [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); },
      [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), at, n, out);
      },
      [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), at, p);
      },
  };

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_{};
  mutable std::mutex mutex_;
  std::vector<std::thread::id> syncs_;
  static inline SyncWatch* current_ = nullptr;
};

TEST(StoreCheckpointTest, CommittedWritesNeverSyncTheDiskAndTheLogIsStillCopiedBack) {
  TempDir dir;
  SyncWatch watch;
  {
    KeyValueStore store(dir.path());
    // Making the store syncs its new log once; the writes that follow must not.
    const int whileOpening = watch.SyncsHere();
    // Enough changed pages to make several checkpoints due.
    for (int i = 0; i < 3000; ++i)
      ASSERT_TRUE(store.SetString("LevelPlay_" + std::to_string(i % 40), std::string(3000, 'x')));
    EXPECT_EQ(watch.SyncsHere(), whileOpening) << "a write on this thread waited for a disk sync";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (watch.SyncsElsewhere() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(watch.SyncsElsewhere(), 0) << "no checkpoint ran beside the writes";
    // Once the checkpoint thread is idle again, the whole log is back in the file, and the
    // next save starts the log over without syncing its new header itself.
    for (int seen = -1; seen != watch.SyncsElsewhere();) {
      seen = watch.SyncsElsewhere();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(store.SetInt("HintNum", 3));
    EXPECT_EQ(watch.SyncsHere(), whileOpening) << "the save after a checkpoint synced the disk";
  }
  KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.GetString("LevelPlay_7"), std::string(3000, 'x'));
}

TEST(StoreCheckpointTest, AFewSavesReachTheDiskSoonAfterTheGameGoesQuiet) {
  TempDir dir;
  SyncWatch watch;
  KeyValueStore store(dir.path());
  const int whileOpening = watch.SyncsElsewhere();
  for (int hints = 9; hints > 5; --hints) ASSERT_TRUE(store.SetInt("HintNum", hints));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (watch.SyncsElsewhere() == whileOpening && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GT(watch.SyncsElsewhere(), whileOpening) << "the short log was never copied back";
}

}  // namespace
}  // namespace engine
