// The turn-upright puzzle in the real game, headless: the first shipped level is loaded
// from the boot scene as the game loads it, each part is turned by circling the pointer
// round it in small steps, and the result screen follows a single win.

#include <gtest/gtest.h>

#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/turn_upright/minigame05.h"
#include "game/minigames/turn_upright/mg05_tutorial.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "engine/scene/world.h"
#include "tools/levels/check_play.h"
#include "tools/levels/level_session.h"
#include "tools/levels/turn_upright/turn_upright_kind.h"

namespace minigametest {
namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;

// Turns the parts of a shipped level one after another with a dragged pointer, then checks the
// outcome in the controller, the win event and the result screen. For a part, CircleToUpright
// makes a pointer path from its centre, a grip point and its UprightOffset, and DragAlong plays
// that path through the session. Completion is checked part by part, but the win only after
// Settle, since a part is marked complete before its turn upright has ended.
TEST(TurnUprightInTheGame, TheFirstLevelIsTurnedUprightByThePointerToTheResultScreen) {
  piecewise::levels::LevelSession session(PIECEWISE_CONTENT_DIR, 1);
  ASSERT_EQ(session.Load("Upright_01"), "");
  auto* controller = dynamic_cast<piecewise::Minigame05*>(session.controller());
  ASSERT_NE(controller, nullptr);
  int wins = 0;
  EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(&wins, 1, [&wins] { ++wins; }));
  ASSERT_FALSE(controller->ListMG05Item.empty());
  EXPECT_NE(engine::World::Current().FindObjectOfType<piecewise::MG05_Tutorial>(), nullptr)
      << "the first level shows the move";

  piecewise::levels::LevelCheck out;
  piecewise::levels::CheckPlay play(session, *controller, out);
  for (const auto& part : controller->ListMG05Item) {
    ASSERT_TRUE(part);
    // A part that started complete would pass the check below without proving that the drag turned
    // it.
    ASSERT_FALSE(part->isComplete) << part->gameObject().name() << " started complete";
    const engine::Vec2 centre = part->gameObject().position().xy();
    // The path is built in screen coordinates, so both the centre and the grip point 0.6 units to
    // its right go through ToScreen.
    play.DragAlong(piecewise::levels::CircleToUpright(
                       piecewise::levels::CheckPlay::ToScreen(centre),
                       piecewise::levels::CheckPlay::ToScreen(centre + engine::Vec2{0.6f, 0}),
                       part->UprightOffset(), 5, 40),
                   20);
    EXPECT_TRUE(part->isComplete) << part->gameObject().name() << " at " << part->UprightOffset();
    EXPECT_EQ(engine::World::Current().FindObjectOfType<piecewise::MG05_Tutorial>(), nullptr)
        << "the hand goes at the first turn";
  }
  ASSERT_EQ(play.Settle(), "");
  EXPECT_TRUE(controller->won());
  EXPECT_EQ(wins, 1);
  piecewise::UIManager* ui = piecewise::UIManager::Instance();
  ASSERT_TRUE(ui && ui->pfb_Result);
  EXPECT_TRUE(ui->pfb_Result->IsVisible());
  // The owner &wins and the number 1 must match the registration; the lambda is a new one and
  // cannot identify it.
  EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback<>(&wins, 1, [] {}));
}

}  // namespace
}  // namespace minigametest
