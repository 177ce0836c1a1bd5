/*
 * Describes the piece-joining levels to the level tools: reads their recipe fields, hands art and
 * scene to the layout code, and plays a finished level to prove that it can be won. PlaySolution
 * drags each piece's group onto the one before it through the pointer, with DragGroup choosing
 * where to press and PressPointOf finding an uncovered point. PlayHints goes through hints alone.
 * The play functions report failure as text, and an empty string means success.
 */
#include "tools/levels/join_pieces/join_pieces_kind.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_test.h"
#include "game/core/play_area.h"
#include "game/minigames/join_pieces/minigame06.h"
#include "tools/levels/check_play.h"
#include "tools/levels/join_pieces/layout.h"
#include "tools/levels/join_pieces/recipe.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Where a press on the piece lands on it, as the pointer sees the canvas: a point of its
// rectangle where it is drawn on top, nearer the middle first.
std::optional<Vec2> PressPointOf(const engine::GameObject& piece) {
  const engine::Rect r = engine::RectOf(piece);
  const Vec2 middle = piece.position().xy();
  constexpr int kGrid = 9;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      // Turns 0, 1, 2, 3, 4 into 0, 1, -1, 2, -2, so the search starts in the middle and works
      // outwards. The furthest step is 4, and 0.9 * 4 / 9 puts it 0.4 of the size from the middle,
      // still inside the piece.
      const int di = (i % 2 ? 1 : -1) * ((i + 1) / 2), dj = (j % 2 ? 1 : -1) * ((j + 1) / 2);
      const Vec2 at = CheckPlay::ToScreen(
          middle + Vec2{r.w * 0.9f * static_cast<float>(di) / kGrid, r.h * 0.9f * static_cast<float>(dj) / kGrid});
      if (engine::IsPointerOver(piece, at)) return at;
    }
  return std::nullopt;
}

// Presses a piece of `piece`'s group and drags the group so that its carrying holder ends
// at `to`; the press point keeps its place on the piece all the way.
std::string DragGroup(CheckPlay& play, MG06_DraggeableItem& piece, Vec2 to) {
  engine::GameObject* group = piece.groupHolder();
  if (!group) return piece.gameObject().name() + " is not in a holder";
  // Any piece of the group will do, as they move together; the first with an uncovered point is
  // taken.
  std::optional<Vec2> press;
  for (MG06_DraggeableItem* p : piece.GroupPieces())
    if ((press = PressPointOf(p->gameObject()))) break;
  if (!press) return piece.gameObject().name() + " cannot be pressed: its group is covered";
  // The finger moves by as much as the holder has to, so where on the piece it pressed makes no
  // difference to where the group ends.
  const Vec2 target = *press + (CheckPlay::ToScreen(to) - CheckPlay::ToScreen(group->position().xy()));
  // At least six steps, and the finger held still at the end for a step, so that the
  // contacts of where it lies have registered before it lets go.
  play.DragAlong({*press, target, target}, std::max(4.0f, std::min(kDragStepPixels, (target - *press).Length() / 6)));
  return play.Settle();
}

}  // namespace

std::vector<std::string> JoinPiecesKind::fields() const {
  return {"stages", "pictures", "rows", "columns", "tutorial"};
}

std::shared_ptr<const KindRecipe> JoinPiecesKind::ReadFields(RecipeFields& read) const {
  // The number of stages is read first, because it sets both how many pictures are wanted and how
  // large a card is. Each failure returns null, with the reason left in `read`.
  auto r = std::make_shared<JoinPiecesRecipe>();
  if (!read.Int("stages", r->stages, 1, 2) ||
      !read.Pictures("pictures", r->pictures, r->stages, false))
    return nullptr;
  // Bounds rows and columns so that no piece is cut smaller than kLeastPiecePixels along either
  // side.
  const int most = CardPixels(r->stages) / kLeastPiecePixels;
  if (!read.Int("rows", r->rows, 1, most) || !read.Int("columns", r->columns, 1, most) ||
      !read.Bool("tutorial", r->tutorial))
    return nullptr;
  if (r->pieces() < 2) {
    read.Fail("columns", "a picture of one piece is whole from the start: cut it in two at least");
    return nullptr;
  }
  return r;
}

LevelArt JoinPiecesKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakeJoinArt(recipe, root);
}

LevelScene JoinPiecesKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeJoinScene(recipe, art);
}

std::string JoinPiecesKind::Summary(const LevelRecipe& recipe, const LevelWrite& w) const {
  const JoinPiecesRecipe& r = recipe.as<JoinPiecesRecipe>();
  std::string pictures;
  // Keeps the part after the last slash, so "pictures/owl" shows as "owl". A name without a slash
  // is kept whole, since npos + 1 wraps to 0.
  for (const std::string& p : r.pictures) pictures += (pictures.empty() ? "" : "+") + p.substr(p.rfind('/') + 1);
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %d x %2d pieces (%d x %d)  %-22s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), r.stages, r.pieces(), r.rows, r.columns,
                pictures.c_str(), r.tutorial ? "  tutorial" : "          ", w.files, w.spriteBytes / 1024);
  return line;
}

bool JoinPiecesKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame06*>(&controller) != nullptr;
}

std::vector<std::string> JoinPiecesKind::logSources() const {
  return {"Minigame06", "MG06_"};
}

std::string JoinPiecesKind::PlaySolution(CheckPlay& play) const {
  Minigame06& controller = play.controllerAs<Minigame06>();
  const engine::Rect area = controller.PlayArea();
  for (const auto& ref : controller.ListMG06_Stage) {
    MG06_Stage* stage = ref.get();
    if (!stage) continue;
    const std::vector<MG06_DraggeableItem*> pieces = stage->Pieces();
    play.out().pieces += static_cast<int>(pieces.size());
    // Goes up in order, so that by the time piece k + 1 is moved, piece k already belongs to the
    // group built so far. `k + 1 < size` also holds for an empty stage, where size - 1 would wrap.
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
      MG06_DraggeableItem& lower = *pieces[k];
      MG06_DraggeableItem& upper = *pieces[k + 1];
      // An earlier drop may have joined this pair already.
      if (lower.SameGroup(upper)) continue;
      engine::GameObject* target = lower.groupHolder();
      if (!target) return lower.gameObject().name() + " is not in a holder";
      // Pieces hang at their solved offsets from their holders, so two groups fit together exactly
      // when their holders are at the same point.
      Vec2 at = target->position().xy();
      const engine::Rect joined = engine::Union(lower.SettledBounds(at), upper.SettledBounds(at));
      // The shift that brings both groups, once joined, inside the play area; zero when they fit
      // already. Without this step the upper group might have to be dropped partly outside.
      const Vec2 shift = ::piecewise::PlayArea::OffsetInto(area, joined);
      if (shift.x != 0 || shift.y != 0) {
        if (std::string error = DragGroup(play, lower, at + shift); !error.empty()) return error;
        // Read again from the holder, since where the group came to rest is what the next drag
        // must aim at.
        at = target->position().xy();
      }
      if (std::string error = DragGroup(play, upper, at); !error.empty()) return error;
      // Once the game is won, a pair that is not in one group no longer counts as a failure.
      if (!lower.SameGroup(upper) && !controller.won()) {
        const Vec2 got = upper.groupHolder() ? upper.groupHolder()->position().xy() : Vec2{};
        char why[200];
        std::snprintf(why, sizeof why, "%s %s let go with its holder at (%.2f, %.2f) beside %s at (%.2f, %.2f) did not join",
                      stage->gameObject().name().c_str(), upper.gameObject().name().c_str(), got.x, got.y,
                      lower.gameObject().name().c_str(), at.x, at.y);
        return why;
      }
    }
  }
  return {};
}

std::string JoinPiecesKind::PlayHints(CheckPlay& play) const {
  Minigame06& controller = play.controllerAs<Minigame06>();
  int joins = 0;
  for (const auto& ref : controller.ListMG06_Stage)
    if (MG06_Stage* stage = ref.get()) {
      const int n = static_cast<int>(stage->Pieces().size());
      play.out().pieces += n;
      // Two pictures of 4 pieces need 3 + 3 = 6 joins, so the loop below is given 7. The max keeps
      // an empty stage from taking one away.
      joins += std::max(0, n - 1);
    }
  return play.HintLoop(joins + 1);
}

}  // namespace piecewise::levels
