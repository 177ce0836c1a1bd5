// Angles in degrees: the two windows an angle is read back in, the shortest turn between
// two angles, the heading of a direction, and the smoothed approach of a turning part.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math.h"
#include "engine/tween/tween_track.h"

namespace enginetest {
namespace {

// Holds the engine's degree functions to tables of named cases, then to sweeps of many values, so
// that both the exact boundaries and the ground between them are covered. Each table row carries
// its input and expected result through a parameterised suite. The sweeps check against a range or
// against the rotate tween's own rule. The approach tests feed each result back in as the next
// start, as successive frames would.
struct WindowCase {
  const char* name;
  float degrees;
  float signedAngle;  // in [-180, 180)
  float heading;      // in [0, 360)
};

class AngleWindows : public ::testing::TestWithParam<WindowCase> {};

// Each window leaves out its upper end, so a half turn has one spelling in each: 180 reads as -180
// in the signed window and as 180 in the heading window.
TEST_P(AngleWindows, LandInTheirHalfOpenRanges) {
  const WindowCase& c = GetParam();
  EXPECT_NEAR(engine::NormalizeAngle180(c.degrees), c.signedAngle, 1e-3);
  EXPECT_NEAR(engine::NormalizeAngle360(c.degrees), c.heading, 1e-3);
}

// The many-turn rows lose whole turns in both directions: 1110 less 1080 is 30, and -1830 plus
// 1800 is -30, which as a heading is 330.
INSTANTIATE_TEST_SUITE_P(Angles, AngleWindows,
                         ::testing::Values(WindowCase{"Upright", 0, 0, 0},
                                           WindowCase{"QuarterLeft", 90, 90, 90},
                                           WindowCase{"HalfTurnIsTheLowerEnd", 180, -180, 180},
                                           WindowCase{"MinusHalfTurn", -180, -180, 180},
                                           WindowCase{"ThreeQuarters", 270, -90, 270},
                                           WindowCase{"FullTurn", 360, 0, 0},
                                           WindowCase{"MinusQuarter", -90, -90, 270},
                                           WindowCase{"ManyTurns", 3 * 360 + 30, 30, 30},
                                           WindowCase{"ManyTurnsBack", -5 * 360 - 30, -30, 330},
                                           WindowCase{"JustBelowAFullTurn", 359.5f, -0.5f, 359.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share this name because gtest registers the parameterised suite as
// Angles/AngleWindows.
TEST(AngleWindows, NothingEscapesTheWindowsAndBadNumbersReadAsUpright) {
  for (float d = -1080; d <= 1080; d += 0.37f) {
    float s = engine::NormalizeAngle180(d), h = engine::NormalizeAngle360(d);
    ASSERT_GE(s, -180.0f) << d;
    ASSERT_LT(s, 180.0f) << d;
    ASSERT_GE(h, 0.0f) << d;
    // In float, a tiny negative angle plus 360 can round up to exactly 360, which the range
    // excludes.
    ASSERT_LT(h, 360.0f) << d;
  }
  // A remainder of NaN or infinity is itself NaN, so these inputs need a case of their own.
  EXPECT_EQ(engine::NormalizeAngle180(NAN), 0.0f);
  EXPECT_EQ(engine::NormalizeAngle360(INFINITY), 0.0f);
}

struct TurnCase {
  const char* name;
  float from, to, turn;
};

class ShortestTurn : public ::testing::TestWithParam<TurnCase> {};

// A half circle counts as +180 from either side, the opposite end from NormalizeAngle180. Passing
// the plain difference through that function would give -180 for the turn from 0 to 180.
TEST_P(ShortestTurn, TakesAtMostHalfACircle) {
  const TurnCase& c = GetParam();
  EXPECT_NEAR(engine::DeltaAngle(c.from, c.to), c.turn, 1e-3);
}

// For the far-off start, 1000 less two turns is 280, and from there 0 lies 80 ahead.
INSTANTIATE_TEST_SUITE_P(Turns, ShortestTurn,
                         ::testing::Values(TurnCase{"AcrossUpright", 350, 10, 20},
                                           TurnCase{"BackAcrossUpright", 10, 350, -20},
                                           TurnCase{"HalfCircleTurnsForward", 0, 180, 180},
                                           TurnCase{"HalfCircleFromTheOtherSide", 180, 0, 180},
                                           TurnCase{"WholeTurnsApart", 30, 30 + 720, 0},
                                           TurnCase{"NegativeStart", -170, 170, -20},
                                           TurnCase{"FarOffStart", 1000, 0, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rotate tweens turn the short way by their own rule; both must agree on every turn, or a
// part approached by hand would settle where a tween would not.
TEST(ShortestTurn, AgreesWithTheRotateTweensTurn) {
  // The starts span two turns each way, so both rules must drop whole turns. If they chose
  // opposite directions for a turn, the results would differ by 360.
  for (float from = -720; from <= 720; from += 13.7f)
    for (float to = -400; to <= 400; to += 9.1f)
      ASSERT_NEAR(engine::DeltaAngle(from, to), engine::AngleTrack::ShortestTurn(from, to), 1e-3)
          << from << " to " << to;
}

struct HeadingCase {
  const char* name;
  float dx, dy, degrees;
};

class Heading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Heading, IsTheDirectionsAngleFromTheXAxis) {
  const HeadingCase& c = GetParam();
  // The vertical part comes first, as in std::atan2.
  EXPECT_NEAR(engine::Atan2Degrees(c.dy, c.dx), c.degrees, 1e-3);
}

// The length of the direction has no effect. With a y of -0.0, std::atan2 gives minus a half turn,
// yet both left rows must read 180; a zero direction reads as 0.
INSTANTIATE_TEST_SUITE_P(Directions, Heading,
                         ::testing::Values(HeadingCase{"Right", 1, 0, 0},
                                           HeadingCase{"Up", 0, 2, 90},
                                           HeadingCase{"Left", -3, 0, 180},
                                           HeadingCase{"LeftFromBelowZero", -3, -0.0f, 180},
                                           HeadingCase{"Down", 0, -1, -90},
                                           HeadingCase{"UpLeft", -1, 1, 135},
                                           HeadingCase{"NoDirection", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A part turned by 60 frames of 1/60 s ends where 20 frames of 1/20 s leave it.
TEST(ApproachAngle, GivesTheSameTurnAtAnyFrameRate) {
  // Each run covers one second in all, whatever the number of frames.
  auto run = [](int frames, float rate) {
    float a = 350;
    for (int i = 0; i < frames; ++i) a = engine::ApproachAngle(a, 40, rate, 1.0f / frames);
    return a;
  };
  float at60 = run(60, 3), at20 = run(20, 3);
  EXPECT_NEAR(at60, at20, 1e-2);
  // One second at rate 3 closes 1 - e^-3 of the 50-degree gap, the short way over upright.
  EXPECT_NEAR(at60, 350 + 50 * (1 - std::exp(-3.0f)), 1e-2);
}

TEST(ApproachAngle, TurnsTheShortWayAndNeverOvershoots) {
  float a = 170;
  // Ten seconds at rate 8, long enough for the remaining gap to shrink to almost nothing.
  for (int i = 0; i < 600; ++i) {
    // The short way from 170 to -170 is 20 degrees forward, so the angle climbs towards 190.
    // Wrapping it on the way would break the comparison with the last step.
    float next = engine::ApproachAngle(a, -170, 8, 1.0f / 60);
    ASSERT_GE(next, a) << "turning forward across the half circle";
    ASSERT_LE(next, 190.0f) << "never past the target";
    a = next;
  }
  // The angle ends near 190, so it is compared as a turn and not as a number.
  EXPECT_NEAR(engine::DeltaAngle(a, -170), 0, 1e-2);
  EXPECT_EQ(engine::ApproachAngle(33, 90, 0, 0.1f), 33) << "no rate, no turn";
  EXPECT_EQ(engine::ApproachAngle(33, 90, 5, 0), 33) << "no time, no turn";
  // Rate times time is 100000 here; a step simply proportional to that would fly far past 90.
  EXPECT_NEAR(engine::ApproachAngle(33, 90, 1e6f, 0.1f), 90, 1e-3) << "a huge rate jumps";
}

}  // namespace
}  // namespace enginetest
