#pragma once
// Column sorting (Minigame04): items sorted into columns, one kind a column.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class ColumnSortKind : public LevelKind {
 public:
  std::string name() const override { return "column_sort"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Every item must first show at least 100 px on its smaller side (its sprite over its
  // rectangle); then a way to sort the board as it was dealt is searched for, and each move
  // is played through the pointer: the top item pressed, dragged over the other column and
  // let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint, confirmed as the player confirms its question, fills one column.
  std::string PlayHints(CheckPlay& play) const override;
  // A level dealt at every start: 49 more deals, each not sorted and sortable by the solver.
  int DealsToProve(const Minigame& controller) const override;
  std::string ProveDeals(CheckPlay& play, int deals) const override;
};

}  // namespace piecewise::levels
