#pragma once
// The keyboard's short ways to the buttons a player would press: Enter or Space goes on with
// the topmost screen or popup (confirms a dialog, takes a popup's offer, Next on the result
// screen, and on the home screen the chapter last played), H asks for a hint and S skips.
// Each presses the very button, so its rules and sound hold as they do for a touch; a key
// whose button is hidden, covered or not pressable now does nothing.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class DesktopKeys : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}

  void Update() override;
  // What one press of each key does; false when it pressed nothing.
  static bool GoOn();
  static bool Hint();
  static bool Skip();
};

}  // namespace piecewise
