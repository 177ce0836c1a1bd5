#pragma once
// Pair sorting (Minigame09): items sorted into trays of two, one kind a tray.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class SortPairsKind : public LevelKind {
 public:
  std::string name() const override { return "sort_pairs"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // A way to sort the board as stored is searched for, and each move is played through the
  // pointer: the item pressed, carried over the other zone, held there one fixed step and
  // let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint makes at least one pair: at most one hint a pair, and one more.
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
