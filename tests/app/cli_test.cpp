// The built `piecewise` program from the outside: what it prints, its exit codes, a script
// and its dump, the same run twice, the temporary profile that is gone afterwards, and one
// game per profile.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "app/paths/profile_lock.h"
#include "engine/version.h"
#include "tests/app/app_test_support.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

using engine::Json;

// The exit code stays -1 unless the program's shell ended normally, and no test expects -1.
struct Outcome {
  int exitCode = -1;
  std::string out, err;
};

class CliTest : public ::testing::Test {
 protected:
  // Runs the program with the arguments (already quoted for the shell) and the environment
  // settings in front, with a temporary folder of the test's own as TMPDIR.
  Outcome Run(const std::string& args, const std::string& env = "") {
    const auto out = work.File("stdout.txt"), err = work.File("stderr.txt");
    // The settings come first after env because some of them are its options, such as "-u
    // DISPLAY", which it accepts only in front of assignments. The cd makes file names in the
    // arguments relative to the test's folder. Paths are in single quotes, so a path with a space
    // still works.
    const std::string command = "cd '" + work.root().string() + "' && env " + env + " TMPDIR='" +
                                tmp.string() + "' '" PIECEWISE_BIN "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Outcome o;
    // What system returns is a wait status, which has to be unpacked before it can be compared
    // with an exit code.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The next Run writes over the same two files, so their text is copied into the outcome now.
    o.out = apptest::ReadText(out);
    o.err = apptest::ReadText(err);
    return o;
  }
  void WriteScript(const std::string& name, const std::string& text) {
    std::ofstream(work.File(name)) << text;
  }
  bool TmpIsEmpty() const { return std::filesystem::is_empty(tmp); }

  void SetUp() override { std::filesystem::create_directories(tmp); }

  apptest::TestContent work;
  // The initialiser uses work, so this member has to be declared after it.
  std::filesystem::path tmp = work.File("tmp");
};

TEST_F(CliTest, PrintsItsVersionAndItsHelp) {
  Outcome version = Run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string(engine::AppVersion()) + "\n");
  Outcome help = Run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("piecewise run --headless"), std::string::npos) << help.out;
}

TEST_F(CliTest, AHeadlessRunPlaysTheScriptAndWritesItsDump) {
  WriteScript("play.jsonl",
              "# a short look at the boot scene\n{\"frames\": 10}\n\n{\"dump\": \"mid.json\"}\n");
  // The script runs 10 frames, with its comment and blank line skipped, and --frames adds 5, which
  // is why the dumps say 10 and 15. Nobody has made the folder out, so the program must create it
  // for its dump.
  Outcome run = Run("run --headless --script play.jsonl --frames 5 --dump out/end.json");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Json mid = Json::parse(apptest::ReadText(work.File("mid.json")));
  Json end = Json::parse(apptest::ReadText(work.File("out/end.json")));
  EXPECT_EQ(mid["frame"], 10);
  EXPECT_EQ(end["frame"], 15);
  EXPECT_EQ(end["scenes"]["loaded"][0], "DontDestroyOnLoad");
  EXPECT_NE(apptest::FindObject(end, "DontDestroyOnLoad/Facade"), nullptr);
  EXPECT_TRUE(TmpIsEmpty()) << "the temporary profile outlived the run";
}

TEST_F(CliTest, TheSameScriptAndSeedWriteTheSameDump) {
  WriteScript("play.jsonl", "{\"frames\": 20}\n{\"down\": [0, 0]}\n{\"up\": [1, 1]}\n");
  for (const char* dump : {"a.json", "b.json"})
    ASSERT_EQ(
        Run(std::string("run --headless --seed 5 --script play.jsonl --dump ") + dump).exitCode, 0);
  // Byte for byte, so anything that differs between two runs, such as a clock time or the name of
  // the temporary profile, would fail here if it got into a dump.
  EXPECT_EQ(apptest::ReadText(work.File("a.json")), apptest::ReadText(work.File("b.json")));
}

TEST_F(CliTest, FailuresSayWhatAndWhereInOneLine) {
  WriteScript("bad.jsonl", "{\"frames\": 1}\n# next is wrong\n{\"frames\": }\n");
  WriteScript("ghost.jsonl", "{\"click\": \"Boot/Ghost\"}\n");
  // The number 1e400 is too large for a double. It fills columns 13 to 17 of its line, and the
  // error names the last of them.
  WriteScript("huge.jsonl", "{\"frames\": 1}\n{\"seconds\": 1e400}\n");
  struct Case {
    std::string args;
    int exitCode;
    std::string message;
  };
  // Faults in the script or the command line exit with 2, while a scene or content folder that
  // cannot be found exits with 1.
  for (const Case& c : std::vector<Case>{
           {"run --headless --script bad.jsonl", 2,
            "piecewise: bad.jsonl:3: malformed JSON at column"},
           {"run --headless --script huge.jsonl", 2,
            "piecewise: huge.jsonl:2: malformed JSON at column 17: number overflow"},
           {"run --headless --script ghost.jsonl", 2,
            "piecewise: ghost.jsonl:1: no object at \"Boot/Ghost\""},
           {"run --headless --script missing.jsonl", 2,
            "piecewise: missing.jsonl: cannot read the script"},
           {"run --headless --scene Nowhere", 1, "piecewise: cannot boot scene \"Nowhere\""},
           {"run --headless --content nowhere", 1, "piecewise: no game content in nowhere"},
           {"run --headless --fast", 2, "piecewise: unknown option \"--fast\""}}) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.exitCode, c.exitCode) << c.args;
    // The output ends in a newline, so the search starts just before it to find the one that ends
    // the line above. With none found, the whole text is the last line. Other log lines may come
    // before it.
    const auto last = o.err.rfind('\n', o.err.size() - 2);
    const std::string lastLine = o.err.substr(last == std::string::npos ? 0 : last + 1);
    EXPECT_TRUE(lastLine.starts_with(c.message)) << c.args << ": " << o.err;
  }
  // Runs that fail must remove their temporary profile too.
  EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(CliTest, WithoutADisplayTheWindowSaysSoInOneLineAndExits) {
  const std::string profile = " XDG_DATA_HOME='" + work.File("data").string() + "'";
  // The first setting removes what SDL could find a display by, the second names a driver that
  // does not exist. The data folder is set in both, so that a profile made too early would show up
  // in the check at the end.
  for (const std::string& env : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER" + profile,
                                 "SDL_VIDEODRIVER=no-such-driver" + profile}) {
    Outcome o = Run("", env);
    EXPECT_EQ(o.exitCode, 1) << env;
    EXPECT_TRUE(o.err.starts_with("piecewise: cannot open a window: ")) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
  EXPECT_FALSE(std::filesystem::exists(work.File("data"))) << "nothing is saved without a window";
}

// Counts newlines, so a last line without one is not included.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(CliTest, ASecondGameOnTheSameProfileSaysItIsInUseAndExits) {
  const auto profile = work.File("profile");
  const std::string run = "run --headless --frames 2 --profile '" + profile.string() + "'";
  {
    std::string error;
    const ProfileLock first = ProfileLock::Take(profile, &error);
    ASSERT_TRUE(first.held()) << error;
    Outcome second = Run(run);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.starts_with("piecewise: the profile " + profile.string() + " is in use"))
        << second.err;
    EXPECT_EQ(Lines(second.err), 1) << second.err;
    EXPECT_FALSE(std::filesystem::exists(profile / "save.db")) << "the second game saves nothing";
  }
  EXPECT_EQ(Run(run).exitCode, 0) << "the profile is free once the first game is gone";
}

TEST_F(CliTest, AWindowOnAProfileInUseSaysSoAndExits) {
  // The shell's command -v fails when the program is not installed, and the test is then skipped
  // rather than failed.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs xvfb-run (package xvfb; scripts/setup installs it)";
  const auto profile = work.File("profile");
  std::string error;
  const ProfileLock first = ProfileLock::Take(profile, &error);
  ASSERT_TRUE(first.held()) << error;
  WriteScript("short.jsonl", "{\"frames\": 2}\n");
  const auto err = work.File("window-stderr.txt");
  const std::string command = "xvfb-run -a '" PIECEWISE_BIN "' --profile '" + profile.string() +
                              "' --script '" + work.File("short.jsonl").string() + "' 2>'" +
                              err.string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string text = apptest::ReadText(err);
  // The file also receives whatever xvfb-run itself prints, so the message is looked for anywhere
  // in the text, not just at its start.
  EXPECT_NE(text.find("piecewise: the profile " + profile.string() + " is in use"),
            std::string::npos)
      << text;
  EXPECT_FALSE(std::filesystem::exists(profile / "save.db")) << "the second game saves nothing";
}

TEST_F(CliTest, ALockLeftByAKilledGameDoesNotBlockTheNextStart) {
  const auto profile = work.File("profile");
  // The child reports through this pipe whether it got the lock. Reading from it makes the test
  // wait, so the kill cannot come before the lock is taken.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    std::string error;
    const ProfileLock lock = ProfileLock::Take(profile, &error);
    const char byte = lock.held() ? 1 : 0;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    // The child must not return into the test runner, or the remaining tests would run twice. It
    // waits here, holding the lock, until it is killed.
    for (;;) pause();
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(byte, 1) << "the killed game held the lock";
  // SIGKILL cannot be caught, so the child's ProfileLock is not destroyed in the normal way. The
  // waitpid after it makes sure the process is gone before the next game starts.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(Run("run --headless --frames 2 --profile '" + profile.string() + "'").exitCode, 0);
}

// Another program (sqlite3, a backup tool) with the save file open in a write transaction.
TEST_F(CliTest, ASaveFileHeldByAnotherProgramIsLeftAloneAndTheGameExits) {
  const auto profile = work.File("profile");
  const auto file = profile / "save.db";
  const std::string run = "run --headless --frames 2 --profile '" + profile.string() + "'";
  // This first run creates the save file and its table, which the other process then needs for its
  // insert.
  ASSERT_EQ(Run(run).exitCode, 0);
  // In SQLite's WAL mode others can still read during an exclusive transaction. Switching to a
  // rollback journal first makes the lock keep out readers as well as writers.
  store_test::Holder holder =
      store_test::HoldInAnotherProcess(file,
                                       "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;"
                                       "INSERT OR REPLACE INTO entries VALUES ('other', 0, 2)");
  ASSERT_TRUE(holder);
  // Read once the other process holds the file, so a later difference can only come from what
  // happened during the locked run.
  const std::string before = apptest::ReadText(file);
  Outcome locked = Run(run);
  EXPECT_EQ(locked.exitCode, 1);
  const auto last = locked.err.rfind('\n', locked.err.size() - 2);
  const std::string lastLine = locked.err.substr(last == std::string::npos ? 0 : last + 1);
  EXPECT_EQ(lastLine, "piecewise: the save file " + file.string() +
                          " is locked by another program; close it and start again\n")
      << locked.err;
  EXPECT_TRUE(apptest::ReadText(file) == before) << "the held file keeps its bytes";
  // A locked file must not be taken for a damaged one and set aside under another name.
  for (const auto& item : std::filesystem::directory_iterator(profile))
    EXPECT_FALSE(item.path().filename().string().starts_with("save.db.corrupt-")) << item.path();
  holder.reset();
  EXPECT_EQ(Run(run).exitCode, 0);
}

}  // namespace
}  // namespace piecewise
