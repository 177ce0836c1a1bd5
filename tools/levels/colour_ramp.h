#pragma once
// Colours that tell groups apart (columns, pairs, kinds of pieces) for every player: taken
// from the Okabe and Ito palette, made to stay distinct under each of the common kinds of
// colour blindness. The first n colours of the ramp are always the same, so adding a group
// to a level keeps the colours of the others.

#include <string>
#include <vector>

#include "tools/levels/image.h"

namespace piecewise::levels {

constexpr int kMostRampColours = 8;

struct ColourRamp {
  std::vector<Rgba> colours;
  std::string error;  // empty when made
  bool ok() const { return error.empty(); }
};

// n opaque colours, 1 <= n <= kMostRampColours; refused with the reason otherwise.
ColourRamp MakeColourRamp(int n);

}  // namespace piecewise::levels
