#include "engine/ui/component_kind.h"

#include <typeinfo>
#include <utility>
#include <vector>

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
  // A program has a few dozen component types; their type_info objects are unique.
  static std::vector<std::pair<const std::type_info*, ComponentKind>> known;
  const std::type_info* type = &typeid(component);
  for (const auto& [t, kind] : known)
    if (t == type) return kind;
  ComponentKind kind = Classify(component);
  known.emplace_back(type, kind);
  return kind;
}

Component* FirstOfKind(const GameObject& object, ComponentKind kind) {
  for (auto& c : object.components())
    if (!c->IsDestroyed() && KindOf(*c) == kind) return c.get();
  return nullptr;
}

}  // namespace engine
