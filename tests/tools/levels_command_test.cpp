// `piecewise levels`: its words, and the exit codes a script or CI goes by.

#include "tools/levels/levels_command.h"

#include <gtest/gtest.h>

#include "tests/tools/tools_fixtures.h"

namespace toolstest {
namespace {

using piecewise::levels::RunLevelsCommand;

// The words go straight to the command inside this process, so each case sees its return code and
// its output. Code 2 answers words it cannot use, 1 a build or check that could not be done, and 0
// a request for help.
TEST(LevelsCommand, ExitCodesFollowTheOutcome) {
  ScratchFolder content("command");
  std::string error;
  ASSERT_TRUE(piecewise::levels::WritePng(Blob(40, 40), content.path() / "sprites/pictures/dot.png",
                                          &error));
  // The word "yes" is text where the field wants true or false, and the plain build case below
  // counts on that refusal.
  WriteText(
      content.path() / "levels/Level_01.recipe.json",
      R"({"kind": "torn_paper", "picture": "pictures/dot", "pieces": 6, "seed": 1, "tutorial": "yes"})");
  std::filesystem::path asked;
  // Stands in for the search for the content folder. Given "nowhere" it fills in the reason and
  // returns an empty path; otherwise it returns the scratch folder.
  auto finder = [&](const std::filesystem::path& given, std::string* why) {
    asked = given;
    if (given == "nowhere") {
      *why = "no content at nowhere";
      return std::filesystem::path();
    }
    return content.path();
  };
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* stderrSays;
  };
  for (const Case& c :
       {Case{{}, 2, "say build or check"}, Case{{"make"}, 2, "unknown word \"make\""},
        Case{{"build", "--only"}, 2, "--only needs a value"},
        Case{{"check", "--jobs", "0"}, 2, "--jobs needs a whole number from 1 to 999, not \"0\""},
        Case{{"check", "--jobs", "-3"}, 2, "--jobs needs a whole number"},
        Case{{"check", "--content", "nowhere"}, 1, "no content at nowhere"},
        Case{{"build"}, 1, "levels/Level_01.recipe.json: tutorial: expected true or false"},
        Case{{"build", "--only", "Level_02"}, 1, "no recipe levels/Level_02.recipe.json"},
        Case{{"--help"}, 0, ""}}) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunLevelsCommand(c.args, finder), c.code) << testing::PrintToString(c.args);
    // Both captures end before the text checks, so a message from those goes to the real output.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find(c.stderrSays), std::string::npos) << err;
    if (c.code == 0) {
      EXPECT_NE(out.find("piecewise levels build"), std::string::npos);
    }
  }
  // Two of the cases were builds, and neither may leave a scenes folder behind when it fails.
  EXPECT_FALSE(std::filesystem::exists(content.path() / "scenes"));
}

}  // namespace
}  // namespace toolstest
