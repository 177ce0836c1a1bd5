#pragma once
// The pictures of one row-order level: one sprite a piece (a strip of the picture, or a card
// with its drawing) in solved order, then the sprite of an empty slot; and the row's
// measures, so that the scene lays the pieces out where the art was made for.

#include <filesystem>

#include "tools/levels/level_art.h"
#include "tools/levels/play_area.h"
#include "tools/levels/row_order/recipe.h"

namespace piecewise::levels {

// Measures of a row, world units.
struct RowLayout {
  int pieces = 0;
  float pieceWidth = 0, pieceHeight = 0;
  float gap = 0;  // between neighbouring pieces
  float y = 0;    // the row's centre line
  float SlotX(int index) const;
};

RowLayout RowLayoutOf(const RowOrderRecipe& recipe);
// The whole strip picture, sprite pixels: shaped by the drawing (its solid part, pixels),
// wide enough for its strips.
PixelSize2 StripPictureSize(int strips, int drawingWidth, int drawingHeight);

// The measures of a level as its art was made: a strip's size is the art's own.
RowLayout RowLayoutOf(const RowOrderRecipe& recipe, const LevelArt& art);

// pieces: "piece_1".."piece_<n>" in solved order, then "shadow", then "slot".
LevelArt MakeRowOrderArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);

}  // namespace piecewise::levels
