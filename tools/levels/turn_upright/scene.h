#pragma once
// The scene of a turn-upright level, made as a designer makes one: the board, then each
// part lying upright at its place with its picture, its collider sized by the part's own
// ResizeCol; then every part is turned away from upright by a seeded start turn (never
// within the recipe's leastTurn of upright). The result is the scene file's content.

#include <string>

#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/turn_upright/recipe.h"

namespace piecewise::levels {

// Sorting orders: the board under the parts, the how-to hand above everything.
constexpr int kUprightBoardOrder = 0;
constexpr int kUprightPartOrder = 2;
constexpr int kUprightTutorialOrder = 40;

// Needs the content root set and no other runtime alive: it runs one of its own.
LevelScene ComposeTurnUprightScene(const LevelRecipe& recipe, const LevelArt& art);

// The name of part `number` (from 1) in the scene.
std::string UprightPartName(int number);

// A seeded start turn in degrees, at least `leastTurn` from upright either way, in
// (-180, 180].
float StartTurn(std::uint64_t seed, int part, int leastTurn);

}  // namespace piecewise::levels
