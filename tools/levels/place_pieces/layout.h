#pragma once
// How a piece-placing level is drawn and laid out: every picture made a sticker (its
// drawing with a white border and a soft rim, so that it reads on any ground) and a spot
// (the sticker's silhouette) on a board in the upper half of the screen (or two boards, one
// a stage, one above the other); the pieces of every board are
// scattered over a tray below it by the builder's own RandomPos, the scatter searched over
// seeds until no piece hides much of another.

#include <filesystem>
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
}
#include "tools/levels/level_art.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_scene.h"

namespace piecewise::levels {

// The smallest a piece is drawn, in reference pixels (a finger needs 120).
constexpr int kLeastPiecePixels = 150;
// The snap radius of the pieces, world units: generous on the first levels.
constexpr float kEasySnap = 0.9f;
constexpr float kSnap = 0.6f;
// How near a touch beside a piece grabs it (world units).
constexpr float kSelectRange = 1.1f;

// The side of a piece's sticker for a level of n pieces, in sprite pixels.
int StickerPixels(int pieces);

// Sprites: art.pieces holds piece k (from 0) at 2k, its spot at 2k + 1, then the boards
// and the tray; `solved` is where each spot lies.
LevelArt MakePlaceArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);
LevelScene ComposePlaceScene(const LevelRecipe& recipe, const LevelArt& art);

// Why the pieces of the built level could not all be placed (a piece without a free spot
// of its Type in its stage, or already lying on its spot), found by matching every piece
// to a spot; empty when each piece has one of its own.
std::string UnplaceableReason(const engine::GameObject& controller);

}  // namespace piecewise::levels
