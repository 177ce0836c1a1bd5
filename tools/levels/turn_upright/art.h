#pragma once
// The pictures of a turn-upright level: the recipe's picture fitted to a grid of square
// cells, each cell's middle cut out as a round part on a paper disc, and the board they lie
// on with a socket under each. A cell whose drawing would not show being turned (too little
// of it, or alike under a quarter or half turn) becomes a still part: it lies upright and
// takes no touch.
//
// Above the board a small card shows the whole picture, so that the player knows what each
// part should look like upright.
//
// The sprites are, in this order: "board", "preview", then one "disc_<k>" or "still_<k>" a
// cell, row by row from the top, each row from the left.

#include <filesystem>
#include <string>

#include "tools/levels/image.h"
#include "tools/levels/level_art.h"
#include "tools/levels/turn_upright/recipe.h"

namespace piecewise::levels {

// The grid's widest and tallest extent in sprite pixels, and the largest cell.
constexpr int kUprightGridMostWidth = 960;
constexpr int kUprightGridMostHeight = 920;
// The picture card above the board: its height in sprite pixels, and where it and the board
// are centred (world units).
constexpr int kPreviewHeight = 250;
constexpr engine::Vec2 kPreviewCentre{0, 6.25f};
constexpr engine::Vec2 kBoardCentre{0, -1.0f};
constexpr int kUprightMostCell = 340;
// Paper between two neighbouring discs, sprite pixels.
constexpr int kUprightGap = 14;
// A cell whose disc shows less drawing than this share stays still.
constexpr double kLeastDrawnShare = 0.12;

struct UprightLayout {
  int cell = 0;  // sprite pixels
  int disc = 0;  // the round part's diameter, sprite pixels
  engine::Vec2 centre = kBoardCentre;
  // The centre of the cell in world units.
  engine::Vec2 CellCentre(int row, int column, int rows, int columns) const;
};
UprightLayout LayoutUpright(int rows, int columns);

// A round part: `cell` (a square of the fitted picture) on a paper disc of `disc` pixels
// with a rim, clear outside the circle.
Image RoundPart(const Image& cell, int disc);
// The share of the disc the drawing covers (alpha-weighted), 0..1.
double DrawnShare(const Image& cell, int disc);
// Whether a round part shows each of its quarter and half turns.
bool ShowsItsTurn(const Image& cell, int disc);

LevelArt MakeTurnUprightArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);

// Whether a sprite of the level's art is a part the player turns ("disc_<k>").
bool IsTurningPartSprite(const std::string& sprite);
bool IsBoardSprite(const std::string& sprite);
bool IsPreviewSprite(const std::string& sprite);

}  // namespace piecewise::levels
