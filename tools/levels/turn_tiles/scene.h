#pragma once
// The scene of a turning-tiles level, laid out as game/minigames/turn_tiles/minigame08.h
// describes: the controller at the grid's centre with the tiles' sprites, a tile template
// from which the controller's own GenegrateLevel makes, places and sizes the tiles, each
// tile told how its picture looks turned, and the tapping hand on a first level.

#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/turn_tiles/recipe.h"

namespace piecewise::levels {

LevelScene ComposeTurnTilesScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
