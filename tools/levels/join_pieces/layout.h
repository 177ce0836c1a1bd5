#pragma once
// How a piece-joining level is drawn and laid out: each picture on a card, cut into a grid
// of tiles numbered so that each number's neighbours touch it (rows run left to right and
// back again), the tiles scattered over the play area.

#include <filesystem>

#include "engine/math.h"
#include "tools/levels/level_art.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_scene.h"

namespace piecewise::levels {

// The smallest a piece may be, in reference pixels.
constexpr int kLeastPiecePixels = 150;
// The side of a picture's card, in sprite pixels: one picture, or two side by side.
constexpr int kCardPixelsAlone = 640;
constexpr int kCardPixelsShared = 460;
// Join radius (world units) between where two groups are and where they belong, and how far
// each piece's collider reaches past its edges: more than half the radius, so that a
// neighbour let go anywhere within the radius of its place touches the piece it belongs to.
constexpr float kJoinRadius = 0.5f;
constexpr float kTouchMargin = 0.3f;

inline int CardPixels(int stages) { return stages > 1 ? kCardPixelsShared : kCardPixelsAlone; }

// The number of the tile at row r, column c of a picture cut `columns` wide.
int SnakeIndex(int row, int column, int columns);

// Sprites: piece k of stage s is art.pieces[s * pieces + k - 1], "<folder>/s<s>_piece_<k>",
// with `solved` its centre relative to its picture's centre.
LevelArt MakeJoinArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);
LevelScene ComposeJoinScene(const LevelRecipe& recipe, const LevelArt& art);

}  // namespace piecewise::levels
