/*
 * Turns the fields of a row recipe into a checked RowOrderRecipe, passes it on to the art and
 * scene makers, and plays the built level with a simulated finger. Playing is a loop: read the
 * types in the live row, ask the plan for the next move, drag, and read again. Errors travel as
 * text, and the first one that is not empty ends the run. The recipe is read in a fixed order,
 * since later fields are judged by the rule and the piece count.
 */
#include "tools/levels/row_order/row_order_kind.h"

#include <cstdio>

#include "engine/scene/game_object.h"
#include "game/minigames/row_order/minigame02.h"
#include "tools/levels/check_play.h"
#include "tools/levels/row_order/art.h"
#include "tools/levels/row_order/plan.h"
#include "tools/levels/row_order/recipe.h"
#include "tools/levels/row_order/scene.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Frames the finger rests over the target, wobbling a pixel, so that the gap catches up
// with the gliding pictures before the release.
constexpr int kRestFrames = 18;

// The plan's indices count the entries of this list, while Drag uses them as child indices. The
// two agree as long as each child of the row is a live picture, so an extra kind of child in the
// row would shift them.
std::vector<int> LiveTypes(const MG02_DropZone& row) {
  std::vector<int> types;
  for (const auto& child : row.gameObject().children())
    if (!child->IsDestroyed())
      if (const auto* picture = child->GetComponent<MG02_Draggeable>()) types.push_back(picture->type);
  return types;
}

std::string Drag(CheckPlay& play, MG02_DropZone& row, RowMove move) {
  engine::GameObject* object = row.gameObject().GetChild(static_cast<std::size_t>(move.from));
  if (!object) return "the row has no picture at " + std::to_string(move.from);
  engine::GameObject* face = object->FindChild(MG02_Draggeable::kImageName);
  // The press is aimed at the child that carries the sprite; the picture object itself is used
  // when it has no such child.
  const auto press = play.PressPoint(face ? *face : *object);
  if (!press) return object->name() + " cannot be pressed: something else lies over it";
  // Dropped a quarter of a slot short of the target's middle, on the side it comes from:
  // there the gap settles at the target.
  const engine::Vec3 target = row.SlotOf(move.to), next = row.SlotOf(move.to + 1);
  // The spacing comes from two neighbouring slots, so it holds for any piece width. With the
  // target at x = 2 and the next slot at 4, a quarter is 0.5: a move to a lower index ends at 1.5,
  // one to a higher index at 2.5.
  const float quarter = (next.x - target.x) / 4;
  const float x = move.to < move.from ? target.x - quarter : target.x + quarter;
  const Vec2 end = CheckPlay::ToScreen({x, target.y});
  std::vector<Vec2> path = {*press, end};
  // Even steps lie a pixel to the left and odd ones a pixel to the right, so the pointer keeps
  // moving while it rests; the last point is the exact end again.
  for (int k = 0; k < kRestFrames; ++k) path.push_back(end + Vec2{k % 2 ? 1.0f : -1.0f, 0});
  path.push_back(end);
  play.DragAlong(path);
  if (std::string error = play.Settle(); !error.empty()) return error;
  // Landing is judged by the parent and the child index once the row has settled, not by position.
  // The message counts places from 1, so index 0 is reported as place 1.
  if (object->parent() != &row.gameObject() || object->SiblingIndex() != move.to)
    return object->name() + " dragged to place " + std::to_string(move.to + 1) + " did not land there";
  return {};
}

}  // namespace

std::vector<std::string> RowOrderKind::fields() const {
  return {"rule", "pieces", "picture", "pictures", "alternative", "tutorial"};
}

std::shared_ptr<const KindRecipe> RowOrderKind::ReadFields(RecipeFields& read) const {
  auto s = std::make_shared<RowOrderRecipe>();
  if (!read.String("rule", s->rule)) return nullptr;
  if (s->rule != "strips" && s->rule != "size" && s->rule != "count") {
    read.Fail("rule", "expected \"strips\", \"size\" or \"count\", not \"" + s->rule + "\"");
    return nullptr;
  }
  // Read before the pictures, because a size row must list as many of them as there are pieces.
  if (!read.Int("pieces", s->pieces, 3, 6)) return nullptr;
  if (s->rule == "size") {
    if (read.Has("picture")) {
      read.Fail("picture", "a size row lists its pictures, smallest first, in \"pictures\"");
      return nullptr;
    }
    if (!read.Pictures("pictures", s->pictures, s->pieces, false)) return nullptr;
  } else {
    if (read.Has("pictures")) {
      read.Fail("pictures", "a " + s->rule + " row is made of one picture, named in \"picture\"");
      return nullptr;
    }
    if (!read.Picture("picture", s->picture)) return nullptr;
  }
  // The default depends on the rule, so it is set before the optional field is read and can
  // replace it.
  s->alternative = s->rule == "size";
  // The mere presence of the field is refused for strips, even when its value is false.
  if (s->strips() && read.Has("alternative")) {
    read.Fail("alternative", "a picture cut into strips has one order only");
    return nullptr;
  }
  if (!read.Bool("alternative", s->alternative) || !read.Bool("tutorial", s->tutorial)) return nullptr;
  return s;
}

LevelArt RowOrderKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakeRowOrderArt(recipe, root);
}

LevelScene RowOrderKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeRowOrderScene(recipe, art);
}

std::string RowOrderKind::Summary(const LevelRecipe& recipe, const LevelWrite& written) const {
  const RowOrderRecipe& s = recipe.as<RowOrderRecipe>();
  char line[256];
  // The line is cut at 255 characters if a long recipe name would overrun the buffer.
  std::snprintf(line, sizeof line, "%-10s %s  %-6s %d pieces%s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), s.rule.c_str(), s.pieces,
                s.alternative ? ", either way" : "", s.tutorial ? ", tutorial" : "", written.files,
                written.spriteBytes / 1024);
  return line;
}

// The pointer form of the cast gives null for another controller, where the reference form would
// throw.
bool RowOrderKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame02*>(&controller) != nullptr;
}

std::vector<std::string> RowOrderKind::logSources() const {
  return {"Minigame02 ", "MG02_Draggeable", "MG02_DropZone"};
}

std::string RowOrderKind::PlaySolution(CheckPlay& play) const {
  Minigame02& controller = play.controllerAs<Minigame02>();
  MG02_DropZone* row = controller.MG02_DropZone.get();
  if (!row) return "the level has no row";
  play.out().pieces = static_cast<int>(row->ListChildrents.size());
  // Strips carry their solved index as their type, so the list of child indices can be compared
  // with the live types just as the type list is for the other rules.
  const std::vector<int>& solution = controller.CheckType == CheckWinType::ChildIndex
                                         ? controller.ListSiblingIndexPrimitive
                                         : controller.ListSiblingIndexType;
  // Each move settles one more place, so a sound run needs fewer drags than there are pieces; the
  // bound ends a run in which the row keeps changing.
  for (int moves = 0; moves <= play.out().pieces * 2; ++moves) {
    const auto move = NextRowMove(LiveTypes(*row), solution);
    if (!move || controller.won()) return {};
    if (std::string error = Drag(play, *row, *move); !error.empty()) return error;
  }
  return "the row was not in order after " + std::to_string(play.out().pieces * 2) + " moves";
}

std::string RowOrderKind::PlayHints(CheckPlay& play) const {
  Minigame02& controller = play.controllerAs<Minigame02>();
  MG02_DropZone* row = controller.MG02_DropZone.get();
  if (!row) return "the level has no row";
  play.out().pieces = static_cast<int>(row->ListChildrents.size());
  // The loop gets one more than the number of pieces, so 5 for a row of 4.
  return play.HintLoop(play.out().pieces + 1);
}

}  // namespace piecewise::levels
