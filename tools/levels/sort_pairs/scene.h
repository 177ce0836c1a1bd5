#pragma once
// The scene of a pair-sorting level, laid out as game/minigames/sort_pairs/minigame09.h
// describes: the zones in reading order, two items of each kind, then the controller's own
// ConfuseLevel, seeded with the level's seed, drawn again until the arrangement is neither
// won nor without a way to sort it.

#include "tools/levels/level_art.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_scene.h"

namespace piecewise::levels {

// Sorting orders: trays, cards (MG09_DragableItem::kRestingOrder while they rest), hand.
constexpr int kPairTrayOrder = 0;
constexpr int kPairHandOrder = 20;

LevelScene ComposeSortPairsScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
