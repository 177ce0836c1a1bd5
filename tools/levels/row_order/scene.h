#pragma once
// The scene of a row-order level, made the way a designer makes one: the pictures are laid
// out in a world of their own in their solved order, each sizes itself to its sprite
// (Resize), the controller records the row and the solution (SaveDataWin, with the row's
// SaveInitPos), and then the row is put into a seeded starting order that is not solved.
// The layout is the one game/minigames/row_order/minigame02.h describes.

#include <vector>

#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/row_order/recipe.h"

namespace piecewise::levels {

// The starting order: for each child index, the solved index of the picture there.
std::vector<int> RowStartOrder(const LevelRecipe& recipe);

LevelScene ComposeRowOrderScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
