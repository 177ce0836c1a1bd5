#pragma once
// Placing pieces (Minigame07): pictures scattered on a tray, each laid on its own spot of
// the board above.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class PlacePiecesKind : public LevelKind {
 public:
  std::string name() const override { return "place_pieces"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Each loose piece, in the order a search of the board as it lies finds (the piece that
  // lies on top first), pressed and dragged onto its spot, held there one fixed step.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint places one piece.
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
