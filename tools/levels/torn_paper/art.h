#pragma once
// The pictures of one torn-paper level: the recipe's picture drawn at its level size and cut
// into pieces along torn edges, each piece with where it lies when the picture is whole.

#include <filesystem>

#include "tools/levels/level_art.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/recipe.h"

namespace piecewise::levels {

LevelArt MakeTornPaperArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot,
                          const PlayArea& area = BoardArea());

}  // namespace piecewise::levels
