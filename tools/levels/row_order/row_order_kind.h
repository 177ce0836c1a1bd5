#pragma once
// Row order (Minigame02): a row of pictures put into the right order.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class RowOrderKind : public LevelKind {
 public:
  std::string name() const override { return "row_order"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // A plan over the live order: the picture that belongs at the first wrong place is
  // pressed, dragged along the row to that place (far enough to start a UI drag), held
  // there while the row makes room, and let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint puts one picture in its place.
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
