#pragma once
// The pictures of one turning-tiles level: the recipe's picture framed on a square card with
// a soft sky, cut into a k x k grid of square tiles, each with a thin rim so that it reads
// against the background. Each tile also says how it looks turned: a tile that looks the
// same at a quarter turn cannot be judged by the player and counts as done in any
// orientation, and one that looks the same half turned counts as upright upside down too.

#include <filesystem>
#include <vector>

#include "tools/levels/level_art.h"
#include "tools/levels/turn_tiles/recipe.h"

namespace piecewise::levels {

// The card's side in sprite pixels: 2, 3, 4 and 5 tiles a side all cut it evenly.
constexpr int kCardPixels = 840;
// The gap between neighbouring tiles, world units.
constexpr float kTileGap = 0.08f;
// Where the grid's centre lies: a little above the middle of the screen, as the pictures of
// the other kinds.
constexpr engine::Vec2 kGridCentre{0, 0.4f};

// A tile whose turns differ from it by less than this (mean per pixel and channel) is too
// close to call for a player on a phone: little more than the sky's gentle gradient.
constexpr double kJudgeableTurnDifference = 10.0;

struct TileLooks {
  bool alwaysDone = false;    // the same at a quarter turn
  bool halfTurnDone = false;  // the same only half turned
};

struct TurnTilesArt {
  LevelArt art;                  // the tiles, row by row from the top
  std::vector<TileLooks> looks;  // one per tile
  int side = 0;
  float tileSize = 0;  // world units
};

TurnTilesArt MakeTurnTilesArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);
// How a tile's picture looks turned, from its pixels.
TileLooks JudgeTileLooks(const Image& tile);

}  // namespace piecewise::levels
