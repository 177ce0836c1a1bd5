#pragma once
// Names of the events on the bus.

#include <string>

namespace piecewise {

struct EventID {
  static const std::string none;
  static const std::string m_start_game;
  static const std::string m_win_game;
  static const std::string m_change_sound_state;
  static const std::string m_rebuild_layout;
  static const std::string m_on_hint;
};

}  // namespace piecewise
