/*
 * Adapts the manager's hooks to the state interface, with the owner passed into each step so that
 * one instance per phase can serve any manager.
 */
#pragma once
// The phase states of the GameManager: shared, stateless, each forwarding to its three hooks.

#include "game/core/game_manager.h"
#include "game/core/state_machine.h"

namespace piecewise {

// The hooks are fixed at compile time, but calling a virtual function through a member pointer
// still dispatches on the object, so a subclass's override runs.
template <void (GameManager::*EnterHook)(), void (GameManager::*ExecuteHook)(),
          void (GameManager::*ExitHook)()>
class GM_HookState : public IState<GameManager> {
 public:
  void Enter(GameManager& owner) override { (owner.*EnterHook)(); }
  void Execute(GameManager& owner) override { (owner.*ExecuteHook)(); }
  void Exit(GameManager& owner) override { (owner.*ExitHook)(); }
};

// Entering this state, for example, calls OnDefaultEnter on the owner. A new phase needs its own
// class like this one and a case in SetGAME_STATE, or the machine never reaches it.
class GM_DefaultState final
    : public GM_HookState<&GameManager::OnDefaultEnter, &GameManager::OnDefaultExecute,
                          &GameManager::OnDefaultExit> {
 public:
  static GM_DefaultState& Instance();
};

class GM_StartState final
    : public GM_HookState<&GameManager::OnStartEnter, &GameManager::OnStartExecute,
                          &GameManager::OnStartExit> {
 public:
  static GM_StartState& Instance();
};

class GM_RunningState final
    : public GM_HookState<&GameManager::OnRunningEnter, &GameManager::OnRunningExecute,
                          &GameManager::OnRunningExit> {
 public:
  static GM_RunningState& Instance();
};

class GM_EndState final : public GM_HookState<&GameManager::OnEndEnter, &GameManager::OnEndExecute,
                                              &GameManager::OnEndExit> {
 public:
  static GM_EndState& Instance();
};

}  // namespace piecewise
