#pragma once
// The sparkles over a solved board: stars and small sparkles from the effect templates
// ("fx_star", "fx_sparkle") pop in one after the other over the level's pictures, turn and
// shrink away. They come from the shared pools and go back to them on Clear; they outlive
// a scene load, so whoever spreads them clears them.
//
// The spread is a fixed pattern over the area, not a random draw: a win leaves the game's
// random source as it was.

#include <vector>

#include "engine/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace piecewise {

class WinSparkles {
 public:
  static constexpr int kCount = 18;
  static constexpr const char* kStarTemplate = "fx_star";
  static constexpr const char* kSparkleTemplate = "fx_sparkle";

  // What the level's pictures cover inside the main camera's view, kept clear of the
  // gameplay screen's bars; the middle of the view when the level shows nothing.
  static engine::Rect BoardArea();

  // Spreads the sparkles over `area`, spaced in time over `seconds`; false when there is no
  // pool to take them from.
  bool Spread(engine::Rect area, float seconds);
  void Clear();
  // The sparkles out now.
  int Count() const;
  const std::vector<engine::Ref<engine::GameObject>>& objects() const { return sparkles_; }

 private:
  std::vector<engine::Ref<engine::GameObject>> sparkles_;
};

}  // namespace piecewise
