// The colours that tell groups apart: clearly different from each other for every player,
// also as seen with each of the three common kinds of colour blindness.

#include "tools/levels/colour_ramp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace toolstest {
namespace {

using piecewise::levels::Rgba;
using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

// Undoes the sRGB curve, since light adds up only in linear values. The lowest steps lie on a
// straight line: 10 gives 0.0392, then 0.0030, while 255 gives 1.
double Linear(std::uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// How a colour looks with full dichromacy (Machado, Oliveira and Fernandes 2009), in CIE L*a*b*.
Lab Seen(Rgba c, const Matrix& vision) {
  const std::array<double, 3> lin{Linear(c.r), Linear(c.g), Linear(c.b)};
  std::array<double, 3> rgb{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) rgb[i] += vision[i][j] * lin[j];
    // Some matrix entries are negative or above 1. Pure blue under protanopia gives a red of
    // -0.204868, which no screen can show, so it becomes 0.
    rgb[i] = std::clamp(rgb[i], 0.0, 1.0);
  }
  // The divisors are the white point, so white comes out near 1 in x, y and z, which makes its
  // lightness 100 and its other two values about 0.
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  // Near black a straight line replaces the cube root, whose slope grows without bound there. At 0
  // it gives 16/116, so black has lightness 0.
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

struct Vision {
  const char* name;
  Matrix matrix;
};

// Every row sums to 1 up to rounding, so greys stay grey in each kind of vision; the identity
// matrix leaves colours unchanged.
const Vision kVisions[] = {
    {"typical", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// A colour difference of 15 (CIE 1976) is plain at a glance; 2 is the least one notices.
constexpr double kClearlyDifferent = 15;

// Eight colours make 28 pairs, each measured under four kinds of vision, so one colour that is too
// close to another fails by name.
TEST(ColourRamp, EveryPairStaysClearlyDifferentForEveryKindOfVision) {
  const auto ramp = piecewise::levels::MakeColourRamp(piecewise::levels::kMostRampColours);
  ASSERT_TRUE(ramp.ok()) << ramp.error;
  ASSERT_EQ(ramp.colours.size(), 8u);
  for (const Vision& v : kVisions)
    for (std::size_t i = 0; i < ramp.colours.size(); ++i)
      for (std::size_t j = i + 1; j < ramp.colours.size(); ++j) {
        const Lab a = Seen(ramp.colours[i], v.matrix), b = Seen(ramp.colours[j], v.matrix);
        // The CIE 1976 difference is the plain distance between two points in L*a*b*.
        const double diff = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
        EXPECT_GE(diff, kClearlyDifferent) << "colours " << i << " and " << j << " with " << v.name;
      }
}

// Groups keep their colours when the ramp grows, because a longer ramp only adds colours at the
// end.
TEST(ColourRamp, AShortRampIsTheStartOfALongOneAndOpaque) {
  const auto three = piecewise::levels::MakeColourRamp(3);
  const auto eight = piecewise::levels::MakeColourRamp(8);
  ASSERT_EQ(three.colours.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(three.colours[i], eight.colours[i]);
  for (const Rgba& c : eight.colours) EXPECT_EQ(c.a, 255);
}

TEST(ColourRamp, MoreColoursThanStayDistinctAreRefused) {
  // One past the largest ramp of 8, and two counts below 1. Each must give no colours at all and
  // name the count, as in "not 9".
  for (int n : {0, -1, 9}) {
    const auto ramp = piecewise::levels::MakeColourRamp(n);
    EXPECT_FALSE(ramp.ok()) << n;
    EXPECT_TRUE(ramp.colours.empty()) << n;
    EXPECT_NE(ramp.error.find("not " + std::to_string(n)), std::string::npos) << ramp.error;
  }
}

}  // namespace
}  // namespace toolstest
