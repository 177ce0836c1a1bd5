#pragma once
// The pictures and the scene of a slide level. The picture, laid on a light paper so that
// every piece is a solid card, is cut into rows x columns pieces, each with a faint rim;
// a board card shows where the picture goes. The scene is laid out as
// game/minigames/slide_into_place/minigame02_2.h describes, with every piece in its place
// while MG02_DropZone2::SaveRightPos records the places and lays the target zones; then
// each piece is pushed aside, never close enough to snap and never onto another's place.

#include <filesystem>

#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/slide_into_place/recipe.h"

namespace piecewise::levels {

// The smallest a piece may be each way, reference pixels.
constexpr int kSlidePieceLeastPixels = 150;
// The largest the picture is drawn, sprite pixels.
constexpr int kSlidePictureWidth = 720;
constexpr int kSlidePictureHeight = 800;

// pieces: "piece_1".."piece_<n>" row by row from the top, then "board".
LevelArt MakeSlideArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);
LevelScene ComposeSlideScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
