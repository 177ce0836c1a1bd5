#pragma once
// One puzzle kind as the level tools see it: how its recipe reads, how its level is made
// and how the check wins it. Adding a kind to the tools is a folder of its own under
// tools/levels/ with a class derived from LevelKind, and one line in the kind table
// (level_kinds.cpp). See tools/levels/README.md, "Adding a kind".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/levels/level_art.h"
#include "tools/levels/level_files.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/recipe_fields.h"

namespace piecewise {
class Minigame;
}

namespace piecewise::levels {

class CheckPlay;

class LevelKind {
 public:
  virtual ~LevelKind() = default;

  // The recipe's "kind", e.g. "torn_paper".
  virtual std::string name() const = 0;

  // Building.
  // The kind's recipe fields besides "kind" and "seed", as they are named in the file.
  virtual std::vector<std::string> fields() const = 0;
  // Reads them; none once `read` has refused the recipe.
  virtual std::shared_ptr<const KindRecipe> ReadFields(RecipeFields& read) const = 0;
  // The level's sprites (cut or drawn from the recipe's pictures).
  virtual LevelArt MakeArt(const LevelRecipe& recipe,
                           const std::filesystem::path& contentRoot) const = 0;
  // The scene, made with the controller's own authoring operations. Needs the content root
  // set and no other runtime alive.
  virtual LevelScene MakeScene(const LevelRecipe& recipe, const LevelArt& art) const = 0;
  // The line `levels build` prints for the level.
  virtual std::string Summary(const LevelRecipe& recipe, const LevelWrite& written) const = 0;

  // Checking.
  // Whether the loaded level's controller is of this kind.
  virtual bool Plays(const Minigame& controller) const = 0;
  // How the puzzle's own log lines begin (its class names): a warning or error starting so
  // while the level is played fails the check.
  virtual std::vector<std::string> logSources() const = 0;
  // Wins the level with the moves a player makes, through the real input path. Sets
  // play.out().pieces. Empty when every move went as meant, else what went wrong.
  virtual std::string PlaySolution(CheckPlay& play) const = 0;
  // Wins it by hints alone (a bounded loop of hints). Sets play.out().pieces.
  virtual std::string PlayHints(CheckPlay& play) const = 0;
  // Empty when hints alone win every level of the kind; otherwise why they cannot, and the
  // check does not ask them to.
  virtual std::string hintsCannotWin() const { return {}; }
  // A kind whose levels are dealt at random at every start proves that many more deals
  // (each with a seed of its own) are not won at the start and can be won, in a session of
  // their own after the two wins; 0 for a kind whose levels are always laid out alike.
  virtual int DealsToProve(const Minigame& /*controller*/) const { return 0; }
  virtual std::string ProveDeals(CheckPlay& /*play*/, int /*deals*/) const { return {}; }
};

}  // namespace piecewise::levels
