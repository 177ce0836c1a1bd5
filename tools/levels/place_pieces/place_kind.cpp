/*
 * Turns a piece-placing recipe into a level and plays the built level through. ReadFields checks
 * the recipe and yields a PlacePiecesRecipe, which Summary reads back; drawing and composing are
 * passed on to the functions of layout.h. PlaySolution works on the live controller: NextMove
 * picks a piece, its spot and a press point, the drag is played and settled, and the board is
 * searched afresh, since a drop can change which pieces are loose, which spots are free and what
 * lies on top.
 */
#include "tools/levels/place_pieces/place_kind.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_test.h"
#include "game/minigames/place_pieces/minigame07.h"
#include "tools/levels/check_play.h"
#include "tools/levels/place_pieces/layout.h"
#include "tools/levels/place_pieces/recipe.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Where a press lands on the piece as the pointer sees the canvas: a point of its
// rectangle where it is drawn on top, nearer the middle first.
std::optional<Vec2> PressPointOf(const engine::GameObject& piece) {
  const engine::Rect r = engine::RectOf(piece);
  const Vec2 middle = piece.position().xy();
  const float w = r.w * piece.lossyScale().x, h = r.h * piece.lossyScale().y;
  constexpr int kGrid = 9;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      // Steps outward from the middle on alternating sides: 0, 1, -1, 2, -2 and so on to 4, -4.
      // With the 0.8 the farthest probe lies 0.8 * 4 / 9, about 0.36 of the side, from the middle,
      // so the rectangle's rim is not tried.
      const int di = (i % 2 ? 1 : -1) * ((i + 1) / 2), dj = (j % 2 ? 1 : -1) * ((j + 1) / 2);
      const Vec2 at = CheckPlay::ToScreen(middle + Vec2{w * 0.8f * static_cast<float>(di) / kGrid,
                                                        h * 0.8f * static_cast<float>(dj) / kGrid});
      if (engine::IsPointerOver(piece, at)) return at;
    }
  return std::nullopt;
}

// The next move of a search over the board as it lies: a loose piece that can be pressed
// (the one drawn on top of the others first) with a free spot of its own.
struct Move {
  MG07_DraggeableItem* piece = nullptr;
  MG07_DropZone* spot = nullptr;
  Vec2 press{};
};

std::optional<Move> NextMove(Minigame07& controller) {
  for (const auto& stageRef : controller.ListStage) {
    MG07_Stage* stage = stageRef.get();
    if (!stage) continue;
    for (auto it = stage->ListItem.rbegin(); it != stage->ListItem.rend(); ++it) {
      MG07_DraggeableItem* piece = it->get();
      if (!piece || !piece->canDrag) continue;
      MG07_DropZone* spot = stage->SpotOfType(piece->Type, true);
      if (!spot) continue;
      // A piece covered at every probe is passed over, and the search goes on to the next; a later
      // call may reach it once the piece above it has gone.
      if (std::optional<Vec2> press = PressPointOf(piece->gameObject())) return Move{piece, spot, *press};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PlacePiecesKind::fields() const {
  // Must name the same fields that ReadFields reads; "kind" and "seed" are left out because
  // RecipeFields::OnlyKnown accepts them by itself.
  return {"pieces", "pictures", "tutorial", "spotTilt", "stages"};
}

std::shared_ptr<const KindRecipe> PlacePiecesKind::ReadFields(RecipeFields& read) const {
  auto r = std::make_shared<PlacePiecesRecipe>();
  int count = 0;
  // The count comes first because it is the length the picture list must have; || stops at the
  // first refusal, whose reason stays in `read`.
  if (!read.Int("pieces", count, 3, 8) || !read.Pictures("pictures", r->pictures, count, false)) return nullptr;
  if (!read.Bool("tutorial", r->tutorial) || !read.Int("spotTilt", r->spotTilt, 0, 25, true) ||
      !read.Int("stages", r->stages, 1, 2, true))
    return nullptr;
  // Each number can be in range and the pair still refused: 3 pieces pass, 2 stages pass, but one
  // board would be left with a single piece.
  if (r->stages == 2 && count < 4) {
    read.Fail("stages", "two boards need 4 pieces at least, two a board");
    return nullptr;
  }
  return r;
}

LevelArt PlacePiecesKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakePlaceArt(recipe, root);
}

LevelScene PlacePiecesKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposePlaceScene(recipe, art);
}

std::string PlacePiecesKind::Summary(const LevelRecipe& recipe, const LevelWrite& w) const {
  const PlacePiecesRecipe& r = recipe.as<PlacePiecesRecipe>();
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %d pieces on %d board%s  spots lean up to %2d degrees%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), r.pieces(), r.stages, r.stages > 1 ? "s" : " ", r.spotTilt,
                r.tutorial ? "  tutorial" : "          ",
                w.files, w.spriteBytes / 1024);
  return line;
}

bool PlacePiecesKind::Plays(const Minigame& controller) const {
  // The pointer form of the cast gives null for another kind of controller, where the reference
  // form would throw.
  return dynamic_cast<const Minigame07*>(&controller) != nullptr;
}

std::vector<std::string> PlacePiecesKind::logSources() const {
  return {"Minigame07", "MG07_", "ObjectSelector"};
}

std::string PlacePiecesKind::PlaySolution(CheckPlay& play) const {
  Minigame07& controller = play.controllerAs<Minigame07>();
  int total = 0;
  for (const auto& stage : controller.ListStage)
    if (stage) total += static_cast<int>(stage->ListItem.size());
  play.out().pieces = total;
  // One move a piece at most, so a board that never reports a win still ends the loop.
  for (int move = 0; move < total && !controller.won(); ++move) {
    std::optional<Move> next = NextMove(controller);
    if (!next) return "no loose piece can be pressed and laid on a free spot of its own";
    // The drag below covers its way in about six steps, but none under 4 pixels or over
    // kDragStepPixels: 12 pixels would give steps of 2, raised to 4.
    const Vec2 target = CheckPlay::ToScreen(next->spot->gameObject().position().xy());
    // The last point twice: the finger rests over the spot for one fixed step before it
    // lets go, so that what the piece lies over has registered.
    play.DragAlong({next->press, target, target}, std::min(kDragStepPixels, std::max(4.0f, (target - next->press).Length() / 6)));
    if (std::string error = play.Settle(); !error.empty()) return error;
    // A piece still loose after settling was not accepted by its spot. Once the level is won the
    // flag is no longer looked at.
    if (next->piece->canDrag && !controller.won())
      return next->piece->gameObject().name() + " let go over " + next->spot->gameObject().name() +
             " was not placed";
  }
  return {};
}

std::string PlacePiecesKind::PlayHints(CheckPlay& play) const {
  Minigame07& controller = play.controllerAs<Minigame07>();
  int total = 0;
  for (const auto& stage : controller.ListStage)
    if (stage) total += static_cast<int>(stage->ListItem.size());
  play.out().pieces = total;
  // One more than the number of pieces is passed: 5 pieces give 6.
  return play.HintLoop(total + 1);
}

}  // namespace piecewise::levels
