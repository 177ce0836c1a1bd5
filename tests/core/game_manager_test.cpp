// The machine of game phases: which hooks each write of GAME_STATE calls, going back to the
// previous state, and the machine on its own.

#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/field_registry.h"
#include "game/core/game_manager_states.h"

namespace piecewise {
namespace {

using Journal = std::vector<std::string>;

// Replaces the hooks of a game manager with ones that journal their names, so a series of phase
// changes can be checked as a list. A write of GAME_STATE reaches the state machine, which leaves
// the old state and enters the new one, and the states call these hooks. The fixture makes a fresh
// runtime and manager for each test. Some tests write phases through the manager, others drive the
// machine directly or write the stored field behind its back.
class RecordingGameManager : public GameManager {
 public:
  Journal journal;
  // Lets the tests read the current and previous state and call the machine without going through
  // SetGAME_STATE.
  StateMachine<GameManager>& machine() { return *m_StateMachine; }

  void OnDefaultEnter() override { journal.push_back("DefaultEnter"); }
  void OnDefaultExecute() override { journal.push_back("DefaultExecute"); }
  void OnDefaultExit() override { journal.push_back("DefaultExit"); }
  void OnStartEnter() override { journal.push_back("StartEnter"); }
  void OnStartExecute() override { journal.push_back("StartExecute"); }
  void OnStartExit() override { journal.push_back("StartExit"); }
  void OnRunningEnter() override { journal.push_back("RunningEnter"); }
  void OnRunningExecute() override { journal.push_back("RunningExecute"); }
  void OnRunningExit() override { journal.push_back("RunningExit"); }
  void OnEndEnter() override { journal.push_back("EndEnter"); }
  void OnEndExecute() override { journal.push_back("EndExecute"); }
  void OnEndExit() override { journal.push_back("EndExit"); }
};
ENGINE_REGISTER_COMPONENT(RecordingGameManager)

class GameManagerTest : public ::testing::Test {
 protected:
  // Must be declared before gm: members are initialised in this order, and gm is created in this
  // runtime's world.
  engine::Runtime rt{engine::RuntimeOptions{}};
  RecordingGameManager* gm =
      rt.world().CreateObject("GameManager").AddComponent<RecordingGameManager>();
};

using S = GAME_STATE;

struct PhaseCase {
  const char* name;
  std::vector<GAME_STATE> writes;
  Journal hooks;
  // The stored phase, which can differ from the machine's state: after START, RUNNING, PAUSE it
  // reads PAUSE while the machine is still in Running.
  GAME_STATE reads;
  // Null as long as no write has entered a state.
  IState<GameManager>* current;
  IState<GameManager>* previous;
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
  *os << c.name;
}

class GameStateWriteTest : public GameManagerTest,
                           public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(GameStateWriteTest, CallsTheHooksOfTheStatesItMovesBetween) {
  const PhaseCase& c = GetParam();
  // The writes go in one after the other without clearing the journal, so the expected hooks cover
  // the whole series.
  for (GAME_STATE s : c.writes) gm->SetGAME_STATE(s);
  EXPECT_EQ(gm->journal, c.hooks);
  EXPECT_EQ(gm->GAME_STATE(), c.reads);
  // Comparing addresses is enough, because the expected values are the shared instances of the
  // states.
  EXPECT_EQ(gm->machine().curState(), c.current);
  EXPECT_EQ(gm->machine().prevState(), c.previous);
}

// The return type turns the pointer to the concrete state into the interface pointer that
// PhaseCase stores.
IState<GameManager>* Start() {
  return &GM_StartState::Instance();
}
IState<GameManager>* Running() {
  return &GM_RunningState::Instance();
}

// Writing the current phase again calls no hook, so RunningTwice expects the same as
// StartThenRunning. INREVIEW, REVIVE and 9 are stored although no state belongs to them, which
// leaves both state pointers null.
INSTANTIATE_TEST_SUITE_P(
    GameManager, GameStateWriteTest,
    ::testing::Values(
        PhaseCase{"FirstStart", {S::START}, {"StartEnter"}, S::START, Start(), nullptr},
        PhaseCase{"StartThenRunning",
                  {S::START, S::RUNNING},
                  {"StartEnter", "StartExit", "RunningEnter"},
                  S::RUNNING,
                  Running(),
                  Start()},
        PhaseCase{"RunningTwice",
                  {S::START, S::RUNNING, S::RUNNING},
                  {"StartEnter", "StartExit", "RunningEnter"},
                  S::RUNNING,
                  Running(),
                  Start()},
        PhaseCase{"PauseOnlyStored",
                  {S::START, S::RUNNING, S::PAUSE},
                  {"StartEnter", "StartExit", "RunningEnter"},
                  S::PAUSE,
                  Running(),
                  Start()},
        PhaseCase{"DefaultAndEnd",
                  {S::DEFAULT, S::END},
                  {"DefaultEnter", "DefaultExit", "EndEnter"},
                  S::END,
                  &GM_EndState::Instance(),
                  &GM_DefaultState::Instance()},
        PhaseCase{"ReviewReviveAndOutOfRange",
                  {S::INREVIEW, S::REVIVE, static_cast<GAME_STATE>(9)},
                  {},
                  static_cast<GAME_STATE>(9),
                  nullptr,
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, SwitchToPrevStateGoesBackAndKeepsThePreviousState) {
  gm->machine().SwitchToPrevState();
  EXPECT_TRUE(gm->journal.empty()) << "no current state: nothing to switch";
  gm->SetGAME_STATE(S::START);
  gm->machine().SwitchToPrevState();
  EXPECT_EQ(gm->journal, Journal{"StartEnter"}) << "no previous state: nothing to switch";

  // The current state is now Running and the previous one Start, which is where the switches below
  // begin.
  gm->SetGAME_STATE(S::RUNNING);
  gm->journal.clear();
  gm->machine().SwitchToPrevState();
  EXPECT_EQ(gm->journal, (Journal{"RunningExit", "StartEnter"}));
  // The first switch left Start as the previous state instead of swapping in Running. Start is now
  // both current and previous, so this call exits and enters Start again.
  gm->machine().SwitchToPrevState();
  EXPECT_EQ(gm->journal, (Journal{"RunningExit", "StartEnter", "StartExit", "StartEnter"}));
  EXPECT_EQ(gm->machine().curState(), Start());
  EXPECT_EQ(gm->machine().prevState(), Start());
}

TEST_F(GameManagerTest, ExecuteAndInitReachOnlyTheCurrentState) {
  gm->machine().ExecuteStateUpdate();
  EXPECT_TRUE(gm->journal.empty());
  gm->SetGAME_STATE(S::RUNNING);
  gm->machine().ExecuteStateUpdate();
  // Puts End in place without calling RunningExit, and doesn't record Running as the previous
  // state either.
  gm->machine().Init(GM_EndState::Instance());
  EXPECT_EQ(gm->journal, (Journal{"RunningEnter", "RunningExecute", "EndEnter"}))
      << "Init exits nothing";
  EXPECT_EQ(gm->machine().prevState(), nullptr);
}

TEST_F(GameManagerTest, AnAuthoredPhaseIsReadButEntersNoState) {
  // Writes the field directly, as authored data would, and not through SetGAME_STATE. The value 2
  // reads back as RUNNING, but the machine is not told.
  ASSERT_TRUE(engine::WriteField(*gm, "m_game_state", 2));
  EXPECT_EQ(gm->GAME_STATE(), S::RUNNING);
  EXPECT_EQ(gm->machine().curState(), nullptr);
  EXPECT_EQ(GameManager::Instance(), gm);
}

}  // namespace
}  // namespace piecewise
