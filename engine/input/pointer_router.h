#pragma once
// Routes the pointer to what it presses. Every frame, before the components' Update, it
// reads Input. A press picks one target: the UI element the UI raycaster reports (UI sits
// above the world), else the topmost 2D collider under the pointer (Physics2D::OverlapPoint
// at the main camera's world point). There is one press at a time, and everything until
// the release belongs to it:
//   - OnPointerDown in the frame of the press;
//   - OnPointerDrag in every later frame the button stays held, wherever the pointer is;
//   - OnPointerUp in the frame of the release, to the same target.
// A press on a UI element also drives the UI drag: OnBeginDrag once the pointer is
// kDragThreshold pixels away from where it was pressed (so a shaky tap stays a tap), OnDrag
// in that frame and in every later frame the pointer moves, OnEndDrag at the release after
// OnPointerUp. A drag stays with its press even when the pointer leaves the element.
//
// Receivers: for a collider, the active and enabled components of the collider's object.
// For a UI element, the nearest object that handles the event gets it: the hit object if
// one of its active and enabled components overrides that event's hook, else the nearest
// ancestor with such a component. Every such component of that object hears the event and
// nothing further up does, so a button inside a clickable panel clicks alone. Each event
// is looked up on its own: a button inside a draggable panel takes the press and release
// while the panel takes the drag. A press that hits nothing still holds the pointer until
// it is released.
//
// A UI press is cancelled as soon as its element can no longer be pressed: its object is
// deactivated, or a canvas group over it stops being interactable or blocking raycasts
// (a screen hidden under a held finger). The press then ends at once, before anything else
// of that frame: OnPointerUp (a control not interactable or no longer under reach of the
// pointer clicks nothing) and, for a drag, OnEndDrag at the last point the drag reached.
// The pointer hits nothing more until it is released and pressed again.

#include <optional>

#include "engine/input/pointer_event_data.h"
#include "engine/math.h"
#include "engine/scene/ref.h"
#include "engine/system.h"

namespace engine {

class GameObject;

class PointerRouter : public System {
 public:
  static constexpr float kDragThreshold = 10.0f;  // pixels of the reference canvas

  explicit PointerRouter(Runtime&) {}

  // The router of the running game, or none outside a run.
  static PointerRouter* Current();

  void EarlyUpdate() override;

  bool pressing() const { return press_.has_value(); }
  // What the current press hit; none between presses, for a press on nothing, or once the
  // target has been destroyed.
  GameObject* pressedObject() const;
  bool pressedUi() const { return press_ && press_->ui; }
  bool dragging() const { return press_ && press_->dragging; }

 private:
  struct Press {
    Ref<GameObject> target;
    bool ui = false;
    bool dragging = false;
    Vec2 pressPosition{};
    Vec2 lastPosition{};
  };

  void Begin(Vec2 screen);
  void Hold(Vec2 screen);
  void End(Vec2 screen);
  void Cancel();
  bool StillPressable(const Press& press) const;
  void DriveUiDrag(Press& press, Vec2 screen);
  PointerEventData EventAt(const Press& press, Vec2 screen) const;

  std::optional<Press> press_;
};

}  // namespace engine
