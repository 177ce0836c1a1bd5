/*
 * Sorts components into kinds by run-time casts and keeps the results at two levels: the kind in
 * each component, and the first live component of each kind in its object. FirstOfKind fills the
 * object's table through KindOf, so one walk over the components answers later lookups of every
 * kind for as long as the object holds that table.
 */
#include "engine/ui/component_kind.h"

#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/rect_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The first match wins, and a derived class takes its base's kind: an Image is found as a Graphic.
ComponentKind Classify(const Component& c) {
  if (dynamic_cast<const Camera*>(&c)) return ComponentKind::Camera;
  if (dynamic_cast<const SpriteRenderer*>(&c)) return ComponentKind::SpriteRenderer;
  if (dynamic_cast<const LineRenderer*>(&c)) return ComponentKind::LineRenderer;
  if (dynamic_cast<const RectMask*>(&c)) return ComponentKind::RectMask;
  if (dynamic_cast<const Canvas*>(&c)) return ComponentKind::Canvas;
  if (dynamic_cast<const CanvasGroup*>(&c)) return ComponentKind::CanvasGroup;
  if (dynamic_cast<const RectTransform*>(&c)) return ComponentKind::RectTransform;
  if (dynamic_cast<const Graphic*>(&c)) return ComponentKind::Graphic;
  return ComponentKind::Other;
}

}  // namespace

ComponentKind KindOf(const Component& component) {
  // Asked of every component several times a frame: the type system answers once, and the
  // component keeps the answer (one more than the kind, 0 meaning not asked yet).
  if (const std::uint8_t known = component.cachedKind())
    return static_cast<ComponentKind>(known - 1);
  const ComponentKind kind = Classify(component);
  component.CacheKind(static_cast<std::uint8_t>(static_cast<std::uint8_t>(kind) + 1));
  return kind;
}

Component* FirstOfKind(const GameObject& object, ComponentKind kind) {
  // Graphic is the last kind, so this keeps every kind a valid index into the table.
  static_assert(static_cast<int>(ComponentKind::Graphic) < GameObject::kKindSlots);
  // A null slot in a kept table is an answer too: no live component of that kind was found.
  if (const GameObject::FirstOfKinds* known = object.cachedFirstOfKinds())
    return (*known)[static_cast<std::size_t>(kind)];
  GameObject::FirstOfKinds firsts{};
  for (auto& c : object.components()) {
    if (c->IsDestroyed()) continue;
    Component*& slot = firsts[static_cast<std::size_t>(KindOf(*c))];
    // Only an empty slot is filled, so the earliest in component order wins.
    if (!slot) slot = c.get();
  }
  object.CacheFirstOfKinds(firsts);
  return firsts[static_cast<std::size_t>(kind)];
}

}  // namespace engine
