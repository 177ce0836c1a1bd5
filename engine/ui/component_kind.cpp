#include "engine/ui/component_kind.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
  // A program has a few dozen component types; their type_info objects are unique, so the
  // address of one names its type. The frame asks this of every component several times,
  // so the answer is one look into a small table indexed by that address; two types that
  // land on the same slot take turns in it, and the list of every type seen settles which
  // kind a newcomer is.
  struct Slot {
    const std::type_info* type = nullptr;
    ComponentKind kind = ComponentKind::Other;
  };
  static std::array<Slot, 256> slots;
  static std::vector<std::pair<const std::type_info*, ComponentKind>> known;
  const std::type_info* type = &typeid(component);
  Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (slots.size() - 1)];
  if (slot.type == type) return slot.kind;
  auto it =
      std::find_if(known.begin(), known.end(), [type](const auto& k) { return k.first == type; });
  if (it == known.end()) it = known.insert(known.end(), {type, Classify(component)});
  slot = {type, it->second};
  return slot.kind;
}

Component* FirstOfKind(const GameObject& object, ComponentKind kind) {
  for (auto& c : object.components())
    if (!c->IsDestroyed() && KindOf(*c) == kind) return c.get();
  return nullptr;
}

}  // namespace engine
