#pragma once
// Counts the "on_hint" events raised while it lives: whether a press asked for a hint.

#include "game/core/event_callback.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"

namespace uitest {

class HintCounter {
 public:
  HintCounter() {
    piecewise::EventHandler::RegisterEvent(piecewise::EventID::m_on_hint, Callback());
  }
  ~HintCounter() {
    piecewise::EventHandler::UnregisterEvent(piecewise::EventID::m_on_hint, Callback());
  }
  HintCounter(const HintCounter&) = delete;
  HintCounter& operator=(const HintCounter&) = delete;
  int count = 0;

 private:
  piecewise::EventCallback<> Callback() {
    return piecewise::EventCallback<>(this, 1, [this] { ++count; });
  }
};

}  // namespace uitest
