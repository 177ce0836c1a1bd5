#pragma once
// Joining pieces (Minigame06): pictures cut into numbered pieces, each dragged onto its
// neighbour until every picture is whole.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class JoinPiecesKind : public LevelKind {
 public:
  std::string name() const override { return "join_pieces"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Picture by picture, piece k + 1 is pressed and dragged onto piece k, laid where it
  // belongs beside it; when the joined group would not fit there, piece k's group is
  // first dragged to where it does.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint joins one pair: a picture of n pieces takes n - 1.
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
