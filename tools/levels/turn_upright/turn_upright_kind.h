#pragma once
// Turn upright (Minigame05): round parts of a picture turned back upright.

#include "tools/levels/level_kind.h"

namespace piecewise::levels {

class TurnUprightKind : public LevelKind {
 public:
  std::string name() const override { return "turn_upright"; }
  std::vector<std::string> fields() const override;
  std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const override;
  LevelArt MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const override;
  LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const override;
  std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const override;

  bool Plays(const Minigame& controller) const override;
  std::vector<std::string> logSources() const override;
  // Each part pressed off its centre and turned by circling the pointer round it in small
  // steps, held still until it has caught up, and let go.
  std::string PlaySolution(CheckPlay& play) const override;
  // One hint turns one part upright.
  std::string PlayHints(CheckPlay& play) const override;
};

// The pointer's way round a part whose centre is at `centre` (screen), from `press`, that
// brings a part turned `turn` degrees back to upright: steps of at most `stepDegrees` round
// the centre, then `holdFrames` more at the end while the part catches up.
std::vector<engine::Vec2> CircleToUpright(engine::Vec2 centre, engine::Vec2 press, float turn,
                                          float stepDegrees, int holdFrames);

}  // namespace piecewise::levels
