/*
 * Turns the per-frame pointer state of Input into events for one pressed target. EarlyUpdate
 * drives it all: it first cancels a UI press that can no longer continue, then ends or holds the
 * press under way, and last begins a new one. The state between frames is press_, which is empty
 * when no press is held. Handlers may destroy the target, so it is fetched again from its Ref
 * before each further event.
 */
#include "engine/input/pointer_router.h"

#include "engine/input/input.h"
#include "engine/input/pointer_delivery.h"
#include "engine/input/ui_raycaster.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PointerRouter, 200)

namespace {

Vec2 ToWorld(Vec2 screen) {
  Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorldPoint({screen, 0}).xy() : screen;
}

}  // namespace

PointerRouter* PointerRouter::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().system<PointerRouter>() : nullptr;
}

GameObject* PointerRouter::pressedObject() const {
  return press_ ? press_->target.get() : nullptr;
}

void PointerRouter::EarlyUpdate() {
  const Vec2 at = Input::mousePosition();
  const bool down = Input::GetMouseButtonDown();
  const bool held = Input::GetMouseButton();
  // After a cancel press_ is empty, and a button that is merely still held starts nothing: Begin
  // needs a new down edge.
  if (press_ && !StillPressable(*press_)) Cancel();
  if (press_) {
    // Any new edge ends the press under way: one press at a time.
    if (down || Input::GetMouseButtonUp() || !held) {
      // When the button was released and pressed again since the last frame, the old press ends
      // here and the new one begins below, both at the same point.
      End(at);
    } else {
      Hold(at);
    }
  }
  if (down) {
    Begin(at);
    if (!held) End(at);  // pressed and released within one frame: a tap
  }
}

void PointerRouter::Begin(Vec2 screen) {
  Press press;
  press.pressPosition = press.lastPosition = screen;
  if (Component* hit = UiRaycaster::Hit(screen)) {
    press.target = Ref<GameObject>(&hit->gameObject());
    press.ui = true;
  } else {
    auto hits = Physics2D::OverlapPoint(ToWorld(screen));
    if (!hits.empty()) press.target = Ref<GameObject>(&hits.front()->gameObject());
  }
  // Stored before OnPointerDown goes out, so a handler that asks the router already sees this
  // press, and stored even when nothing was hit.
  press_ = press;
  if (GameObject* target = press.target.get())
    SendPointer(ReceiversOf(*target, press.ui), &Component::OnPointerDown);
}

void PointerRouter::Hold(Vec2 screen) {
  Press& press = *press_;
  if (GameObject* target = press.target.get())
    SendPointer(ReceiversOf(*target, press.ui), &Component::OnPointerDrag);
  if (press.ui) DriveUiDrag(press, screen);
  // Moved on only after the drag events, since EventAt subtracts it to get the delta.
  press.lastPosition = screen;
}

void PointerRouter::DriveUiDrag(Press& press, Vec2 screen) {
  GameObject* target = press.target.get();
  if (!target) return;
  const bool moved = screen != press.lastPosition;
  // Measured from the press point, not the last frame: a press at x 100 moved to 104 and then 112
  // starts the drag at 112, with a delta of 8.
  if (!press.dragging && Vec2::Distance(screen, press.pressPosition) >= kDragThreshold) {
    press.dragging = true;
    PointerEventData data = EventAt(press, screen);
    SendPointer(ReceiversOf(*target, true), &Component::OnBeginDrag, data);
    // The first OnDrag reuses the data of OnBeginDrag, so both report the same point and delta.
    if ((target = press.target.get()))
      SendPointer(ReceiversOf(*target, true), &Component::OnDrag, data);
  } else if (press.dragging && moved) {
    SendPointer(ReceiversOf(*target, true), &Component::OnDrag, EventAt(press, screen));
  }
}

void PointerRouter::End(Vec2 screen) {
  // Taken out first: whatever the handlers do, this press is over.
  Press press = *press_;
  // Handlers called below therefore find no press in the router; the local copy carries the data
  // they need.
  press_.reset();
  GameObject* target = press.target.get();
  if (!target) return;
  SendPointer(ReceiversOf(*target, press.ui), &Component::OnPointerUp);
  if (press.ui && press.dragging && (target = press.target.get()))
    SendPointer(ReceiversOf(*target, true), &Component::OnEndDrag, EventAt(press, screen));
}

bool PointerRouter::StillPressable(const Press& press) const {
  // Only UI presses can be cancelled; a press on a collider or on nothing lasts until an edge or
  // the release ends it.
  if (!press.ui) return true;
  GameObject* target = press.target.get();
  if (!target) return true;  // gone: nothing is told anything more anyway
  if (!target->activeInHierarchy()) return false;
  const GroupState groups = GroupStateOf(*target);
  return groups.interactable && groups.blocksRaycasts;
}

void PointerRouter::Cancel() {
  Press press = *press_;
  press_.reset();
  GameObject* target = press.target.get();
  if (!target) return;
  // Ancestors are always included, because only a UI press gets here.
  SendPointer(ReceiversOf(*target, true), &Component::OnPointerUp);
  // The drag stops where it last was, not where the pointer went after the cancel.
  if (press.dragging && (target = press.target.get()))
    SendPointer(ReceiversOf(*target, true), &Component::OnEndDrag,
                EventAt(press, press.lastPosition));
}

PointerEventData PointerRouter::EventAt(const Press& press, Vec2 screen) const {
  PointerEventData data;
  data.position = screen;
  data.delta = screen - press.lastPosition;
  data.pressPosition = press.pressPosition;
  GameObject* target = press.target.get();
  // The camera gives x and y only; z is the target's own, or 0 once it has been destroyed.
  data.worldPosition = Vec3(ToWorld(screen), target ? target->position().z : 0.0f);
  data.pointerPressObject = press.target;
  data.dragging = press.dragging;
  return data;
}

}  // namespace engine
