/*
 * Ties the scroll_texture recipe kind to its art, its scene and its check play. ReadFields turns
 * the recipe's fields into a ScrollTextureRecipe, which the art, scene and summary calls get back
 * through recipe.as. PlaySolution plays a running level by dragging its covers home one after
 * another through Scroll, and PlayHints does it with hints. In the check play an empty string
 * means success and any other text is the failure to report.
 */
#include "tools/levels/scroll_texture/scroll_texture_kind.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/game_object.h"
#include "game/minigames/scroll_texture/minigame03_2.h"
#include "tools/levels/check_play.h"
#include "tools/levels/scroll_texture/art.h"
#include "tools/levels/scroll_texture/recipe.h"
#include "tools/levels/scroll_texture/scene.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Drags one cover by just its miss and lets go, then expects it to be done.
std::string Scroll(CheckPlay& play, CoverDrag2& cover) {
  const std::string name = cover.gameObject().name();
  const std::optional<Vec2> press = play.PressPoint(cover.gameObject());
  if (!press) return name + " cannot be pressed: something else lies over it";
  // Moving the finger right scrolls the texture back: the finger travels the miss, the
  // shorter way, in world units.
  const double miss = cover.U() - cover.NearestRightOffset(cover.U());
  // dragCoverSpeed is offset per world unit, so dividing gives units. At speed 0.11111, a cover at
  // u 1.2 with its nearest right offset at 0.9 has a miss of 0.3 and needs about 2.7 units to the
  // right; a negative miss goes left.
  const float travel = static_cast<float>(miss / cover.dragCoverSpeed);
  const Vec2 world = cover.gameObject().position().xy();
  // The difference of two screen points is a pure step, which can be added to the press point
  // wherever on the band that lies.
  const Vec2 step = CheckPlay::ToScreen(world + Vec2{travel, 0}) - CheckPlay::ToScreen(world);
  play.DragAlong({*press, *press + step});
  // IsDone is asked after the level has settled, not straight after the drag.
  if (std::string error = play.Settle(); !error.empty()) return error;
  if (!cover.IsDone())
    return name + " let go at its right offset did not scroll into place (u " +
           std::to_string(cover.U()) + ", right " + std::to_string(cover.rightPos) + ")";
  return {};
}

}  // namespace

// The names must match those ReadFields asks for; kind and seed belong to the common recipe.
std::vector<std::string> ScrollTextureKind::fields() const {
  return {"picture", "bands", "snap", "tutorial"};
}

// Stops at the first field that fails and returns null. Optional fields left out keep the defaults
// of ScrollTextureRecipe. The lower limit on bands also keeps PlanScrollTexture from dividing by
// zero.
std::shared_ptr<const KindRecipe> ScrollTextureKind::ReadFields(RecipeFields& read) const {
  auto s = std::make_shared<ScrollTextureRecipe>();
  if (!read.Picture("picture", s->picture) || !read.Int("bands", s->bands, 2, 6) ||
      !read.Int("snap", s->snap, 20, 100, true) || !read.Bool("tutorial", s->tutorial))
    return nullptr;
  return s;
}

LevelArt ScrollTextureKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakeScrollTextureArt(recipe, root);
}

LevelScene ScrollTextureKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeScrollTextureScene(recipe, art);
}

std::string ScrollTextureKind::Summary(const LevelRecipe& recipe, const LevelWrite& written) const {
  const ScrollTextureRecipe& s = recipe.as<ScrollTextureRecipe>();
  char line[256];
  // snprintf cuts the line at 255 characters, so a long name cannot overrun the buffer. %ju needs
  // spriteBytes to be a uintmax_t. A snap of 60 prints as 0.060, and KB are rounded down.
  std::snprintf(line, sizeof line, "%-10s %s  %d bands of %s, snap %.3f%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), s.bands, s.picture.c_str(),
                s.snap / 1000.0, s.tutorial ? ", tutorial" : "", written.files,
                written.spriteBytes / 1024);
  return line;
}

// Casting the address gives null for another minigame's controller, where casting the reference
// would throw.
bool ScrollTextureKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame03_2*>(&controller) != nullptr;
}

std::vector<std::string> ScrollTextureKind::logSources() const {
  return {"Minigame03_2", "CoverDrag2"};
}

std::string ScrollTextureKind::PlaySolution(CheckPlay& play) const {
  Minigame03_2& controller = play.controllerAs<Minigame03_2>();
  // Set before the first drag, so the count is reported even when a band fails.
  play.out().pieces = static_cast<int>(controller.listCovers.size());
  for (const auto& ref : controller.listCovers) {
    // Once the level is won the remaining covers are left alone.
    if (controller.won()) break;
    CoverDrag2* cover = ref.get();
    if (!cover) return "a cover of the level is gone";
    if (std::string error = Scroll(play, *cover); !error.empty()) return error;
  }
  return {};
}

std::string ScrollTextureKind::PlayHints(CheckPlay& play) const {
  Minigame03_2& controller = play.controllerAs<Minigame03_2>();
  play.out().pieces = static_cast<int>(controller.listCovers.size());
  // One more than there are covers: 3 bands pass 4.
  return play.HintLoop(static_cast<int>(controller.listCovers.size()) + 1);
}

}  // namespace piecewise::levels
