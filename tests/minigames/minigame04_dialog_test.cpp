// The column-sorting hint in the real game: the gameplay screen's dialog asks the question
// without the hint badge, and only its confirm button carries the hint out.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/column_sort/minigame04.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/ui_game/ui_run.h"

namespace minigametest {
namespace {

// The path Click takes: under the objects that survive scene loads.
std::string ScreenPath(const engine::GameObject& o) {
  const std::string path = engine::World::PathOf(o);
  return path.substr(path.find('/') + 1);
}

TEST(ColumnSortDialog, TheHintWaitsForTheConfirmButton) {
  uitest::UiRun run;
  piecewise::DialogManager& dialog = *run.ui().pfb_Gameplay->DialogManager;
  if (dialog.isOpen()) {
    ASSERT_TRUE(run.Click(ScreenPath(dialog.okBtn->gameObject())));  // the first-launch advice
  }
  engine::SceneLoader::Current().LoadAsync("Sort_02");
  run.Seconds(1);
  auto* controller = engine::World::Current().FindObjectOfType<piecewise::Minigame04>();
  ASSERT_NE(controller, nullptr);

  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  run.Seconds(0.5f);
  ASSERT_TRUE(dialog.isOpen());
  EXPECT_EQ(dialog.questText->text, piecewise::Minigame04::kHintQuestion);
  EXPECT_FALSE(dialog.hintNum->activeSelf()) << "no number badge";
  EXPECT_EQ(controller->hintIndex, 0) << "nothing before the answer";
  ASSERT_TRUE(run.Click(ScreenPath(dialog.cancelBtn->gameObject())));
  run.Seconds(0.5f);
  EXPECT_EQ(controller->hintIndex, 0);
  EXPECT_EQ(controller->hintCount(), 0) << "a cancelled hint costs the level no star";

  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  run.Seconds(0.5f);
  ASSERT_TRUE(run.Click(ScreenPath(dialog.confirmBtn->gameObject())));
  run.Seconds(0.5f);
  EXPECT_EQ(controller->hintIndex, 1);
  EXPECT_TRUE(controller->won()) << "two kinds: one gathered column leaves the other sorted";
}

}  // namespace
}  // namespace minigametest
