#pragma once
// The scene of a scrolling-texture level, made the way a designer makes one: each band is
// laid out scrolled to its right place and records it with its own SaveRightPos, then is
// scrolled to where the level starts. The layout is the one
// game/minigames/scroll_texture/minigame03_2.h describes.

#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/scroll_texture/recipe.h"

namespace piecewise::levels {

LevelScene ComposeScrollTextureScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
