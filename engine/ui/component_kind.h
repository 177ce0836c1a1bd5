#pragma once
// What part a component plays in drawing and layout, found once per component and kept in
// it: the frame walks every component of every object, and asking the run-time type system
// about each one every frame costs more than the drawing itself.
// Main thread only.

#include <cstdint>

namespace engine {

class Component;
class GameObject;

enum class ComponentKind : std::uint8_t {
  Other,
  Camera,
  SpriteRenderer,
  LineRenderer,
  RectMask,
  Canvas,
  CanvasGroup,
  RectTransform,
  Graphic,
};

ComponentKind KindOf(const Component& component);

// The first live component of that kind on the object (GetComponent without the type
// system's cost), or none.
Component* FirstOfKind(const GameObject& object, ComponentKind kind);
template <class T>
T* FirstOfKind(const GameObject& object, ComponentKind kind) {
  return static_cast<T*>(FirstOfKind(object, kind));
}

}  // namespace engine
