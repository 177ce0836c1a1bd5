/*
 * Ties the column-matching kind into the level tools: recipe fields become a MatchColumnsRecipe,
 * art and scene are handed on to the functions of level.h, and a running level can be played by
 * the search's moves or by hints. For the former, the controller's zones are copied into a
 * MatchBoard, SolveMatch searches the copy, and its moves are carried out as drags on the real
 * zones. Board and moves share the index order of game.zones(), so that order must hold from the
 * copy to the last drag. Errors travel as strings, empty meaning success.
 */
#include "tools/levels/match_columns/match_columns_kind.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/game_object.h"
#include "game/minigames/match_columns/minigame10.h"
#include "tools/levels/check_play.h"
#include "tools/levels/match_columns/level.h"
#include "tools/levels/match_columns/recipe.h"
#include "tools/levels/match_columns/solver.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// The live board as the controller's zones hold it, in the controller's zone order.
MatchBoard LiveBoard(const Minigame10& game) {
  MatchBoard b;
  const auto& zones = game.zones();
  auto indexOf = [&](const MG10Dropzone* z) {
    for (std::size_t i = 0; i < zones.size(); ++i)
      if (zones[i].get() == z) return static_cast<int>(i);
    // -1 stands for a zone absent from the list; BoardWon reads it as an empty place instead of
    // indexing with it.
    return -1;
  };
  for (const auto& ref : zones) {
    // A null zone still pushes an entry, 0 and 0, so that a position in kinds or homes is also an
    // index into game.zones(). The search may then take it for a free zone, which PlaySolution
    // catches before dragging.
    const MG10Dropzone* z = ref.get();
    const MG10Dragable* item = z ? z->childrent.get() : nullptr;
    b.kinds.push_back(item ? item->type : 0);
    b.homes.push_back(z ? z->type : 0);
  }
  for (int i = 0; i < game.Columns(); ++i) {
    b.top.push_back(indexOf(game.topDropZones[static_cast<std::size_t>(i)].get()));
    b.bottom.push_back(indexOf(game.bottomDropZones[static_cast<std::size_t>(i)].get()));
  }
  b.rule = game.rule();
  return b;
}

// Moves the item of one zone to another by pointer and returns the reason when it fails. A step is
// a sixth of the way, at most kDragStepPixels but at least 4 pixels: a 12 pixel drag would give 2
// and so uses 4.
std::string Drag(CheckPlay& play, MG10Dropzone& from, MG10Dropzone& to) {
  MG10Dragable* item = from.childrent.get();
  if (!item) return from.gameObject().name() + " holds no item to move";
  const std::optional<Vec2> press = play.PressPoint(item->gameObject());
  if (!press) return item->gameObject().name() + " cannot be pressed: something lies over it";
  // The press may be off the item's centre. Adding the same offset to the target, say (10, -5),
  // brings the item's centre, not the finger, over the zone.
  const Vec2 grab = *press - CheckPlay::ToScreen(item->gameObject().position().xy());
  const Vec2 target = CheckPlay::ToScreen(to.gameObject().position().xy()) + grab;
  // The finger rests over the target for a step before letting go.
  play.DragAlong({*press, target, target},
                 std::max(4.0f, std::min(kDragStepPixels, (target - *press).Length() / 6)));
  if (std::string error = play.Settle(); !error.empty()) return error;
  // Landing is judged by the item's parent, not its position, so an item that went back or was
  // caught by a neighbour counts as a failure.
  if (item->parent.get() != &to)
    return item->gameObject().name() + " let go over " + to.gameObject().name() +
           " did not land there";
  return {};
}

}  // namespace

std::vector<std::string> MatchColumnsKind::fields() const {
  return {"columns", "spare", "rule", "pictures", "tutorial", "autoConfuse", "shuffleZones"};
}

std::shared_ptr<const KindRecipe> MatchColumnsKind::ReadFields(RecipeFields& read) const {
  auto r = std::make_shared<MatchColumnsRecipe>();
  if (!read.Int("columns", r->columns, 3, 6) || !read.Int("spare", r->spare, 1, 3) ||
      !read.OneOf("rule", r->rule, {"parallel", "color_order"}) ||
      !read.Bool("tutorial", r->tutorial) || !read.Bool("autoConfuse", r->autoConfuse) ||
      !read.Bool("shuffleZones", r->shuffleZones))
    return nullptr;
  // The rule and the column count must have been read by now: the rule decides whether pictures
  // are refused or read, and the count is passed on to their reading.
  if (r->colourOrder()) {
    if (read.Has("pictures")) {
      read.Fail("pictures",
                "a color_order level draws its kinds as a ramp of colours and takes no pictures");
      return nullptr;
    }
  } else if (!read.Pictures("pictures", r->pictures, r->columns, false)) {
    return nullptr;
  }
  return r;
}

LevelArt MatchColumnsKind::MakeArt(const LevelRecipe& recipe,
                                   const std::filesystem::path& root) const {
  return MakeMatchArt(recipe, root);
}

LevelScene MatchColumnsKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeMatchScene(recipe, art);
}

std::string MatchColumnsKind::Summary(const LevelRecipe& recipe, const LevelWrite& w) const {
  const MatchColumnsRecipe& r = recipe.as<MatchColumnsRecipe>();
  char line[256];
  std::snprintf(line, sizeof line,
                "%-10s %s  %d columns, %d spare, %-11s%s%s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), r.columns, r.spare, r.rule.c_str(),
                r.tutorial ? "  tutorial" : "", r.autoConfuse ? "  dealt at start" : "",
                r.shuffleZones ? "  zones shuffled" : "", w.files, w.spriteBytes / 1024);
  return line;
}

// PlaySolution and PlayHints take the controller as this same type, so the three change together.
bool MatchColumnsKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame10*>(&controller) != nullptr;
}

std::vector<std::string> MatchColumnsKind::logSources() const {
  return {"Minigame10", "MG10"};
}

std::string MatchColumnsKind::PlaySolution(CheckPlay& play) const {
  Minigame10& game = play.controllerAs<Minigame10>();
  play.out().pieces = static_cast<int>(game.items().size());
  const MatchBoard board = LiveBoard(game);
  // The search answers a won board with an empty list of moves, which would pass here without a
  // single drag, so this case is reported first.
  if (BoardWon(board, board.kinds)) return "the level starts won";
  const auto moves = SolveMatch(board);
  if (!moves) return "no way to win the board as it was dealt was found";
  for (const MatchMove& m : *moves) {
    // The game may see its win before the list runs out; the moves left are then dropped.
    if (game.won()) break;
    MG10Dropzone* from = game.zones()[static_cast<std::size_t>(m.from)].get();
    MG10Dropzone* to = game.zones()[static_cast<std::size_t>(m.to)].get();
    if (!from || !to) return "a zone of the level is gone";
    if (std::string error = Drag(play, *from, *to); !error.empty()) return error;
  }
  return {};
}

std::string MatchColumnsKind::PlayHints(CheckPlay& play) const {
  Minigame10& game = play.controllerAs<Minigame10>();
  play.out().pieces = static_cast<int>(game.items().size());
  return play.HintLoop(static_cast<int>(game.items().size()) + 1);
}

}  // namespace piecewise::levels
