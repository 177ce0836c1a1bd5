#pragma once
// Turning tiles (Minigame08): a picture cut into a square grid of tiles, each turned upright
// by taps.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class TurnTilesKind : public LevelKind {
 public:
  std::string name() const override { return "turn_tiles"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Each tile not yet upright is tapped as often as it needs, a turn let end between taps.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint turns one tile upright.
  std::string PlayHints(CheckPlay& play) const override;
};

// Taps that bring a tile resting at `degrees` upright (0 to 3; at most 1 for a tile that
// looks the same half turned).
int TapsToUpright(float degrees, bool halfTurnDone);

}  // namespace piecewise::levels
