// The command line, where content and the player's profile are found.

#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include "app/paths/content_root.h"
#include "app/paths/profile_folder.h"
#include "tests/app/app_test_support.h"

namespace piecewise {
namespace {

using Mode = CommandLine::Mode;

// Runs tables of inputs through the parser and the two folder searches and compares what comes
// back. Failure is reported in the returned value, as an error text beside the command or path, or
// as an empty optional for a canvas size, so the tests read results and refusals the same way.
// Arguments, environment values and the program's path are all passed in as parameters, so no case
// has to change the process's own environment. The content test at the end adds to one folder
// between its checks, so their order matters.
TEST(CommandLineTest, ModesFromTheFirstWordAndTheFlags) {
  struct Case {
    std::vector<std::string> args;
    Mode mode;
  };
  // An empty list, or one that opens with an ordinary option such as --script, gives Play without
  // a command word. Help outranks the headless flag: {"run", "--headless", "-h"} gives Help, not
  // Headless.
  for (const Case& c : std::vector<Case>{{{}, Mode::Play},
                                         {{"run"}, Mode::Play},
                                         {{"play", "--profile", "p"}, Mode::Play},
                                         {{"sandbox"}, Mode::Sandbox},
                                         {{"--script", "s.jsonl"}, Mode::Play},
                                         {{"run", "--headless"}, Mode::Headless},
                                         {{"--help"}, Mode::Help},
                                         {{"run", "--headless", "-h"}, Mode::Help},
                                         {{"help"}, Mode::Help},
                                         {{"--version"}, Mode::Version},
                                         {{"version"}, Mode::Version}}) {
    CommandLineParse p = ParseCommandLine(c.args);
    EXPECT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.command.mode, c.mode) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLineTest, HeadlessOptionsAreRead) {
  // Both spellings of a value are mixed on purpose: "--seed", "42" as two words and
  // "--script=s.jsonl" as one.
  CommandLineParse p = ParseCommandLine(
      {"run", "--headless", "--profile", "/p", "--seed", "42", "--script=s.jsonl", "--frames", "9",
       "--dump", "d.json", "--size", "540x960", "--scene", "Sandbox", "--content", "/c"});
  // An assertion that stops the test, because the fields below mean nothing after a refused parse.
  ASSERT_TRUE(p.ok()) << p.error;
  const CommandLine& c = p.command;
  EXPECT_EQ(c.mode, Mode::Headless);
  EXPECT_EQ(c.profileDir, "/p");
  EXPECT_EQ(c.seed, 42u);
  EXPECT_EQ(c.scriptPath, "s.jsonl");
  EXPECT_EQ(c.frames, 9);
  EXPECT_EQ(c.dumpPath, "d.json");
  // Width comes first: "540x960" is x = 540, y = 960.
  EXPECT_EQ(c.canvasSize, (engine::Vec2{540, 960}));
  EXPECT_EQ(c.scene, "Sandbox");
  EXPECT_EQ(c.contentDir, "/c");
}

TEST(CommandLineTest, WrongArgumentsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, so the wording around it may change without touching the table.
    const char* fragment;
  };
  // The cases fail for different reasons: an unknown word, a missing or malformed value, or an
  // option that is fine by itself but wrong for the mode. {"run", "--frames", "3"} has a good
  // value and is still refused, because without --headless the run is not a headless one.
  for (const Case& c :
       std::vector<Case>{{{"fly"}, "unknown command \"fly\""},
                         {{"run", "--headless", "--speed", "2"}, "unknown option \"--speed\""},
                         {{"run", "--headless", "--frames"}, "--frames needs a value"},
                         {{"run", "--headless", "--frames", "-1"}, "--frames needs a whole number"},
                         {{"run", "--headless", "--frames", "3x"}, "--frames needs a whole number"},
                         {{"run", "--headless", "--seed", "-5"}, "--seed needs a whole number"},
                         {{"run", "--headless", "--size", "1080"}, "--size needs WIDTHxHEIGHT"},
                         {{"run", "--headless", "--size", "0x10"}, "--size needs WIDTHxHEIGHT"},
                         {{"run", "--headless=yes"}, "--headless takes no value"},
                         {{"run", "--frames", "3"}, "--frames is for headless runs"},
                         {{"--dump", "d.json"}, "--dump is for headless runs"},
                         {{"sandbox", "--headless"}, "--headless goes with the run command"},
                         {{"sandbox", "--scene", "X"}, "--scene goes with the run command"},
                         {{"version", "--seed", "1"}, "takes no options"},
                         {{"run", "extra"}, "unknown option \"extra\""}}) {
    CommandLineParse p = ParseCommandLine(c.args);
    // A command line that was accepted with an empty error fails here too, since no fragment can
    // be found in an empty text.
    EXPECT_NE(p.error.find(c.fragment), std::string::npos)
        << ::testing::PrintToString(c.args) << ": " << p.error;
  }
}

TEST(CommandLineTest, CanvasSizes) {
  EXPECT_EQ(ParseCanvasSize("1080x1920"), (engine::Vec2{1080, 1920}));
  // Both ends of the range for a side: 1 and 16384 are taken, 16385 below is not, and 0 is refused
  // by the parser test above.
  EXPECT_EQ(ParseCanvasSize("1x16384"), (engine::Vec2{1, 16384}));
  // The whole text has to match, with a lower-case x and two whole numbers: "10x20x30" is refused
  // although it begins with a good size.
  for (const char* bad :
       {"", "x", "1080", "1080x", "x1920", "-1x5", "5x16385", "10X20", "1.5x2", "10x20x30"})
    EXPECT_FALSE(ParseCanvasSize(bad).has_value()) << bad;
}

TEST(CommandLineTest, TheHelpNamesEveryCommandAndOption) {
  const std::string help = HelpText();
  // This list is kept by hand, so a new option is checked for in the help once it is added here as
  // well.
  for (const char* word :
       {"run --headless", "sandbox", "--version", "--content", "--profile", "--seed", "--scene",
        "--script", "--frames", "--dump", "--size", "docs/automation.md"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(ProfileFolderTest, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute data folder wins. A null, empty or relative one falls back to .local/share under
  // the home folder, and with neither there is no path to give.
  for (const Case& c :
       std::vector<Case>{{"/data", "/home/ann", "/data/piecewise"},
                         {nullptr, "/home/ann", "/home/ann/.local/share/piecewise"},
                         {"", "/home/ann", "/home/ann/.local/share/piecewise"},
                         {"relative/dir", "/home/ann", "/home/ann/.local/share/piecewise"},
                         {nullptr, nullptr, ""}}) {
    ProfileSearch found = DefaultProfileFolder(c.xdg, c.home);
    EXPECT_EQ(found.path, c.expected);
    // Path and error exclude each other: for "/data/piecewise" the error must be empty, for the ""
    // case it must not be.
    EXPECT_EQ(found.error.empty(), *c.expected != '\0');
  }
}

TEST(ContentRootTest, TheGivenFolderThenNextToTheProgramThenTheSourceTree) {
  apptest::TestContent installed;  // holds scenes/
  // Just a path: the test puts no program there, and the search has to work from the name alone.
  const auto exe = installed.root().parent_path() / "bin" / "piecewise";
  // Given: used when it holds content, refused when it does not.
  EXPECT_EQ(FindContentRoot(installed.root(), exe).path, installed.root());
  // A given folder without content ends the search. It does not fall through to the later places,
  // so a mistyped folder is reported and other content is not played in its stead.
  ContentSearch missing = FindContentRoot(installed.root() / "nope", exe);
  EXPECT_TRUE(missing.path.empty());
  EXPECT_NE(missing.error.find("no game content in"), std::string::npos);
  // Next to the program.
  const auto program = installed.root() / "piecewise";
  // An empty scenes folder is enough for content/ to count as content. It must exist before the
  // next search, which would otherwise go on to the source tree.
  std::filesystem::create_directories(installed.root() / "content" / "scenes");
  EXPECT_EQ(FindContentRoot({}, program).path, installed.root() / "content");
  // Otherwise the source tree this was built from.
  EXPECT_EQ(FindContentRoot({}, "/nonexistent/bin/piecewise").path,
            std::filesystem::path(PIECEWISE_CONTENT_DIR));
}

}  // namespace
}  // namespace piecewise
