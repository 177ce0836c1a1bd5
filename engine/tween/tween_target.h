#pragma once
// The object or component a tween belongs to. A tween whose target has been destroyed
// stops without calling back; a tween without a target runs until it ends or is killed.

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

class TweenTarget {
 public:
  TweenTarget() = default;
  explicit TweenTarget(GameObject& object) : kind_(Kind::Object), object_(&object) {}
  explicit TweenTarget(Component& component) : kind_(Kind::Component), component_(&component) {}
  // An object's tween that works through one of its components (a UI element's rect
  // transform): it belongs to the object, and stops as soon as either is gone.
  TweenTarget(GameObject& object, Component& through)
      : kind_(Kind::Object), object_(&object), component_(&through), guarded_(true) {}

  bool none() const { return kind_ == Kind::None; }
  // No target counts as alive.
  bool alive() const {
    switch (kind_) {
      case Kind::Object:
        return object_ && (!guarded_ || component_);
      case Kind::Component:
        return static_cast<bool>(component_);
      case Kind::None:
        break;
    }
    return true;
  }
  // Targets are matched by identity: the tweens of an object are not those of its
  // components. A destroyed target matches nothing.
  bool Is(const GameObject& object) const { return kind_ == Kind::Object && object_ == &object; }
  bool Is(const Component& component) const {
    return kind_ == Kind::Component && component_ == &component;
  }
  // The component itself, or the one an object's tween works through.
  bool Reaches(const Component& component) const {
    return (kind_ == Kind::Component || guarded_) && component_ == &component;
  }

 private:
  enum class Kind { None, Object, Component };
  Kind kind_ = Kind::None;
  Ref<GameObject> object_;
  Ref<Component> component_;
  bool guarded_ = false;  // an object target that also needs component_
};

}  // namespace engine
