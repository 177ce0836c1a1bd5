#pragma once
// Escape on the desktop (a phone's back key): closes the topmost popup, or else goes to the
// home screen. It presses the very buttons a player would press, so every rule of those
// buttons (sounds, counters, the callbacks of a closed popup) holds as it does for a touch.
//
// A full-screen ad goes first. Then the popup drawn on top, whichever screen owns it: the
// dialogs (the gameplay screen's and the reward panel's own grant messages), the review
// prompt, the reward panel, the settings, the hint panel. With none open the gameplay or
// result screen goes home. A popup that offers no way out yet (the reward panel before its
// close button shows) keeps the key.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class BackKey : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}

  enum class Outcome { ClosedAd, ClosedPopup, WentHome, Kept, Nothing };

  void Update() override;
  // What one press does.
  static Outcome Back();
};

const char* ToString(BackKey::Outcome outcome);

}  // namespace piecewise
