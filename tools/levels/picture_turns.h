#pragma once
// Whether turning a picture shows: a grid tile that looks the same after a quarter, half or
// three-quarter turn cannot be told upright from turned, so a level must not ask the player
// to turn it (it counts as upright whatever its turn).

#include <array>

#include "tools/levels/image.h"

namespace piecewise::levels {

// The picture turned counter-clockwise, as the player sees a tile turned by
// 90 x `quarterTurns` degrees (any whole number; 4 is a full turn).
Image Turned(const Image& picture, int quarterTurns);

// How far the picture is from itself turned: the mean difference per pixel and channel, in
// 0..255, of the colours weighted by their alpha. A picture that is not square differs
// wholly (255) from its own quarter turns.
double TurnDifference(const Image& picture, int quarterTurns);

// A mean difference below this is not seen on a tile of a phone's grid.
constexpr double kVisibleTurnDifference = 4.0;

struct TurnLooks {
  // For 90, 180 and 270 degrees: does the turn show?
  std::array<bool, 3> visible{};
  bool anyHidden() const { return !visible[0] || !visible[1] || !visible[2]; }
  bool allHidden() const { return !visible[0] && !visible[1] && !visible[2]; }
};
TurnLooks CompareTurns(const Image& picture, double threshold = kVisibleTurnDifference);

}  // namespace piecewise::levels
