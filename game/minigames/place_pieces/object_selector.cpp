#include "game/minigames/place_pieces/object_selector.h"

#include <optional>

#include "engine/input/input.h"
#include "engine/input/pointer_in_world.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/minigames/place_pieces/mg07_draggeable_item.h"
#include "game/minigames/place_pieces/minigame07.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(ObjectSelector)

void ObjectSelector::Start() {
  FindItems();
}

void ObjectSelector::FindItems() {
  items.clear();
  for (MG07_DraggeableItem* piece : engine::World::Current().FindObjectsOfType<MG07_DraggeableItem>())
    items.emplace_back(piece);
}

MG07_DraggeableItem* ObjectSelector::NearestDraggable(engine::Vec2 world) const {
  MG07_DraggeableItem* nearest = nullptr;
  float best = 0;
  for (const auto& ref : items) {
    MG07_DraggeableItem* piece = ref.get();
    // Placed pieces, and pieces a hint is flying, are not to be picked up.
    if (!piece || !piece->CanTakePress()) continue;
    const engine::Vec2 d = piece->gameObject().position().xy() - world;
    const float d2 = d.x * d.x + d.y * d.y;
    if (!(d2 < selectRange * selectRange)) continue;
    if (!nearest || d2 < best) {
      nearest = piece;
      best = d2;
    }
  }
  return nearest;
}

void ObjectSelector::OnPointerDown() {
  itemSelected.Reset(nullptr);
  std::optional<engine::Vec2> pointer = engine::PointerInWorld();
  if (!pointer) return;
  MG07_DraggeableItem* piece = NearestDraggable(*pointer);
  // Lifted as if pressed itself: the sound, the tilt, on top of the others.
  if (piece && piece->Lift()) itemSelected = piece;
}

void ObjectSelector::OnPointerDrag() {
  MG07_DraggeableItem* piece = itemSelected.get();
  if (!piece) return;
  if (std::optional<engine::Vec2> pointer = engine::PointerInWorld()) piece->Follow(*pointer);
}

void ObjectSelector::OnPointerUp() {
  MG07_DraggeableItem* piece = itemSelected.get();
  itemSelected.Reset(nullptr);
  // Released as if let go itself: snapped into its spot, or left, and the win checked.
  if (piece) piece->Release();
}

void ObjectSelector::OnDisable() {
  itemSelected.Reset(nullptr);
}

}  // namespace piecewise
