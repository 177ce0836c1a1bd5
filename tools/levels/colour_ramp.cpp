#include "tools/levels/colour_ramp.h"

#include <array>

namespace piecewise::levels {
namespace {

// Okabe and Ito's eight colours, strongest contrasts first.
constexpr std::array<Rgba, kMostRampColours> kRamp{{
    {213, 94, 0, 255},     // vermillion
    {0, 114, 178, 255},    // blue
    {240, 228, 66, 255},   // yellow
    {0, 158, 115, 255},    // bluish green
    {204, 121, 167, 255},  // reddish purple
    {86, 180, 233, 255},   // sky blue
    {230, 159, 0, 255},    // orange
    {0, 0, 0, 255},        // black
}};

}  // namespace

ColourRamp MakeColourRamp(int n) {
  ColourRamp out;
  if (n < 1 || n > kMostRampColours) {
    out.error = "a colour ramp has 1 to " + std::to_string(kMostRampColours) +
                " colours that every player tells apart, not " + std::to_string(n);
    return out;
  }
  out.colours.assign(kRamp.begin(), kRamp.begin() + n);
  return out;
}

}  // namespace piecewise::levels
