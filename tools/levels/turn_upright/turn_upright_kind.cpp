/*
 * Joins the turn-upright level to the level tools: it reads the recipe's fields, passes the recipe
 * on to the art and scene makers, and plays the finished level as a check. PlaySolution takes the
 * controller's parts one after another through TurnHome, which drags a pointer along the path from
 * CircleToUpright and then asks the part whether it is complete. PlayHints leaves the solving to
 * hints instead. In the playing code an empty string means success and any other text is the
 * error.
 */
#include "tools/levels/turn_upright/turn_upright_kind.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/box_collider2d.h"
#include "engine/scene/game_object.h"
#include "game/minigames/turn_upright/minigame05.h"
#include "tools/levels/check_play.h"
#include "tools/levels/turn_upright/art.h"
#include "tools/levels/turn_upright/recipe.h"
#include "tools/levels/turn_upright/scene.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// A finger goes round a part this far from its centre, as a share of the part's width.
constexpr float kCircleShare = 0.3f;
constexpr float kStepDegrees = 6;
// Held still at the end of the turn, frames (half a second): the part catches up.
constexpr int kHoldFrames = 30;

// Plays one part with a single press, circle and release, and returns an empty string if the part
// is then complete.
std::string TurnHome(CheckPlay& play, MG05_RotateItem& part) {
  engine::GameObject& o = part.gameObject();
  const Vec2 centre = CheckPlay::ToScreen(o.position().xy());
  float width = 1;
  // The collider's width is used as a world length, which holds while the part is not scaled; 1
  // stands in when there is no box.
  if (auto* box = o.GetComponent<engine::BoxCollider2D>()) width = box->size.x;
  // Off the centre, below it (a thumb comes from below), where the part is surely under it.
  const Vec2 below = CheckPlay::ToScreen(o.position().xy() + Vec2{0, -width * kCircleShare});
  // Read before the drag, since the drag changes it: the path needs the starting offset, and the
  // message reports it beside the one left at release.
  const float turn = part.UprightOffset();
  play.DragAlong(CircleToUpright(centre, below, turn, kStepDegrees, kHoldFrames));
  if (!part.isComplete) {
    char why[200];
    std::snprintf(why, sizeof why, "%s turned from %.1f degrees was let go at %.1f, not within %.0f of upright",
                  o.name().c_str(), turn, part.UprightOffset(), MG05_RotateItem::kUprightDegrees);
    return why;
  }
  return {};
}

}  // namespace

// The path starts at the press and keeps its distance from the centre throughout. A turn of 90
// with steps of 6 gives a sweep of -90 in 15 steps, so 30 hold frames make 1 + 15 + 30 = 46
// points. stepDegrees must be above zero, as it is a divisor.
std::vector<Vec2> CircleToUpright(Vec2 centre, Vec2 press, float turn, float stepDegrees,
                                  int holdFrames) {
  const Vec2 arm = press - centre;
  const float radius = arm.Length();
  const float start = engine::Atan2Degrees(arm.y, arm.x);
  // The pointer goes round by the opposite of the turn: the part follows it back to 0.
  const float sweep = -engine::NormalizeAngle180(turn);
  // Rounding up keeps every step within stepDegrees: a sweep of 100 needs 17 steps of about 5.9
  // degrees. At least one step is made, so a turn of 0 does not divide by zero below.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / stepDegrees)));
  std::vector<Vec2> path{press};
  for (int s = 1; s <= steps; ++s) {
    // Each angle is worked out from the start rather than added to the last one, so rounding
    // errors do not pile up and the final step lands on the full sweep.
    const float a = (start + sweep * static_cast<float>(s) / static_cast<float>(steps)) * engine::kDegToRad;
    path.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  for (int h = 0; h < holdFrames; ++h) path.push_back(path.back());
  return path;
}

// The names must match those ReadFields asks for; a new field belongs in both.
std::vector<std::string> TurnUprightKind::fields() const {
  return {"picture", "rows", "columns", "fric", "tutorial", "leastTurn"};
}

// The chain stops at the first field that fails and the result is then null, so a half-read recipe
// is never handed on.
std::shared_ptr<const KindRecipe> TurnUprightKind::ReadFields(RecipeFields& read) const {
  auto r = std::make_shared<TurnUprightRecipe>();
  if (read.Picture("picture", r->picture) && read.Int("rows", r->rows, 1, kMostUprightRows) &&
      read.Int("columns", r->columns, 1, kMostUprightColumns) &&
      read.Int("fric", r->fric, kFewestFric, kMostFric) && read.Bool("tutorial", r->tutorial) &&
      read.Int("leastTurn", r->leastTurn, kFewestLeastTurn, kMostLeastTurn, true))
    return r;
  return nullptr;
}

LevelArt TurnUprightKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakeTurnUprightArt(recipe, root);
}

LevelScene TurnUprightKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeTurnUprightScene(recipe, art);
}

// The blank alternative to the tutorial mark is also ten characters wide, which keeps the columns
// after it in line. Kilobytes are rounded down, and a line over 255 characters is cut.
std::string TurnUprightKind::Summary(const LevelRecipe& recipe, const LevelWrite& w) const {
  const TurnUprightRecipe& r = recipe.as<TurnUprightRecipe>();
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %d x %d parts  fric %2d  %-22s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), r.rows, r.columns, r.fric,
                r.picture.c_str(), r.tutorial ? "  tutorial" : "          ", w.files,
                w.spriteBytes / 1024);
  return line;
}

// Goes by the controller's type, so a class derived from Minigame05 counts too.
bool TurnUprightKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame05*>(&controller) != nullptr;
}

std::vector<std::string> TurnUprightKind::logSources() const {
  return {"Minigame05", "MG05_RotateItem", "MG05_Tutorial"};
}

// The piece count is stored before any playing, so it is reported even when a part fails. Null
// entries and parts already complete are skipped, and the first failure ends the run.
std::string TurnUprightKind::PlaySolution(CheckPlay& play) const {
  Minigame05& controller = play.controllerAs<Minigame05>();
  play.out().pieces = static_cast<int>(controller.ListMG05Item.size());
  for (const auto& part : controller.ListMG05Item) {
    if (!part || part->isComplete) continue;
    if (std::string error = TurnHome(play, *part); !error.empty()) return error;
  }
  return {};
}

std::string TurnUprightKind::PlayHints(CheckPlay& play) const {
  Minigame05& controller = play.controllerAs<Minigame05>();
  play.out().pieces = static_cast<int>(controller.ListMG05Item.size());
  // Twice the part count plus 4, so 12 for 4 parts, where one hint a part would come to 4.
  return play.HintLoop(2 * play.out().pieces + 4);
}

}  // namespace piecewise::levels
