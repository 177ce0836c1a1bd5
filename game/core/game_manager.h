#pragma once
// The long-lived game controller of the boot scene: it holds the level manager, starts the
// background music and runs the machine of game phases. Each phase forwards its enter,
// execute and exit steps to the On...Enter/Execute/Exit hooks below, which subclasses fill.

#include <optional>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/core/game_state.h"
#include "game/core/mono_singleton.h"
#include "game/core/state_machine.h"
#include "game/levels/level_manager.h"

namespace piecewise {

class LevelManager;

class GameManager : public MonoSingleton<GameManager> {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("m_game_state", &Self::m_game_state).Add("LevelManager", &Self::LevelManager);
  }

  // Registers, makes the state machine (no phase is entered) and starts the music.
  void Awake() override;

  piecewise::GAME_STATE GAME_STATE() const { return m_game_state; }
  // Stores the phase and moves the machine to its state; REVIVE, PAUSE and INREVIEW (and
  // values outside the enumeration) are only stored.
  void SetGAME_STATE(piecewise::GAME_STATE value);

  virtual void OnDefaultEnter() {}
  virtual void OnDefaultExecute() {}
  virtual void OnDefaultExit() {}
  virtual void OnStartEnter() {}
  virtual void OnStartExecute() {}
  virtual void OnStartExit() {}
  virtual void OnRunningEnter() {}
  virtual void OnRunningExecute() {}
  virtual void OnRunningExit() {}
  virtual void OnEndEnter() {}
  virtual void OnEndExecute() {}
  virtual void OnEndExit() {}

  // The level progression; authored once the level manager exists.
  engine::Ref<piecewise::LevelManager> LevelManager;

 protected:
  std::optional<StateMachine<GameManager>> m_StateMachine;

 private:
  piecewise::GAME_STATE m_game_state = piecewise::GAME_STATE::DEFAULT;
};

}  // namespace piecewise
