// A shipped row-order level in the real game: booted headless, the level loaded as the
// game loads it, each picture dragged to its place with the pointer until the result
// screen comes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "game/minigames/row_order/minigame02.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"
#include "tools/levels/row_order/plan.h"

namespace minigametest {
namespace {

engine::Vec2 OnScreen(engine::Vec3 world) {
  return engine::Camera::main()->WorldToScreenPoint(world).xy();
}

std::vector<int> Types(const piecewise::MG02_DropZone& row) {
  std::vector<int> types;
  for (const auto& child : row.gameObject().children())
    types.push_back(child->GetComponent<piecewise::MG02_Draggeable>()->type);
  return types;
}

TEST(RowOrderGame, TheFirstRowLevelIsWonByDragsAndTheResultScreenFollows) {
  uitest::UiRun run;
  ASSERT_TRUE(run.PlayLevel("Row_01"));  // past the first-launch advice
  auto* controller = engine::World::Current().FindObjectOfType<piecewise::Minigame02>();
  ASSERT_NE(controller, nullptr);
  piecewise::MG02_DropZone& row = *controller->MG02_DropZone.get();
  ASSERT_FALSE(controller->IsWin()) << "the level starts unsolved";
  EXPECT_FALSE(run.ui().pfb_Result->IsVisible());

  int moves = 0;
  while (auto move = piecewise::levels::NextRowMove(Types(row), controller->ListSiblingIndexPrimitive)) {
    ASSERT_LT(moves++, 6);
    const engine::Vec3 from = row.gameObject().GetChild(static_cast<std::size_t>(move->from))->position();
    const engine::Vec3 slot = row.SlotOf(move->to);
    const float quarter = (row.SlotOf(1).x - row.SlotOf(0).x) / 4;
    const engine::Vec3 to = {slot.x + (move->to < move->from ? -quarter : quarter), slot.y, 0};
    for (int i = 0; i <= 12; ++i) run.HoldAt(OnScreen(from + (to - from) * (static_cast<float>(i) / 12)));
    for (int i = 0; i < 16; ++i) run.HoldAt(OnScreen(to) + engine::Vec2{i % 2 ? 1.0f : -1.0f, 0});
    run.Frames(30);  // let go, and the row settles
  }
  run.Seconds(2);
  EXPECT_TRUE(controller->won());
  EXPECT_TRUE(run.ui().pfb_Result->IsVisible()) << "the result screen follows the win";
}

}  // namespace
}  // namespace minigametest
