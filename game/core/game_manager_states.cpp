#include "game/core/game_manager_states.h"

namespace piecewise {

// Made on first use and shared by every machine for the whole process: they hold nothing.
GM_DefaultState& GM_DefaultState::Instance() {
  static GM_DefaultState m_Instance;
  return m_Instance;
}

GM_StartState& GM_StartState::Instance() {
  static GM_StartState m_Instance;
  return m_Instance;
}

GM_RunningState& GM_RunningState::Instance() {
  static GM_RunningState m_Instance;
  return m_Instance;
}

GM_EndState& GM_EndState::Instance() {
  static GM_EndState m_Instance;
  return m_Instance;
}

}  // namespace piecewise
