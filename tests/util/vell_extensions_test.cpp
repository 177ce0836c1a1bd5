// The formatting library: number and duration texts, Roman numerals, list texts, the
// value wrapper and its converter, random picks and the jump.

#include "game/util/vell_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "game/util/coroutine_runner.h"
#include "game/util/vell_value.h"

namespace Kestrum {
namespace {

using namespace std::chrono_literals;

TEST(VellFormatTest, ShortNumbersFollowTheSuffixTable) {
  // The texts are cut, not rounded: 0.456 gives 0.45, 99.9 gives 99 and 12345 gives 12.34K. From
  // 1000 on there are two decimals. The suffixes aa at 1e15 and zz at 1e90 lie 25 steps of a
  // thousand apart; 4.2e92 still fits as 420 zz, while 1e93 is past the table and falls back to an
  // exponent.
  struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},        {0.456, "0.45"},   {99.9, "99"},       {999, "999"},
      {1000, "1.00K"}, {12345, "12.34K"}, {1234567, "1.23M"}, {123456789, "123.45M"},
      {1e9, "1.00B"},  {2.5e12, "2.50T"}, {1e15, "1.00aa"},   {4.2e92, "420.00zz"},
      {1e93, "1E+93"},
  };
  for (const auto& c : cases) EXPECT_EQ(VellExtensions::ToShortString(c.value), c.text) << c.value;
  // NaN compares false with every number, so range checks alone would not sort it out; it has a
  // text of its own.
  EXPECT_EQ(VellExtensions::ToShortString(std::nan("")), "???");
}

TEST(VellFormatTest, RomanNumeralsCoverOneTo3999) {
  // The cases cover the subtractive pairs, for example 1994 = M + CM + XC + IV, and both ends of
  // the range. Numbers outside it, zero and negatives included, give an empty text.
  struct {
    int number;
    const char* text;
  } cases[] = {{1, "I"},   {4, "IV"},   {9, "IX"},         {14, "XIV"},         {40, "XL"},
               {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {0, ""},
               {4000, ""}, {-5, ""}};
  for (const auto& c : cases) EXPECT_EQ(VellExtensions::ToRoman(c.number), c.text) << c.number;
}

TEST(VellFormatTest, DurationsInEveryForm) {
  // More than 24 hours on purpose: it separates the forms that carry into days (1d 2h) from those
  // that count all hours (26:03:04).
  const TimeSpan full = 26h + 3min + 4s;  // 1 day, 2 h, 3 min, 4 s
  // Leading units that are zero are dropped but a zero in the middle stays, as in "2h 0m 5s". The
  // form without seconds cuts them, so 59 s reads "0M". The false flag of ShowTimeSpan hides the
  // hours only while they are zero. On the am/pm clock the first hour of the day stays 00, while
  // 13 becomes 01.
  struct {
    std::string got, want;
  } cases[] = {
      {VellExtensions::ToStringReadDHMS(full), "1d 2h 3m 4s"},
      {VellExtensions::ToStringReadDHMS(2h + 5s), "2h 0m 5s"},
      {VellExtensions::ToStringReadDHMS(3min + 7s), "3m 7s"},
      {VellExtensions::ToStringReadDHMS(7s), "7s"},
      {VellExtensions::ToStringRead(full), "1:2:3:4"},
      {VellExtensions::ToStringReadDHM(full), "1D 2H 3M"},
      {VellExtensions::ToStringReadDHM(2h + 3min + 59s), "2H 3M"},
      {VellExtensions::ToStringReadDHM(59s), "0M"},
      {VellExtensions::ShowTimeSpan(full), "1d 02:03:04"},
      {VellExtensions::ShowTimeSpan(59s), "00:00:59"},
      {VellExtensions::ShowTimeSpan(59s, false), "00:59"},
      {VellExtensions::ShowTimeSpan(1h + 59s, false), "01:00:59"},
      {VellExtensions::ShowTimeSpanHoursMinutesSeconds(full), "26:03:04"},
      {VellExtensions::ShowTimeSpanHoursMinutes(full), "26:03"},
      {VellExtensions::ShowTimeSpanHoursMinutesAMPM(30min), "00:30am"},
      {VellExtensions::ShowTimeSpanHoursMinutesAMPM(12h + 15min), "12:15pm"},
      {VellExtensions::ShowTimeSpanHoursMinutesAMPM(13h + 5min), "01:05pm"},
      {VellExtensions::ShowTimeMMSS(125), "02:05"},
      {VellExtensions::ShowTimeMSS(125), "2:05"},
      {VellExtensions::ShowTimeMSS(5), "0:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(VellFormatTest, ListTextsSplitAtEverySemicolon) {
  EXPECT_EQ(VellExtensions::ToStringLine(std::vector<int>{1, 2, 3}), "1;2;3");
  EXPECT_EQ(VellExtensions::ToStringLine(std::vector<int>{}), "");
  // Floats take their short form, so 0.1f is written "0.1" and not with the digits of its exact
  // binary value.
  EXPECT_EQ(VellExtensions::ToStringLine(std::vector<float>{1.5f, 0.1f, 2}), "1.5;0.1;2");
  EXPECT_EQ(VellExtensions::ToStringLine(std::vector<std::string>{"a", "", "b"}), "a;;b");

  // The default ignore value drops every -1 on the way back.
  auto back = VellExtensions::ToListInt(VellExtensions::ToStringLine(std::vector<int>{-1, 5}));
  // The text read back is "-1;5". The list is optional, so this must hold before it is
  // dereferenced.
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, std::vector<int>{5});
  // A second argument replaces the default ignore value: every 3 is dropped, not just the first.
  EXPECT_EQ(VellExtensions::ToListInt("3;4;3", 3), std::vector<int>{4});
  // An empty text is a valid empty list, which is a different answer from the missing list that
  // malformed texts give below.
  EXPECT_EQ(VellExtensions::ToListInt(""), std::vector<int>{});
  // One bad piece refuses the whole list instead of being skipped. A lone ";" counts as two empty
  // pieces, and an empty piece is no integer.
  for (const char* bad : {"1;;2", "1;x", "1.5", ";"})
    EXPECT_FALSE(VellExtensions::ToListInt(bad)) << bad;
  // Texts have no malformed pieces, so the empty one between the semicolons is kept.
  EXPECT_EQ(VellExtensions::ToListString("1;;2"), (std::vector<std::string>{"1", "", "2"}));
  EXPECT_EQ(VellExtensions::ToListString(""), std::vector<std::string>{});
  EXPECT_EQ(VellExtensions::ToListFloat("1.5;-2"), (std::vector<float>{1.5f, -2}));
  // The semicolon at the end opens a second, empty piece, which is no number.
  EXPECT_FALSE(VellExtensions::ToListFloat("1.5;"));

  // The input holds a backslash followed by the letter n, two characters, and Break turns them
  // into one real line break.
  EXPECT_EQ(VellExtensions::Break("one\\ntwo"), "one\ntwo");
  EXPECT_EQ(VellExtensions::ToInt("42"), 42);
  EXPECT_EQ(VellExtensions::ToInt("-7"), -7);
  // The text must be a number to its very end; the leading 4 is not used. The answer 0 is the same
  // as for "0", so callers cannot tell the two apart.
  EXPECT_EQ(VellExtensions::ToInt("4x"), 0);
  EXPECT_EQ(VellExtensions::ToInt(""), 0);
}

// Every reader of number texts takes one sign at most: "+5" is 5, "+-5" is no number.
TEST(VellFormatTest, NumberTextsTakeOneSignAtMost) {
  // An empty number marks a text that must be refused.
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  const Case cases[] = {{"5", 5},
                        {"+5", 5},
                        {"-5", -5},
                        {"+-5", std::nullopt},
                        {"-+5", std::nullopt},
                        {"++5", std::nullopt},
                        {"--5", std::nullopt},
                        {"+", std::nullopt},
                        {"-", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VellExtensions::ToInt(c.text), c.number.value_or(0));
    // The text is placed behind a valid first piece, so "+5" becomes "1;+5" and must read as 1 and
    // 5, while "1;+-5" must lose the 1 as well.
    const std::string list = std::string("1;") + c.text;
    const auto ints = VellExtensions::ToListInt(list);
    if (c.number)
      EXPECT_EQ(ints, (std::vector<int>{1, *c.number}));
    else
      EXPECT_FALSE(ints) << "a piece that is no integer refuses the list";
    // The value wrapper has no way to report a failure in these conversions, so a refused text
    // comes out as 0 in all three types.
    EXPECT_EQ(static_cast<int>(VellValue(c.text)), c.number.value_or(0));
    EXPECT_DOUBLE_EQ(static_cast<double>(VellValue(c.text)), c.number.value_or(0));
    EXPECT_FLOAT_EQ(static_cast<float>(VellValue(c.text)), c.number.value_or(0));
    // The float reader must accept and refuse exactly the same texts as the integer reader.
    EXPECT_EQ(VellExtensions::ToListFloat(list).has_value(), c.number.has_value());
  }
}

TEST(VellValueTest, KeepsEveryKindAsTextAndConvertsBack) {
  EXPECT_EQ(VellValue(1.5f).Value, "1.500");
  EXPECT_EQ(VellValue(2.0).Value, "2.000");
  EXPECT_EQ(VellValue(12).Value, "12");
  EXPECT_EQ(VellValue("word").ToString(), "word");
  // A single number is stored with three fixed decimals, but the parts of a vector use the short
  // form, so 0.25 stays "0.25".
  VellValue v = engine::Vec3{1.5f, -2, 0.25f};
  EXPECT_EQ(v.Value, "1.5;-2;0.25");
  engine::Vec3 p = v;
  EXPECT_FLOAT_EQ(p.y, -2);
  EXPECT_FLOAT_EQ(p.z, 0.25f);

  VellValue list = std::vector<int>{-1, 4, 5};
  EXPECT_EQ(list.Value, "-1;4;5");
  // The stored text keeps the -1, but reading it as integers drops it, as the list reader does by
  // default. Read as strings, the same text still yields all three pieces.
  std::vector<int> ints = list;
  EXPECT_EQ(ints, (std::vector<int>{4, 5}));
  std::vector<std::string> texts = list;
  EXPECT_EQ(texts.size(), 3u);
  // These lines assign without a cast on purpose, so the test stops compiling if a conversion is
  // made explicit.
  int whole = VellValue("17");
  double real = VellValue("2.25");
  std::string text = VellValue(3);
  EXPECT_EQ(whole, 17);
  EXPECT_DOUBLE_EQ(real, 2.25);
  EXPECT_EQ(text, "3");
  int bad = VellValue("abc");
  EXPECT_EQ(bad, 0);
}

TEST(VellValueTypeConverterTest, TextAndNumbersRoundTrip) {
  using Converter = VellValueTypeConverter;
  // Settled at compile time: a change in the supported types breaks the build, not a test run.
  static_assert(Converter::CanConvertFrom<std::string>() && Converter::CanConvertFrom<double>());
  static_assert(Converter::CanConvertTo<std::string>() && Converter::CanConvertTo<double>());
  // The converter deals in text and double only, even though the wrapper itself converts to int
  // and Vec3.
  static_assert(!Converter::CanConvertFrom<engine::Vec3>() && !Converter::CanConvertTo<int>());

  // Includes texts that look like lists, vectors or padded numbers, to show that nothing is
  // parsed, trimmed or rewritten on the way.
  for (const char* text : {"word", "1;;2", "", "1.5;-2;0.25", " 3 "}) {
    VellValue v = Converter::ConvertFrom(std::string_view(text));
    EXPECT_EQ(v.Value, text);
    EXPECT_EQ(Converter::ConvertTo<std::string>(v), text) << "a text comes back unchanged";
  }
  // The number passes through a text with three decimals, so finer detail is lost: 0.0004 is
  // stored as "0.000" and returns as 0, and 2.0006 returns as 2.001.
  struct {
    double number;
    const char* text;
    double back;
  } numbers[] = {
      {1.5, "1.500", 1.5}, {-2, "-2.000", -2}, {0.0004, "0.000", 0}, {2.0006, "2.001", 2.001}};
  for (const auto& n : numbers) {
    std::optional<VellValue> v = Converter::ConvertFrom(n.number);
    // Converting from a number can fail, as NaN and infinity do, so the result is optional here,
    // unlike the conversion from text.
    ASSERT_TRUE(v) << n.number;
    EXPECT_EQ(v->Value, n.text);
    EXPECT_DOUBLE_EQ(*Converter::ConvertTo<double>(*v), n.back) << "rounded to three decimals";
  }
  EXPECT_DOUBLE_EQ(*Converter::ConvertTo<double>(VellValue("+1e3")), 1000);
  EXPECT_DOUBLE_EQ(*Converter::ConvertTo<double>(VellValue("-0.25")), -0.25);
}

TEST(VellValueTypeConverterTest, TextThatIsNoNumberAnswersNone) {
  using Converter = VellValueTypeConverter;
  // Spaces on either side, a second sign and trailing characters are all refused. So are the words
  // nan and inf, and 1e999, which is beyond the largest double.
  for (const char* bad :
       {"abc", "", "1.5x", " 2", "2 ", "1;2", "+-3", "--1", "nan", "inf", "1e999"})
    EXPECT_FALSE(Converter::ConvertTo<double>(VellValue(bad))) << '"' << bad << '"';
  // Numbers that are not finite are turned away on the way in too, so none is stored as a text
  // that could not be read back.
  EXPECT_FALSE(Converter::ConvertFrom(std::nan("")));
  EXPECT_FALSE(Converter::ConvertFrom(HUGE_VAL));
  EXPECT_DOUBLE_EQ(static_cast<double>(VellValue("abc")), 0) << "the implicit conversion says 0";
}

TEST(VellRandomTest, PicksAndShufflesKeepTheElements) {
  engine::Random::Seed(7);
  std::vector<int> items{1, 2, 3, 4, 5, 6};
  std::vector<int> shuffled = items;
  VellExtensions::Shuffle(shuffled);
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, items);

  EXPECT_FALSE(VellExtensions::GetRandom(std::vector<int>{}));
  // Asking for more than there are returns the whole list in its original order.
  EXPECT_EQ(VellExtensions::GetRandom(items, 10), items);
  std::vector<int> three = VellExtensions::GetRandom(items, 3);
  EXPECT_EQ(three.size(), 3u);
  std::sort(three.begin(), three.end());
  // After sorting, equal values would be neighbours; unique finds none to remove, so the three
  // picks are distinct.
  EXPECT_EQ(std::unique(three.begin(), three.end()), three.end());
  // More asked for than distinct values: the draw still ends.
  EXPECT_EQ(VellExtensions::GetRandom(std::vector<int>{1, 1, 1, 2}, 3).size(), 2u);

  EXPECT_EQ(VellExtensions::IndexOf(items, 4), 3);
  EXPECT_EQ(VellExtensions::IndexOf(items, 9), -1);
  // The new element goes to the end, and the call returns the list.
  EXPECT_EQ(VellExtensions::Insert(items, 7).back(), 7);
  EXPECT_EQ(VellExtensions::frameByLevel.at(2), "frame_2");
  EXPECT_FLOAT_EQ(VellExtensions::colorByLevel.at(1).r, 0.25f);
}

TEST(VellJumpTest, TheJumperRisesAndLandsOnItsTarget) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject& jumper = rt.world().CreateObject("Jumper");
  int ended = 0;
  VellExtensions::JumpTo(jumper, {3, 0, 0}, 1, 0.5f, [&] { ++ended; });
  // Starting the jump is enough to have the runner in place, in the part of the world that scene
  // loads leave alone.
  EXPECT_EQ(rt.world().FindByPath("DontDestroyOnLoad/===COROUTINE RUNNER==="),
            &CoroutineRunner::Instance()->gameObject());
  float highest = 0;
  // Stops as soon as the landing is reported; the limit of 60 ticks keeps a jump that never ends
  // from hanging the test.
  for (int i = 0; i < 60 && ended == 0; ++i) {
    rt.Tick();
    // Sampled after each tick, so the true peak may fall between two frames. That is why the
    // height is compared with a tolerance of 0.1 below.
    highest = std::max(highest, jumper.position().y);
  }
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(jumper.position().x, 3);
  EXPECT_FLOAT_EQ(jumper.position().y, 0);
  EXPECT_NEAR(highest, 1, 0.1) << "the hump peaks at the height at half time";
  // The curve is a factor for the height: 1 at half time gives the full height, and 0 at the end
  // brings the jumper down to exactly its target.
  EXPECT_FLOAT_EQ(VellExtensions::EvaluateJumpingCurve(0.5f), 1);
  EXPECT_FLOAT_EQ(VellExtensions::EvaluateJumpingCurve(1), 0);

  // No flight time: ends on the first step.
  engine::GameObject& quick = rt.world().CreateObject("Quick");
  VellExtensions::JumpTo(quick, {5, 5, 0}, 2, 0, [&] { ++ended; });
  rt.Tick();
  // The counter is shared with the first jump, so 2 means that this one ended once, within a
  // single tick.
  EXPECT_EQ(ended, 2);
  EXPECT_FLOAT_EQ(quick.position().x, 5);
}

}  // namespace
}  // namespace Kestrum
