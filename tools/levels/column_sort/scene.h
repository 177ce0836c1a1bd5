#pragma once
// The scene of a column-sorting level, made the way a designer makes one: columns and
// items are laid out in a world of their own, each column records its items and sizes its
// trigger with its own authoring operations (SaveChildren, ResetCollider), each item sizes
// its collider to its picture, and the stored arrangement is a seeded deal that is not
// already solved. The layout is the one game/minigames/column_sort/minigame04.h describes.

#include "tools/levels/level_art.h"
#include "tools/levels/column_sort/recipe.h"
#include "tools/levels/level_scene.h"

namespace piecewise::levels {

LevelScene ComposeColumnSortScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
