#pragma once
// The scene of a torn-paper level, made the way a designer makes one: the pieces are laid
// out in their solved places in a world of their own, the controller records their right
// poses and the drag area with its own authoring operations, and only then are the pieces
// scattered, tilted and stacked. The result is the scene file's content.

#include <string>

#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/recipe.h"

namespace piecewise::levels {

// Each piece's shadow reaches this far beyond the piece on every side, in world units.
constexpr float kShadowMargin = 0.12f;
constexpr const char* kPieceAnimations = "paper_piece";
constexpr const char* kShadowSprite = "ui/shadow";

// Needs the content root set (engine::Content) for the shared sprites and animations, and
// no other runtime alive: it runs one of its own.
LevelScene ComposeTornPaperScene(const LevelRecipe& recipe, const LevelArt& art,
                                 const PlayArea& area = BoardArea());

// The name of piece `number` (from 1) in the scene.
std::string PieceName(int number);

}  // namespace piecewise::levels
