/*
 * Ties the turning-tiles level into the level tools: it reads the recipe's fields, hands art and
 * scene to their own functions, and plays the finished level to prove it can be solved. The
 * play-through works out the taps from each tile's resting angle, then asks the tile itself
 * whether it is done. An empty string from it means success, any other text is the reason it
 * failed.
 */
#include "tools/levels/turn_tiles/turn_tiles_kind.h"

#include <cmath>
#include <cstdio>

#include "engine/math.h"
#include "engine/scene/game_object.h"
#include "game/minigames/turn_tiles/minigame08.h"
#include "tools/levels/check_play.h"
#include "tools/levels/turn_tiles/art.h"
#include "tools/levels/turn_tiles/scene.h"

namespace piecewise::levels {

// Counts on each tap adding a quarter turn to the angle: at 90 degrees (360 - 90) / 90 = 3 taps
// are left, and at 0 the 4 becomes 0 by the remainder. Rounding absorbs small drift, so 89.9 still
// gives 3. With halfTurnDone 180 degrees needs no tap, and 90 needs 1 instead of 3.
int TapsToUpright(float degrees, bool halfTurnDone) {
  const float turned = engine::NormalizeAngle360(degrees);
  int taps = static_cast<int>(std::lround((360.0f - turned) / 90.0f)) % 4;
  if (halfTurnDone) taps %= 2;
  return taps;
}

std::vector<std::string> TurnTilesKind::fields() const {
  return {"picture", "tiles", "tutorial"};
}

std::shared_ptr<const KindRecipe> TurnTilesKind::ReadFields(RecipeFields& read) const {
  auto r = std::make_shared<TurnTilesRecipe>();
  // The first field that fails ends the reading, and the half-filled recipe is dropped for a null
  // pointer.
  if (read.Picture("picture", r->picture) &&
      read.Int("tiles", r->tiles, kFewestTilesASide, kMostTilesASide) &&
      read.Bool("tutorial", r->tutorial))
    return r;
  return nullptr;
}

LevelArt TurnTilesKind::MakeArt(const LevelRecipe& recipe,
                                const std::filesystem::path& root) const {
  // Only the art is passed on; the looks and tile size are dropped here, so ComposeTurnTilesScene
  // works them out again.
  return MakeTurnTilesArt(recipe, root).art;
}

LevelScene TurnTilesKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeTurnTilesScene(recipe, art);
}

std::string TurnTilesKind::Summary(const LevelRecipe& recipe, const LevelWrite& w) const {
  const TurnTilesRecipe& r = recipe.as<TurnTilesRecipe>();
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %d x %d tiles  %-22s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), r.tiles, r.tiles, r.picture.c_str(),
                r.tutorial ? "  tutorial" : "          ", w.files, w.spriteBytes / 1024);
  return line;
}

bool TurnTilesKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame08*>(&controller) != nullptr;
}

std::vector<std::string> TurnTilesKind::logSources() const {
  return {"Minigame08", "MG08RotationItem"};
}

std::string TurnTilesKind::PlaySolution(CheckPlay& play) const {
  Minigame08& controller = play.controllerAs<Minigame08>();
  play.out().pieces = static_cast<int>(controller.rotationItems.size());
  for (const auto& ref : controller.rotationItems) {
    MG08RotationItem* tile = ref.get();
    if (!tile) return "a tile of the grid is missing";
    if (tile->CountsDone()) continue;
    const int taps = TapsToUpright(tile->gameObject().rotation(), tile->isHalfTurnDone);
    // One point serves all taps on this tile, so it is looked up before the first of them.
    const auto at = play.PressPoint(tile->gameObject());
    if (!at) return tile->gameObject().name() + " cannot be pressed: something covers it";
    for (int k = 0; k < taps; ++k) {
      play.Tap(*at);
      // The player waits for the turn to end before the next tap.
      if (std::string why = play.Settle(); !why.empty()) return why;
    }
    // The tile's own rule has the last word, so a disagreement with TapsToUpright shows up here as
    // a failure.
    if (!tile->CountsDone()) {
      char why[160];
      std::snprintf(why, sizeof why, "%s tapped %d times rests at %.1f degrees, not done",
                    tile->gameObject().name().c_str(), taps, tile->gameObject().rotation());
      return why;
    }
  }
  return {};
}

std::string TurnTilesKind::PlayHints(CheckPlay& play) const {
  Minigame08& controller = play.controllerAs<Minigame08>();
  play.out().pieces = static_cast<int>(controller.rotationItems.size());
  return play.HintLoop(play.out().pieces + 2);
}

}  // namespace piecewise::levels
