#pragma once
// The base of every behaviour attached to an object. The world calls the lifecycle hooks
// in a fixed order: Awake (on creation), OnEnable, Start (once before the first frame),
// Update / FixedUpdate / LateUpdate, OnDisable, OnDestroy.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/scene/ref.h"

namespace engine {

class GameObject;
class Collider2D;
struct PointerEventData;
class RoutineHandle;
class Routine;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  // Name of the registered type ("SpriteRenderer"), or "Component" when unregistered.
  const std::string& TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

  // Pointer on this object's 2D collider or UI element: press, every frame held after a
  // press, release. The defaults do nothing and leave a UI event to the parent object (see
  // PointerRouter); a component that overrides one takes that event, and an override may
  // still call the default to pass it on.
  virtual void OnPointerDown() { PassPointerEventOn(); }
  virtual void OnPointerDrag() { PassPointerEventOn(); }
  virtual void OnPointerUp() { PassPointerEventOn(); }
  // Drag of a UI element.
  virtual void OnBeginDrag(const PointerEventData&) { PassPointerEventOn(); }
  virtual void OnDrag(const PointerEventData&) { PassPointerEventOn(); }
  virtual void OnEndDrag(const PointerEventData&) { PassPointerEventOn(); }
  // Trigger contacts of this object's colliders.
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // Starts a routine owned by this component; it stops when the component is destroyed
  // or its object becomes inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  template <class T>
  Ref<T> ref() {
    return Ref<T>(static_cast<T*>(this));
  }

  // What part it plays in drawing and layout (engine/ui/component_kind.h keeps it here once
  // found, so the frame asks the type system once per component): 0 until then.
  std::uint8_t cachedKind() const { return cachedKind_; }
  void CacheKind(std::uint8_t kind) const { cachedKind_ = kind; }

 protected:
  // Marks the pointer event being delivered as not taken by this component.
  static void PassPointerEventOn();

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool destroyed_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
  mutable std::uint8_t cachedKind_ = 0;
};

template <class T>
void Ref<T>::Reset(T* target) {
  if (!target) {
    weak_.reset();
    return;
  }
  if constexpr (std::is_same_v<std::remove_const_t<T>, GameObject>) {
    weak_ = target->weak_from_this();
  } else {
    weak_ = static_cast<Component*>(target)->weak_from_this();
  }
}

}  // namespace engine
