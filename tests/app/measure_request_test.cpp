// PIECEWISE_MEASURE: what each value asks of the window, and values it refuses with a
// message (the game then plays as usual).

#include "app/measure/measure_request.h"

#include <gtest/gtest.h>

#include <string>

namespace piecewise {
namespace {

using Mode = MeasureRequest::Mode;

// Feeds ParseMeasureRequest a table of values and checks the mode, the count and the error that
// come back, then checks the text form of one measure line and its clock. A missing or empty value
// and a malformed one both give Mode::None with a count of 0. What tells them apart is the error
// text, which is filled in for the malformed ones alone, so the table carries a separate flag for
// it.
struct RequestCase {
  friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  // Null stands for a variable that is not set, which has to be read as quietly as an empty one.
  const char* value;
  Mode mode;
  int count;
  bool refused;
};

class MeasureValues : public ::testing::TestWithParam<RequestCase> {};

TEST_P(MeasureValues, AreReadOrRefusedWithAMessage) {
  const RequestCase& c = GetParam();
  std::string error;
  const MeasureRequest request = ParseMeasureRequest(c.value, &error);
  EXPECT_EQ(request.mode, c.mode);
  EXPECT_EQ(request.count, c.count);
  EXPECT_EQ(request.wanted(), c.mode != Mode::None);
  if (c.refused) {
    EXPECT_NE(error.find("PIECEWISE_MEASURE=\""), std::string::npos) << error;
    EXPECT_NE(error.find("not measuring"), std::string::npos) << error;
  } else {
    EXPECT_EQ(error, "");
  }
}

// Counts run from 1 to 100000: 100000 is read, 0 and 100001 are refused. A refused count is not
// clamped or passed on; it comes back as 0.
INSTANTIATE_TEST_SUITE_P(
    All, MeasureValues,
    ::testing::Values(RequestCase{"Unset", nullptr, Mode::None, 0, false},
                      RequestCase{"Empty", "", Mode::None, 0, false},
                      RequestCase{"Start", "start", Mode::Start, 0, false},
                      RequestCase{"Frames", "frames:300", Mode::Frames, 300, false},
                      RequestCase{"Levels", "levels:50", Mode::Levels, 50, false},
                      RequestCase{"LargestCount", "levels:100000", Mode::Levels, 100000, false},
                      RequestCase{"CountTooLarge", "frames:100001", Mode::None, 0, true},
                      RequestCase{"ZeroCount", "frames:0", Mode::None, 0, true},
                      RequestCase{"NoCount", "frames", Mode::None, 0, true},
                      RequestCase{"NegativeCount", "levels:-3", Mode::None, 0, true},
                      RequestCase{"CountWithJunk", "frames:3x", Mode::None, 0, true},
                      RequestCase{"StartWithCount", "start:2", Mode::None, 0, true},
                      RequestCase{"UnknownWord", "everything", Mode::None, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasureLines, CarryANameAndAMillisecondValue) {
  EXPECT_EQ(MeasureLine("frame_ms_median", 3.25), "measure frame_ms_median 3.250");
  const double now = EpochMilliseconds();
  // A clock that counted seconds, or started when the machine did, would stay far below this
  // bound.
  EXPECT_GT(now, 1.6e12) << "milliseconds since the epoch, comparable across processes";
}

}  // namespace
}  // namespace piecewise
