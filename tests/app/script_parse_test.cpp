// Reading scripts: every step kind from its line, and the refusal of bad lines with the
// script's name and the line number.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/script.h"
#include "tests/param_name.h"

namespace piecewise {
namespace {

// Checks the script reader on single lines and on whole scripts. ParseScriptLine answers with
// either a step or an error, and two tables drive it: one pairs a line with the step it must give,
// the other with a fragment of the refusal. A row's text is also what its test is named from and
// what a failure prints. The tests after the tables cover what a single row cannot show: extreme
// nesting, line counting, stopping at the first bad line, a byte order mark and an unreadable
// path.
struct GoodLine {
  // GoogleTest finds this through the argument's type. Without it, a failing case would be printed
  // as raw bytes instead of the script line.
  friend void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.text; }
  const char* text;
  // Compared as a whole, so a row must spell out values that the line leaves to a default, such as
  // the 600 frames of the short "until".
  StepAction expected;
};

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLineTest, ReadsTheStep) {
  LineParse parsed = ParseScriptLine(GetParam().text);
  // Checked first so that a refused line fails with the parser's own message.
  ASSERT_EQ(parsed.error, "");
  // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(parsed.action.has_value());
  EXPECT_EQ(*parsed.action, GetParam().expected);
}

// The less obvious rows fix what is tolerated: zero frames, a whole number for seconds, spaces
// around the object, drag keys in another order and ".PNG" in capitals. A one-character key leaves
// the named key empty and fills the character instead, so "g" gives {nullopt, 'g'} while "F11"
// gives {Key::F11, 0}.
INSTANTIATE_TEST_SUITE_P(
    Steps, GoodLineTest,
    ::testing::Values(
        GoodLine{R"({"frames": 30})", FramesStep{30}}, GoodLine{R"({"frames": 0})", FramesStep{0}},
        GoodLine{R"({"seconds": 1.5})", SecondsStep{1.5}},
        GoodLine{R"({"seconds": 2})", SecondsStep{2}},
        GoodLine{R"({"down": [1, -2.5]})", PointerStep{PointerStep::Kind::Down, {1, -2.5f}}},
        GoodLine{R"({"move": [0, 0]})", PointerStep{PointerStep::Kind::Move, {0, 0}}},
        GoodLine{R"(  {"up": [3, 4]}  )", PointerStep{PointerStep::Kind::Up, {3, 4}}},
        GoodLine{R"({"click": "Boot/Canvas/Play"})", ClickStep{"Boot/Canvas/Play"}},
        GoodLine{R"({"drag": {"from": [0, 1], "to": [2, 3], "frames": 12}})",
                 DragStep{{0, 1}, {2, 3}, 12}},
        GoodLine{R"({"drag": {"frames": 0, "to": [2, 3], "from": [0, 1]}})",
                 DragStep{{0, 1}, {2, 3}, 0}},
        GoodLine{R"({"dump": "out/state.json"})", DumpStep{"out/state.json"}},
        GoodLine{R"({"screenshot": "shot.PNG"})", ScreenshotStep{"shot.PNG"}},
        GoodLine{R"({"key": "Escape"})", KeyStep{engine::Key::Escape, 0}},
        GoodLine{R"({"key": "F11"})", KeyStep{engine::Key::F11, 0}},
        GoodLine{R"({"key": "Enter"})", KeyStep{engine::Key::Enter, 0}},
        GoodLine{R"({"key": "g"})", KeyStep{std::nullopt, 'g'}},
        GoodLine{R"({"key": " "})", KeyStep{std::nullopt, ' '}},
        GoodLine{R"({"until": "start_game"})", UntilStep{"start_game", 600}},
        GoodLine{R"({"until": {"event": "win_game", "frames": 30}})", UntilStep{"win_game", 30}}),
    testnames::NameFrom(&GoodLine::text));

// Only a fragment of the message is held, so the wording around it can change without touching the
// row.
struct BadLine {
  friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.text; }
  const char* text;
  const char* fragment;  // expected in the message
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, IsRefusedWithAReason) {
  LineParse parsed = ParseScriptLine(GetParam().text);
  // A refusal needs both halves: no step at all, and a message that says why.
  EXPECT_FALSE(parsed.action.has_value());
  EXPECT_NE(parsed.error.find(GetParam().fragment), std::string::npos) << parsed.error;
}

// Several rows sit on a limit. 10000001 is one frame past the largest count, and 1e9 seconds meets
// the same frame limit. Twenty nines do not fit in 64 bits, so that row asks only for the key's
// name. 1e400 is beyond a double and fails in the JSON reader itself, at column 17, the last digit
// of the number. The "\t" in a raw string is a JSON escape, so it arrives as one tab character and
// is still refused as a key.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BadLineTest,
    ::testing::Values(
        BadLine{R"({"frames": 3)", "malformed JSON at column"},
        BadLine{R"(frames: 3)", "malformed JSON"}, BadLine{R"([1, 2])", "must be a JSON object"},
        BadLine{R"("frames")", "must be a JSON object"},
        BadLine{R"({})", "exactly one key, this one has 0"},
        BadLine{R"({"frames": 1, "seconds": 1})", "exactly one key, this one has 2"},
        BadLine{R"({"jump": 1})", "unknown step \"jump\""},
        BadLine{R"({"frames": -1})", "\"frames\" must be a whole number"},
        BadLine{R"({"frames": 1.5})", "\"frames\" must be a whole number"},
        BadLine{R"({"frames": "3"})", "\"frames\" must be a whole number"},
        BadLine{R"({"frames": 99999999999999999999})", "\"frames\""},
        BadLine{R"({"frames": 10000001})", "more than 10000000 frames"},
        BadLine{R"({"seconds": -0.5})", "\"seconds\" must be a number"},
        BadLine{R"({"seconds": 1e9})", "more than 10000000 frames"},
        BadLine{R"({"down": [1]})", "\"down\" must be a point"},
        BadLine{R"({"move": [1, "2"]})", "\"move\" must be a point"},
        BadLine{R"({"up": {"x": 1, "y": 2}})", "\"up\" must be a point"},
        BadLine{R"({"click": ""})", "\"click\" must be a non-empty string"},
        BadLine{R"({"click": 7})", "\"click\" must be a non-empty string"},
        BadLine{R"({"drag": [0, 1]})", "\"drag\" must be an object"},
        BadLine{R"({"drag": {"from": [0, 0], "to": [1, 1]}})", "\"drag\" needs \"frames\""},
        BadLine{R"({"drag": {"from": [0, 0], "to": [1, 1], "frames": 2, "ease": 1}})",
                "unknown key \"ease\""},
        BadLine{R"({"drag": {"from": [0], "to": [1, 1], "frames": 2}})", "\"drag.from\""},
        BadLine{R"({"drag": {"from": [0, 0], "to": [1, 1], "frames": -2}})", "\"drag.frames\""},
        BadLine{R"({"dump": null})", "\"dump\" must be a non-empty string"},
        BadLine{R"({"screenshot": "shot.jpg"})", "must name a .png file"},
        BadLine{R"({"key": "Return"})",
                "\"key\" must be \"Escape\", \"F11\", \"Enter\" or one character"},
        BadLine{R"({"key": ""})", "\"key\" must be a non-empty string"},
        BadLine{R"({"key": "\t"})",
                "\"key\" must be \"Escape\", \"F11\", \"Enter\" or one character"},
        BadLine{R"({"seconds": 1e400})", "malformed JSON at column 17: number overflow"},
        BadLine{R"({"until": 3})", "\"until\" must be an event name"},
        BadLine{R"({"until": {"frames": 3}})", "\"until\" needs \"event\""},
        BadLine{R"({"until": {"event": "a", "for": 3}})", "\"until\" has an unknown key \"for\""},
        BadLine{R"({"until": {"event": "a", "frames": -1}})", "\"until.frames\""}),
    testnames::NameFrom(&BadLine::text));

TEST(ScriptParseTest, DeepNestingIsRefusedWithoutRecursingIntoIt) {
  // The brackets are never closed, so the line is malformed as well. Asking for "nested too
  // deeply" shows that the depth limit answers before the end of the text is reached.
  std::string line = R"({"down": )" + std::string(100000, '[');
  LineParse parsed = ParseScriptLine(line);
  EXPECT_NE(parsed.error.find("nested too deeply"), std::string::npos) << parsed.error;
}

TEST(ScriptParseTest, BlankAndCommentLinesAreSkippedButCounted) {
  std::istringstream in(
      "# warm up\n\n{\"frames\": 2}\r\n   # indented comment\n{\"click\": \"Boot/A\"}\n");
  ScriptParse parsed = ParseScript("play.jsonl", in);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_EQ(parsed.script.steps.size(), 2u);
  // Numbers count from 1 over all lines of the file, so the two steps are 3 and 5, not 1 and 2.
  EXPECT_EQ(parsed.script.steps[0].line, 3);
  EXPECT_EQ(parsed.script.steps[1].line, 5);
  EXPECT_EQ(parsed.script.Where(parsed.script.steps[1]), "play.jsonl:5");
}

TEST(ScriptParseTest, TheFirstBadLineStopsTheScriptAndIsNamedWithItsNumber) {
  ScriptParse parsed =
      ParseScriptLines("play.jsonl", {"{\"frames\": 1}", "", "# fine", "{\"wait\": 1}", "{oops"});
  EXPECT_FALSE(parsed.ok());
  EXPECT_TRUE(parsed.error.starts_with("play.jsonl:4: unknown step \"wait\"")) << parsed.error;
  EXPECT_TRUE(parsed.script.steps.empty());
}

TEST(ScriptParseTest, AByteOrderMarkBeforeTheFirstStepIsIgnored) {
  // The three bytes are the UTF-8 byte order mark. The brace ends the last hex escape, since it is
  // not a hex digit.
  ScriptParse parsed = ParseScriptLines("bom.jsonl", {"\xEF\xBB\xBF{\"frames\": 4}"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.script.steps.at(0).action, StepAction(FramesStep{4}));
}

TEST(ScriptParseTest, AMissingScriptFileIsNamed) {
  ScriptParse parsed = LoadScriptFile("/nonexistent/dir/play.jsonl");
  EXPECT_EQ(parsed.error, "/nonexistent/dir/play.jsonl: cannot read the script");
  // On Linux a folder can be opened like a file and fails only when read, so it has to be caught
  // separately from a missing path.
  ScriptParse folder = LoadScriptFile("/tmp");
  EXPECT_EQ(folder.error, "/tmp: cannot read the script");
}

}  // namespace
}  // namespace piecewise
