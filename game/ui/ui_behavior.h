#pragma once
// The base of every screen. Screens are made once at start-up and stay active for the whole
// run; what the player sees and can touch is carried by the canvas group on the screen's own
// object, so a hidden screen keeps its contents and lets touches through to the level.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas_group.h"

namespace piecewise {

class UIBehavior : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}

  void Awake() override;
  void OnEnable() override {}

  // Points the screen's canvas at the main camera of the moment.
  virtual void SetUpCamera();
  // Shows this screen alone: every other screen is hidden first.
  virtual void ActivePopup(bool active = true);
  // Shows or hides this screen, leaving the others as they are.
  virtual void ActiveNormalPopup(bool active = true);
  // Whether the screen's controls take input; visibility is unchanged.
  virtual void SetInteractable(bool b);
  // Screens refresh their contents here.
  virtual void UpdateUI() {}

  bool IsVisible() const;

  engine::Ref<engine::CanvasGroup> CanvasComponent;
};

}  // namespace piecewise
