/*
 * Defines the event names as text; the bus matches by content, so equal texts would share one list
 * per scope.
 */
#include "game/core/event_id.h"

namespace piecewise {

const std::string EventID::none = "none";
const std::string EventID::m_start_game = "start_game";
const std::string EventID::m_win_game = "win_game";
const std::string EventID::m_change_sound_state = "change_sound_state";
const std::string EventID::m_rebuild_layout = "rebuild_layout";
const std::string EventID::m_on_hint = "on_hint";

}  // namespace piecewise
