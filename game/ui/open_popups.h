#pragma once
// The popups open now, whichever screen owns them, and which of them is drawn on top: what
// the desktop keys act on. Each popup knows the button that backs out of it (Escape) and the
// one that goes on (Enter or Space).

#include <functional>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

namespace piecewise {

class UIManager;

struct OpenPopup {
  const engine::GameObject* object;  // what the player sees of it
  std::function<bool()> close;       // false: it offers no way out yet
  std::function<bool()> goOn;        // false: nothing to go on with that a touch could reach
};

std::vector<OpenPopup> OpenPopups(UIManager& ui);
// The one drawn over the others; none when the list is empty.
const OpenPopup* Topmost(const std::vector<OpenPopup>& open);

// Presses a button the way a touch would, if a touch could: shown and interactable.
bool Press(const engine::Ref<engine::Button>& button);
// Presses it only where a touch at its centre would land on it now: nothing is drawn over
// it (a popup, an ad) and its screen is shown and takes touches.
bool PressWhereTouchable(const engine::Ref<engine::Button>& button);

}  // namespace piecewise
