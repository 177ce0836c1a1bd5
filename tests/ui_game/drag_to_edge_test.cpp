// A piece dragged towards a screen edge, or far past it, stays whole inside the play area,
// clear of the gameplay screen's bars, in every kind that lets the player carry a piece.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/core/play_area.h"
#include "game/minigames/column_sort/mg04_draggeable_item.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "game/minigames/join_pieces/mg06_draggeable_item.h"
#include "game/minigames/match_columns/mg10_dragable.h"
#include "game/minigames/place_pieces/mg07_draggeable_item.h"
#include "game/minigames/row_order/mg02_draggeable.h"
#include "game/minigames/sort_pairs/mg09_dragable_item.h"
#include "game/minigames/torn_paper/drageable_object_01.h"
#include "tests/ui_game/ui_run.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The object of the first piece of type T in the level being played.
template <class T>
engine::GameObject* FirstPiece() {
  engine::Scene* scene = engine::World::Current().activeScene();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (root && !root->IsDestroyed())
      if (T* piece = root->template GetComponentInChildren<T>()) return &piece->gameObject();
  return nullptr;
}

// A column-sorting item the player may lift: only the top item of a column moves.
engine::GameObject* LiftableSortItem() {
  engine::Scene* scene = engine::World::Current().activeScene();
  if (!scene) return nullptr;
  for (const auto& root : scene->roots())
    if (root && !root->IsDestroyed())
      for (auto* item : root->GetComponentsInChildren<piecewise::MG04_DraggeableItem>())
        if (item->canDrag) return &item->gameObject();
  return nullptr;
}

struct DragCase {
  const char* name;
  const char* level;
  engine::GameObject* (*piece)();
  Vec2 screen;
  Vec2 towards;  // a world point at or past a screen edge
};

const DragCase kCases[] = {
    {"TornPaperToBottomLeft",
     "Level_12",
     FirstPiece<piecewise::DrageableObject_01>,
     {1080, 2340},
     {-30, -40}},
    {"PlacePiecesToBottom",
     "Place_05",
     FirstPiece<piecewise::MG07_DraggeableItem>,
     {1080, 2340},
     {0, -40}},
    {"PlacePiecesToTopRight",
     "Place_05",
     FirstPiece<piecewise::MG07_DraggeableItem>,
     {1536, 2048},
     {30, 40}},
    {"SortPairsToLeft",
     "Pair_05",
     FirstPiece<piecewise::MG09_DragableItem>,
     {1536, 2048},
     {-30, 0}},
    {"MatchColumnsToTop", "Match_04", FirstPiece<piecewise::MG10Dragable>, {1080, 2340}, {0, 40}},
    {"ColumnSortToBottomRight", "Sort_06", LiftableSortItem, {1080, 2340}, {30, -40}},
    {"JoinPiecesToBottom",
     "Join_01",
     FirstPiece<piecewise::MG06_DraggeableItem>,
     {1080, 2340},
     {0, -40}},
    {"RowOrderToTop", "Row_01", FirstPiece<piecewise::MG02_Draggeable>, {1080, 1920}, {0, 40}},
};

class DragToEdge : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragToEdge, ThePieceStaysWholeInThePlayArea) {
  const DragCase c = GetParam();
  uitest::UiRun run({}, c.screen);
  ASSERT_TRUE(run.PlayLevel(c.level));
  engine::GameObject* piece = c.piece();
  ASSERT_TRUE(piece) << "no piece in " << c.level;
  const Vec2 start = piece->position().xy();
  // Pressed on the piece's middle as drawn, then carried far past the edge.
  const std::optional<Rect> before = piecewise::DrawnWorldBounds(*piece);
  ASSERT_TRUE(before);
  const Vec2 grab{before->x + before->w / 2, before->y + before->h / 2};
  run.DragAlong(grab, c.towards, 40);
  const std::optional<Rect> held = piecewise::DrawnWorldBounds(*piece);
  ASSERT_TRUE(held);
  EXPECT_NE(piece->position().xy(), start) << "the drag did not move the piece";
  const Rect area = piecewise::PlayArea::World();
  constexpr float kSlack = 0.01f;
  EXPECT_GE(held->x, area.x - kSlack);
  EXPECT_LE(held->x + held->w, area.x + area.w + kSlack);
  EXPECT_GE(held->y, area.y - kSlack);
  EXPECT_LE(held->y + held->h, area.y + area.h + kSlack);
  // And so on the screen, between the bars.
  const engine::Camera& camera = *engine::Camera::main();
  const Vec2 low = camera.WorldToScreenPoint({held->x, held->y, 0}).xy();
  const Vec2 high = camera.WorldToScreenPoint({held->x + held->w, held->y + held->h, 0}).xy();
  EXPECT_GE(low.x, -0.5f);
  EXPECT_LE(high.x, c.screen.x + 0.5f);
  EXPECT_GE(low.y, -0.5f);
  EXPECT_LE(high.y, c.screen.y + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DragToEdge, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
