// The real game, headless, with the first shipped turning-tiles level on the gameplay
// screen: the tutorial hand goes at the first tap, every tile is tapped upright with waits
// between taps, and the result screen follows a single win.

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "game/minigames/turn_tiles/minigame08.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tools/levels/check_play.h"
#include "tools/levels/level_session.h"
#include "tools/levels/turn_tiles/turn_tiles_kind.h"

namespace minigametest {
namespace {

// Loads a shipped level in a LevelSession and plays it through CheckPlay, which finds where to
// press, taps and waits for the game to settle. A tile not yet done gets the number of taps
// TapsToUpright returns, and the outcome is then read from the controller, from a counter on the
// win event and from the result screen. The session has to load before the controller is fetched,
// and the counter has to be registered before the first tap.
TEST(TurnTilesInTheGame, TheFirstLevelIsWonByTapsAndTheResultScreenFollows) {
  piecewise::levels::LevelSession session(PIECEWISE_CONTENT_DIR, 3);
  ASSERT_EQ(session.Load("Tiles_01"), "");
  auto& controller = dynamic_cast<piecewise::Minigame08&>(*session.controller());
  int wins = 0;
  piecewise::EventHandler::RegisterEvent(piecewise::EventID::m_win_game,
                                         piecewise::EventCallback<>(&wins, 1, [&wins] { ++wins; }));
  piecewise::levels::LevelCheck out;
  piecewise::levels::CheckPlay play(session, controller, out);
  ASSERT_NE(engine::World::Current().FindObjectOfType<piecewise::Minigame01_Tutorial>(), nullptr)
      << "the first level shows the tap";
  ASSERT_FALSE(controller.IsWin());

  bool firstTap = true;
  for (const auto& tile : controller.rotationItems) {
    ASSERT_TRUE(tile);
    // A tile that already counts as done gets no tap, as a quarter turn could take it away from
    // upright.
    if (tile->CountsDone()) continue;
    const int taps =
        piecewise::levels::TapsToUpright(tile->gameObject().rotation(), tile->isHalfTurnDone);
    const auto at = play.PressPoint(tile->gameObject());
    ASSERT_TRUE(at) << tile->gameObject().name();
    for (int k = 0; k < taps; ++k) {
      play.Tap(*at);
      if (firstTap) {
        play.Tick();
        EXPECT_EQ(engine::World::Current().FindObjectOfType<piecewise::Minigame01_Tutorial>(),
                  nullptr)
            << "gone at the first tap";
        firstTap = false;
      }
      // The turn must end before the next tap, so that IsDone is read from a tile at rest.
      ASSERT_EQ(play.Settle(), "");
    }
    EXPECT_TRUE(tile->IsDone()) << tile->gameObject().name();
  }
  ASSERT_EQ(play.Settle(), "");
  EXPECT_TRUE(controller.won());
  EXPECT_EQ(wins, 1);
  piecewise::UIManager* ui = piecewise::UIManager::Instance();
  ASSERT_TRUE(ui && ui->pfb_Result);
  EXPECT_TRUE(ui->pfb_Result->IsVisible());
  // The empty lambda is not the one registered, so &wins and 1 are what identify the entry to
  // remove.
  piecewise::EventHandler::UnregisterEvent(piecewise::EventID::m_win_game,
                                           piecewise::EventCallback<>(&wins, 1, [] {}));
}

}  // namespace
}  // namespace minigametest
