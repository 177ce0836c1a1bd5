#pragma once
// The how-to-play overlay of a first level: a hand that keeps sliding from a scattered
// piece to its place, on a world-space canvas above the pieces. Its image catches no
// touch, so the player's first press goes to the piece under the hand.

#include "engine/math.h"

namespace engine {
class GameObject;
}

namespace piecewise::levels {

// Sorting order of the overlay: above every piece, even one lifted while dragged.
constexpr int kTutorialSortingOrder = 40;
constexpr float kTutorialSlideSeconds = 1.4f;

// Makes the "Tutorial" object, the hand sliding from `from` to `to` (world points).
engine::GameObject& AddTutorialOverlay(engine::Vec2 from, engine::Vec2 to);

// A first level whose move is a tap: the hand keeps dabbing at `at` (a world point). Its
// presses never take it away: the level's controller removes it once the player has made
// the move.
constexpr float kTutorialTapSeconds = 0.7f;
engine::GameObject& AddTapTutorialOverlay(engine::Vec2 at);

}  // namespace piecewise::levels
