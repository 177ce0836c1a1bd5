#pragma once
// The column-matching kind in the level tools: recipes, art and scene (level.h), and the
// check's two ways to win: the search's moves played as drags, and hints alone.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class MatchColumnsKind : public LevelKind {
 public:
  std::string name() const override { return "match_columns"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe,
                   const std::filesystem::path& contentRoot) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;
  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  std::string PlaySolution(CheckPlay& play) const override;
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
