// What the first screen says about the save file: a damaged save was kept aside and a new
// game starts, or progress cannot be saved; each once, before the first launch's sound advice.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "game/ui/dialog_manager.h"
#include "game/ui/gameplay_screen.h"
#include "tests/store/store_test_support.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;
using piecewise::DialogManager;

constexpr const char* kSoundAdvice = "Please turn on the sound for the best experience!";

// Follows the pointers anew on each call, so it must be given a run whose screens exist. The
// returned reference is good only while that run lives.
DialogManager& Dialog(UiRun& run) {
  return *run.ui().pfb_Gameplay->DialogManager;
}

std::string Message(UiRun& run) {
  return Dialog(run).messageText->text;
}

TEST(SaveNotice, ADamagedSaveIsNamedOnceAndTheSoundAdviceFollows) {
  store_test::TempDir profile;
  // An SQLite database starts with a fixed text header, so a file of 4096 equal bytes cannot be
  // opened as one and the store has to treat it as damaged.
  store_test::WriteBytes(profile.path() / "save.db", std::string(4096, '\x5a'));
  {
    // The inner scope ends this run before the second one opens the same profile, as a restart of
    // the game would.
    UiRun first(profile.path());
    ASSERT_TRUE(Dialog(first).isOpen());
    const auto asides = store_test::FilesStartingWith(profile.path(), "save.db.corrupt-");
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_NE(Message(first).find("saved progress could not be read"), std::string::npos)
        << Message(first);
    // The message must give the whole path of the file set aside, not just say that there is one,
    // so the player can find it.
    EXPECT_NE(Message(first).find(asides[0].string()), std::string::npos) << Message(first);
    EXPECT_NE(Message(first).find("a new game starts"), std::string::npos) << Message(first);
    ASSERT_TRUE(first.Click("pfb_Gameplay/Dialog/Box/Ok"));
    // Both notices use the one dialog in turn: pressing Ok on the first puts up the second, so the
    // dialog is open again at once.
    ASSERT_TRUE(Dialog(first).isOpen()) << "the sound advice comes next";
    EXPECT_EQ(Message(first), kSoundAdvice);
    EXPECT_EQ(Dialog(first).iconImage->sprite, Dialog(first).soundSprite);
    ASSERT_TRUE(first.Click("pfb_Gameplay/Dialog/Box/Ok"));
    EXPECT_FALSE(Dialog(first).isOpen());
  }
  // By now the damaged file is out of the way and the sound advice has been given, so neither
  // notice has a reason to open the dialog.
  UiRun second(profile.path());
  EXPECT_FALSE(Dialog(second).isOpen()) << "told once: the fresh store opens cleanly";
}

TEST(SaveNotice, AProfileThatCannotBeSavedToIsToldWhyAndPlayGoesOn) {
  store_test::TempDir dir;
  store_test::WriteBytes(dir.path() / "plain_file", "not a folder");
  // The profile's parent is a plain file, so the folder cannot be created whatever rights the test
  // runs with.
  UiRun run(dir.path() / "plain_file" / "profile");
  ASSERT_TRUE(Dialog(run).isOpen());
  EXPECT_NE(Message(run).find("Your progress cannot be saved ("), std::string::npos)
      << Message(run);
  EXPECT_NE(Message(run).find("cannot create the folder"), std::string::npos) << Message(run);
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  EXPECT_EQ(Message(run), kSoundAdvice);
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
  run.progress().SetHintNum(3);
  EXPECT_EQ(run.progress().HintNum(), 3) << "the run plays on, kept in memory";
}

// The save file held in a write transaction by another connection, until this goes.
class WriteBlocker {
 public:
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so a write from the
  // game's own connection is refused as locked. Check ok() before relying on the block.
  explicit WriteBlocker(const fs::path& file) {
    ok_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
          sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Closing the connection rolls back its open transaction and frees the lock. A null handle is
  // allowed here.
  ~WriteBlocker() { sqlite3_close(db_); }
  bool ok() const { return ok_; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

TEST(SaveNotice, AWriteRefusedDuringPlayIsToldOnce) {
  store_test::TempDir profile;
  UiRun run(profile.path());
  ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));  // the first launch's sound advice
  // With the advice out of the way, a dialog that opens later can only come from the refused
  // write.
  ASSERT_FALSE(Dialog(run).isOpen());
  {
    WriteBlocker blocker(profile.path() / "save.db");
    ASSERT_TRUE(blocker.ok());
    run.progress().SetHintNum(3);
    ASSERT_TRUE(Dialog(run).isOpen());
    EXPECT_NE(Message(run).find("Your progress cannot be saved (database is locked)"),
              std::string::npos)
        << Message(run);
    ASSERT_TRUE(run.Click("pfb_Gameplay/Dialog/Box/Ok"));
    // The blocker still holds the lock, so this write is refused too, but the notice has already
    // been given in this run.
    run.progress().SetHintNum(2);
    EXPECT_FALSE(Dialog(run).isOpen()) << "told once a run";
  }
  run.progress().SetHintNum(1);
  EXPECT_EQ(run.progress().HintNum(), 1) << "saving goes on once the file is free";
}

}  // namespace
}  // namespace uitest
