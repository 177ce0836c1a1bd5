// The rules every puzzle kind follows, on the two built kinds: a move first stops the
// item's previous tween (a hint never runs beside an older glide), a press on an item that
// cannot move leaves its glide alone, a piece a hint is moving takes no input until it
// arrives, a deal is never already sorted, and a win only counts while its level is played.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/column_sort/minigame04.h"
#include "game/minigames/contract/hint_question.h"
#include "game/minigames/torn_paper/drageable_object_01.h"
#include "game/minigames/torn_paper/minigame01.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/ui_manager.h"
#include "tests/minigames/level_fixture.h"
#include "tests/minigames/column_sort_fixture.h"
#include "tools/levels/check_play.h"
#include "tools/levels/level_session.h"

namespace minigametest {
namespace {


class SortRules : public ColumnSortTest {
 protected:
  // Presses, drags in six frames and lets go, with no wait after: the glide is under way.
  void Fling(Vec2 from, Vec2 to) {
    Press(from);
    for (int s = 1; s <= 6; ++s) Frame(from + (to - from) * (s / 6.0f), true);
    Release(to);
  }
  // Every item of every column rests on its own slot.
  void ExpectEveryItemOnItsSlot() {
    for (std::size_t c = 0; c < level_.columns.size(); ++c) {
      const auto& items = Column(static_cast<int>(c)).ListChildren;
      for (std::size_t k = 0; k < items.size(); ++k)
        ExpectResting(static_cast<int>(c), static_cast<int>(k), items[k]->gameObject().name());
    }
  }
};

TEST_F(SortRules, AHintConfirmedDuringAGlideLeavesEveryItemInItsColumn) {
  engine::Random::Seed(2);
  Play({{{3, {1, 2}}, {3, {2, 1, 1}}, {3, {2}}, {3, {}}}});
  Fling(Slot(0, 1), Slot(2, 1));  // Item0_1 glides onto column 2
  Hint(HintAnswer::OK);
  Wait(0.6f);
  ExpectEveryItemOnItsSlot();
}

TEST_F(SortRules, APressOnAnItemThatCannotMoveLeavesItsGlideAlone) {
  Play({{{3, {1, 2}}, {3, {2, 1, 1}}, {3, {2}}, {3, {}}}});
  // Item0_1 let go high over the empty column 3 glides down to its slot ...
  Fling(Slot(0, 1), Slot(3, 0) + Vec2{0, 1.4f});
  // ... and Item1_2 lands on top of it before it arrives: Item0_1 can no longer move.
  Fling(Slot(1, 2), Slot(3, 1) + Vec2{0, 1.4f});
  engine::GameObject& under = Object("Item0_1");
  ASSERT_FALSE(under.GetComponent<MG04_DraggeableItem>()->canDrag);
  const Vec2 at = under.position().xy();
  Press(at);
  Frame(at + Vec2{0.6f, 0}, true);  // far enough to begin a drag
  Release(at + Vec2{0.6f, 0});
  Wait(0.6f);
  ExpectEveryItemOnItsSlot();
}

TEST_F(SortRules, ADealAtStartIsNeverAlreadySorted) {
  // Two kinds of two in three columns of two: a good share of deals come out sorted.
  SortLevel level{{{2, {1, 1}}, {2, {2, 2}}, {2, {}}}, true};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Play(level);
    EXPECT_FALSE(Controller().IsWin());
  }
}

class PaperRules : public LevelFixture {
 protected:
  void Play(const PaperLevel& level) {
    WriteScene("Paper", PaperLevelScene(level));
    LoadLevel("Paper");
  }
};

TEST_F(PaperRules, APieceAHintIsMovingTakesNoInputUntilItArrives) {
  PaperLevel level;
  level.pieces.push_back({"P1", {-3, 3, 0}, 0, {2, -2, 0}, 0, 2});
  level.pieces.push_back({"P2", {3, 3, 0}, 0, {-2, -2, 0}, 0, 2});
  Play(level);
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  Frame({-3, 3}, false);
  // Grabbed on its way home: the press must not take it out of the hint's hands.
  const Vec2 on = Object("P1").position().xy();
  Press(on);
  Frame(on + Vec2{0, 2}, true);
  Release(on + Vec2{0, 2});
  Wait(0.6f);
  const Vec3 at = Object("P1").position();
  EXPECT_NEAR(at.x, 2, 1e-3);
  EXPECT_NEAR(at.y, -2, 1e-3);
  EXPECT_TRUE(Get<piecewise::DrageableObject_01>("P1").isDone);
}

// The real game, headless, with a shipped torn-paper level on the gameplay screen.
TEST(LeavingALevel, HomeDuringTheLastGlideCancelsTheWin) {
  piecewise::levels::LevelSession session(PIECEWISE_CONTENT_DIR, 1);
  ASSERT_EQ(session.Load("Level_01"), "");
  auto& controller = dynamic_cast<piecewise::Minigame01&>(*session.controller());
  piecewise::levels::LevelCheck out;
  piecewise::levels::CheckPlay play(session, controller, out);
  const int pieces = static_cast<int>(controller.ListTarget.size());
  for (int k = 1; k < pieces; ++k) {
    piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
    ASSERT_EQ(play.Settle(), "");
  }
  ASSERT_FALSE(controller.won());
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);  // the last glide
  session.Tick();
  piecewise::UIManager* ui = piecewise::UIManager::Instance();
  ASSERT_TRUE(ui && ui->pfb_Gameplay && ui->pfb_Gameplay->btnHome);
  ui->pfb_Gameplay->btnHome->onClick.Invoke();
  ASSERT_EQ(play.Settle(), "");
  EXPECT_FALSE(controller.won());
  EXPECT_FALSE(ui->pfb_Result->IsVisible()) << "no result screen over the home screen";
  EXPECT_TRUE(ui->pfb_Home->IsVisible());
}

}  // namespace
}  // namespace minigametest
