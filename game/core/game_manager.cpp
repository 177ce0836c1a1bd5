/*
 * Builds the phase machine on waking and turns each phase value set into a change to the matching
 * shared state, which calls back into this object's hooks.
 */
#include "game/core/game_manager.h"

#include "engine/log.h"
#include "game/core/game_manager_states.h"
#include "game/core/startup_seams.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(GameManager)

void GameManager::Awake() {
  MonoSingleton<GameManager>::Awake();
  // A duplicate destroyed by the registration above must not start the music again.
  if (IsDestroyed()) return;
  m_StateMachine.emplace(*this);
  if (const auto& play = StartupSeams::Get().playBackgroundMusic) {
    play();
  } else {
    engine::Log::Info(
        "GameManager: no sound manager yet; the background music GAMEBGM is not started");
  }
}

void GameManager::SetGAME_STATE(piecewise::GAME_STATE value) {
  m_game_state = value;
  // Before Awake there is no machine: the phase is stored, no hook runs, and Awake does not enter
  // it later.
  if (!m_StateMachine) return;
  switch (value) {
    case piecewise::GAME_STATE::DEFAULT:
      m_StateMachine->ChangeState(GM_DefaultState::Instance());
      break;
    case piecewise::GAME_STATE::START:
      m_StateMachine->ChangeState(GM_StartState::Instance());
      break;
    case piecewise::GAME_STATE::RUNNING:
      m_StateMachine->ChangeState(GM_RunningState::Instance());
      break;
    case piecewise::GAME_STATE::END:
      m_StateMachine->ChangeState(GM_EndState::Instance());
      break;
    default:
      break;
  }
}

}  // namespace piecewise
