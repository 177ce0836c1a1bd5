#pragma once
// The slide puzzle (Minigame02_2): the bands of a picture pushed aside, slid back sideways.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class SlideIntoPlaceKind : public LevelKind {
 public:
  std::string name() const override { return "slide_into_place"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Each loose piece that can be pressed is dragged sideways onto its place, held there for
  // a fixed step and let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // Each hint glides one loose piece home.
  std::string PlayHints(CheckPlay& play) const override;
};

}  // namespace piecewise::levels
