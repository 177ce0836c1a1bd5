#pragma once
// Scrolling textures (Minigame03_2): bands of a picture scrolled sideways until the picture
// joins up.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class ScrollTextureKind : public LevelKind {
 public:
  std::string name() const override { return "scroll_texture"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Each band pressed and dragged sideways the shorter way to its nearest right offset,
  // then let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint scrolls one band into place.
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
