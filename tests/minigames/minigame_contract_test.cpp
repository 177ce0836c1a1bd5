// The steps every puzzle shares: hints taken while enabled, "start_game" on enable, the
// win steps once and in order, the analytics name with the level and the hints, the
// played flag, no touches after the win, and a level without hints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/store/key_value_store.h"
#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/core/facade.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"
#include "game/minigames/contract/hint_message_sink.h"
#include "game/minigames/contract/minigame.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {

// A puzzle kind of its own: solved when told, with or without hints.
class TestPuzzle : public piecewise::Minigame {
 public:
  // Ties the field to the key "hasHints" that Load writes in the level, so each test can choose
  // the value. The base's fields are added first, which keeps them loadable for this puzzle too.
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("hasHints", &Self::hasHints);
  }
  bool IsHaveHint() override { return hasHints; }
  // The tests set solved by hand and nothing here clears it, so a further call would reach OnWin
  // again.
  void CheckWin() override {
    if (solved) OnWin();
  }
  // Counts every call, even one where the base has already won, so a repeated win shows up as 2.
  void OnWin() override {
    Minigame::OnWin();
    ++finishingTouches;
  }
  bool hasHints = true;
  bool solved = false;
  int finishingTouches = 0;
};
ENGINE_REGISTER_COMPONENT(TestPuzzle)

// Notes a press on its collider.
class Touchable : public engine::Component {
 public:
  void OnPointerDown() override { ++presses; }
  int presses = 0;
};
ENGINE_REGISTER_COMPONENT(Touchable)

namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;

// Listens to the start and win events and builds a one-puzzle level for each test, whose hints
// then arrive as events.
class ContractTest : public LevelFixture {
 protected:
  ContractTest() {
    // Registered before a test can load its level, because "start_game" is raised while the level
    // loads.
    EventHandler::RegisterEvent(EventID::m_start_game,
                                EventCallback<>(this, 1, [this] { ++starts; }));
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(this, 2, [this] {
                                  ++wins;
                                  // Copied inside the handler: read after the win, the count could
                                  // not show whether it rose before the event or after it.
                                  perfectAtWin = Progress().perfectCount;
                                }));
  }

  // Each call loads a new controller, so take the returned reference again after every Load.
  TestPuzzle& Load(const std::string& scene, bool hasHints = true) {
    Json level = {
        {"objects",
         {{{"name", "Puzzle"},
           {"components", {{{"type", "TestPuzzle"}, {"fields", {{"hasHints", hasHints}}}}}}},
          {{"name", "Piece"},
           {"components", {{{"type", "BoxCollider2D"}}, {{"type", "Touchable"}}}}}}}};
    WriteScene(scene, level);
    LoadLevel(scene);
    return Get<TestPuzzle>("Puzzle");
  }
  // Goes through the event rather than the puzzle, so it also shows whether the controller is
  // registered at all.
  static void Hint() { EventHandler::ExecuteEvent(EventID::m_on_hint); }
  static piecewise::PlayerData& Progress() { return *piecewise::Facade::Instance()->PlayerData; }
  static piecewise::LevelManager& Levels() {
    return *piecewise::GameManager::Instance()->LevelManager;
  }
  // The default of 0 makes a level with no stored flag read as not played.
  std::int64_t PlayedFlag(const std::string& scene) {
    return rt.store().GetInt("LevelPlay_" + scene, 0);
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& name : AnalyticsEvents()) n += name == event;
    return n;
  }

  int starts = 0;
  int wins = 0;
  // Stays -1 until a win is heard, which sets a handler that did not run apart from a count of 0.
  int perfectAtWin = -1;
};

TEST_F(ContractTest, WhileEnabledTheControllerTakesHintsAndItAnnouncesTheLevel) {
  TestPuzzle& puzzle = Load("Level01");
  EXPECT_EQ(starts, 1);
  Hint();
  Hint();
  EXPECT_EQ(puzzle.hintCount(), 2);

  puzzle.SetEnabled(false);
  Hint();
  EXPECT_EQ(puzzle.hintCount(), 2) << "a disabled controller hears no hints";
  puzzle.SetEnabled(true);
  EXPECT_EQ(starts, 2);
  Hint();
  // 2 + 1 = 3; a registration left over from the first enable would have made it 4.
  EXPECT_EQ(puzzle.hintCount(), 3) << "registered once again, not twice";
}

TEST_F(ContractTest, TheWinStepsRunOnceAndInOrder) {
  // The counter starts at 0, so 4 belongs to the fifth level; with two hints the name ends in
  // "4_2".
  Progress().SetLevelChapter01(4);
  TestPuzzle& puzzle = Load("Level05");
  Hint();
  Hint();
  const int perfectBefore = Progress().perfectCount;
  // Empties the sounds and the log, so what is checked below comes from the win alone.
  TakeSounds();
  engine::Log::Clear();

  puzzle.solved = true;
  puzzle.CheckWin();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(perfectAtWin, perfectBefore + 1) << "raised before \"win_game\" is heard";
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"gamewin"});
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Win"));
  EXPECT_EQ(PlayedFlag("Level05"), 1);
  EXPECT_EQ(AnalyticsEvents().back(), "use_hint_chap_level_4_2");
  // The name above still carries the 2, so the hints are reported before the count goes back to 0.
  EXPECT_EQ(puzzle.hintCount(), 0);
  EXPECT_TRUE(puzzle.won());
  EXPECT_FALSE(Get<engine::BoxCollider2D>("Piece").enabled());
  EXPECT_EQ(puzzle.finishingTouches, 1);

  // A second win changes nothing but the puzzle's own finishing touches.
  Hint();
  // Calls OnWin directly, past CheckWin, to test the base's own guard against a second win.
  puzzle.OnWin();
  rt.Tick();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Progress().perfectCount, perfectBefore + 1);
  // "4_1" is the name a second report would carry had the late hint been counted from 0.
  EXPECT_EQ(Count("use_hint_chap_level_4_2") + Count("use_hint_chap_level_4_1"), 1);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
  EXPECT_EQ(puzzle.hintCount(), 0) << "a hint after the win cannot run and is not counted";
  EXPECT_EQ(puzzle.finishingTouches, 2);
}

TEST_F(ContractTest, TheAnalyticsNameCarriesTheChapterLevelAndTheHintsUsed) {
  struct Case {
    int chapter, counter, hints;
    const char* expected;
  };
  const std::vector<Case> cases{
      {1, 0, 0, "use_hint_chap_level_0_0"},  // the first level of a chapter is level 0
      {1, 4, 2, "use_hint_chap_level_4_2"}, {1, 12, 0, "use_hint_chap_level_12_0"},
      {2, 3, 1, "use_hint_chap_level_3_1"}, {3, 27, 11, "use_hint_chap_level_27_11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The chapter picks which counter is read and is not itself in the name: chapter 2 with
    // counter 3 and one hint gives "3_1".
    Levels().SetPlayChapter(c.chapter);
    if (c.chapter == 1) Progress().SetLevelChapter01(c.counter);
    if (c.chapter == 2) Progress().SetLevelChapter02(c.counter);
    if (c.chapter == 3) Progress().SetLevelChapter03(c.counter);
    TestPuzzle& puzzle = Load("Level");
    for (int i = 0; i < c.hints; ++i) Hint();
    puzzle.solved = true;
    puzzle.CheckWin();
    EXPECT_EQ(AnalyticsEvents().back(), c.expected);
  }
}

TEST_F(ContractTest, AfterTheWinPressesReachNoPiece) {
  TestPuzzle& puzzle = Load("Level02");
  auto& piece = Get<Touchable>("Piece");
  Press({0, 0});
  Release({0, 0});
  // Proves the press can reach the piece, without which the unchanged count after the win would
  // mean nothing.
  ASSERT_EQ(piece.presses, 1);

  puzzle.solved = true;
  puzzle.CheckWin();
  Press({0, 0});
  Release({0, 0});
  EXPECT_EQ(piece.presses, 1);
}

TEST_F(ContractTest, AReplayedLevelKeepsItsPlayedFlagAndStartsAFreshController) {
  for (int play = 1; play <= 2; ++play) {
    TestPuzzle& puzzle = Load("Level03");
    EXPECT_FALSE(puzzle.won());
    EXPECT_EQ(puzzle.hintCount(), 0);
    puzzle.solved = true;
    puzzle.CheckWin();
    EXPECT_EQ(PlayedFlag("Level03"), 1);
    // The fixture's count spans both loads and reaches 2, while the stored flag stays 1.
    EXPECT_EQ(wins, play);
  }
  EXPECT_EQ(PlayedFlag("Level02"), 0) << "only the won level is marked";
}

TEST_F(ContractTest, ALevelWithoutHintsSaysSoOnEveryRequestAndCountsNone) {
  TestPuzzle& puzzle = Load("Level04", /*hasHints=*/false);
  Hint();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "This level has no hints!"));

  std::vector<std::string> shown;
  piecewise::HintMessageSink::Set([&](const std::string& message) { shown.push_back(message); });
  Hint();
  Hint();
  // Takes the sink away before the test ends, as its lambda holds a reference to the local list.
  piecewise::HintMessageSink::Set({});
  EXPECT_EQ(shown,
            (std::vector<std::string>{"This level has no hints!", "This level has no hints!"}));
  EXPECT_EQ(puzzle.hintCount(), 0);
}

}  // namespace
}  // namespace minigametest
