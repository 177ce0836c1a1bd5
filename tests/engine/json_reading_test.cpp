// The one way content and outside JSON is read: faults come back with their place instead
// of as exceptions, and nesting beyond the shared bound is refused before anything walks it.

#include "engine/json_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/field_codec.h"
#include "tests/param_name.h"

namespace enginetest {
namespace {

// Puts ReadJsonText through a table of usable and faulty texts, then through both document types.
// A faulty row names the line, column and words its JsonFault must carry, and the nesting rows sit
// exactly on the bound and one level beyond it.
std::string Nest(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

struct Text {
  friend void PrintTo(const Text& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::string text;
  bool usable;
  std::size_t line = 0, column = 0;  // 0: any
  const char* fragment = "";
};

class JsonReadingTest : public ::testing::TestWithParam<Text> {};

TEST_P(JsonReadingTest, AnswersTheDocumentOrTheFaultWithItsPlace) {
  const Text& c = GetParam();
  engine::JsonFault fault;
  std::optional<engine::Json> doc = engine::ReadJsonText<engine::Json>(c.text, &fault);
  ASSERT_EQ(doc.has_value(), c.usable) << fault.Describe();
  // A usable row ends here; the checks below concern the fault alone.
  if (c.usable) return;
  if (c.line) {
    EXPECT_EQ(fault.line, c.line) << fault.Describe();
  }
  if (c.column) {
    EXPECT_EQ(fault.column, c.column) << fault.Describe();
  }
  EXPECT_NE(fault.what.find(c.fragment), std::string::npos) << fault.what;
  EXPECT_EQ(fault.what.find("[json.exception"), std::string::npos) << "our words, not a dump";
  // The flag must be set for the nesting rows and stay clear for the other faults.
  EXPECT_EQ(fault.tooDeep, std::string(c.fragment).starts_with("nested")) << fault.what;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReadingTest,
    ::testing::Values(
        Text{"Plain", R"({"a": [1, 2, {"b": null}]})", true},
        Text{"NestedToTheBound", Nest(engine::kMaxJsonNesting), true},
        Text{"BracketsInsideStringsDoNotNest",
             "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]", true},
        Text{"NumberNoDoubleHolds", "{\"seconds\":\n 1e400}", false, 2, 0, "number overflow"},
        Text{"OneLevelTooDeep", Nest(engine::kMaxJsonNesting + 1), false, 1,
             engine::kMaxJsonNesting + 1, "nested more than 128 deep"},
        Text{"HundredThousandLevels", std::string(100000, '['), false, 1,
             engine::kMaxJsonNesting + 1, "nested more than"},
        Text{"DeepAfterAStringWithBrackets", "{\"x\": \"[[[\",\n \"y\": " + std::string(200, '['),
             false, 2, 6 + engine::kMaxJsonNesting, "nested more than"},
        Text{"SyntaxError", "{\"a\": 1,\n  }", false, 2, 3, "syntax error"},
        Text{"Empty", "", false, 1, 1, "syntax error"}),
    testnames::NameFrom(&Text::name));

TEST(JsonReadingTest, ReadsIntoEitherKindOfDocument) {
  auto ordered = engine::ReadJsonText<engine::Json>(R"({"z": 1, "a": 2})");
  ASSERT_TRUE(ordered);
  // Sorted keys would put "a" first.
  EXPECT_EQ(ordered->begin().key(), "z") << "the file's own order";
  auto plain = engine::ReadJsonText<nlohmann::json>(R"({"z": 1, "a": 2})");
  ASSERT_TRUE(plain);
  EXPECT_EQ((*plain)["a"], 2);
  // The fault argument may be left out, and a number too large for a double is refused for this
  // type too.
  EXPECT_FALSE(engine::ReadJsonText<nlohmann::json>("[1e400]"));
}

}  // namespace
}  // namespace enginetest
