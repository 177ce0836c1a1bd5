/*
 * Holds one replaceable raycast function in a function-local static, built on first use; Hit calls
 * it afresh each time and filters out a destroyed component.
 */
#include "engine/input/ui_raycaster.h"

#include <utility>

#include "engine/scene/component.h"

namespace engine {
namespace {

UiRaycaster::Function& Registered() {
  static UiRaycaster::Function fn;
  return fn;
}

}  // namespace

UiRaycaster::Function UiRaycaster::Set(Function fn) {
  return std::exchange(Registered(), std::move(fn));
}

Component* UiRaycaster::Hit(Vec2 screen) {
  if (!Registered()) return nullptr;
  Component* hit = Registered()(screen);
  return hit && !hit->IsDestroyed() ? hit : nullptr;
}

}  // namespace engine
