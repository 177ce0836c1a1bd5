#pragma once
// Torn paper (Minigame01): pieces of a torn picture dragged back into place.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class TornPaperKind : public LevelKind {
 public:
  std::string name() const override { return "torn_paper"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // First the board as it lies at the start (board_check.h), then each loose piece pressed
  // where a player could press it, dragged home and let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // One hint places one piece.
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
