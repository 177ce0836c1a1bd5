/*
 * Keeps one column's items in a list from bottom to top, works out where each slot lies and lets
 * only the top item be dragged. The child objects are the source from which the list can be
 * rebuilt, while moves between columns edit it directly. SaveInitPosition then places the items at
 * once, whereas RebuildLayout glides only the last entry.
 */
#include "game/minigames/column_sort/mg04_drop_zone.h"

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/minigames/column_sort/mg04_draggeable_item.h"
#include "game/minigames/column_sort/minigame04.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG04_DropZone)

void MG04_DropZone::Start() {
  if (!Minigame04) Minigame04 = gameObject().GetComponentInParent<piecewise::Minigame04>();
  // A level stored with its arrangement may lack the lists; the children are the truth.
  if (static_cast<int>(ListInitPosition.size()) != count) {
    ListInitPosition.clear();
    for (int k = 0; k < count; ++k) ListInitPosition.push_back(SlotPosition(k));
  }
  const std::vector<MG04_DraggeableItem*> items = ChildItems();
  // Entries are compared in order, so a stored list with the right items in the wrong order is
  // rebuilt too.
  bool same = items.size() == ListChildren.size();
  for (std::size_t i = 0; same && i < items.size(); ++i) same = ListChildren[i].get() == items[i];
  if (!same) SaveChildren();
  OnResetDraggingChildren();
}

// k counts from 0: with the base at y 2 and spaceY 1.5, slot 0 lies at 3.5 and slot 3 at 8.
// Without rootTransform the column's own position is the base.
engine::Vec3 MG04_DropZone::SlotPosition(int k) const {
  const engine::GameObject& base = rootTransform ? rootTransform->gameObject() : gameObject();
  const engine::Vec3 at = base.position();
  return {at.x, at.y + spaceY * static_cast<float>(k + 1), 0};
}

std::vector<MG04_DraggeableItem*> MG04_DropZone::ChildItems() const {
  std::vector<MG04_DraggeableItem*> items;
  for (const auto& child : gameObject().children())
    if (!child->IsDestroyed())
      if (auto* item = child->GetComponent<MG04_DraggeableItem>()) items.push_back(item);
  return items;
}

void MG04_DropZone::SaveInitPosition() {
  ListInitPosition.clear();
  for (int k = 0; k < count; ++k) ListInitPosition.push_back(SlotPosition(k));
  ListChildren.clear();
  int k = 0;
  for (MG04_DraggeableItem* item : ChildItems()) {
    ListChildren.emplace_back(item);
    item->DropZoneParent = this;
    // k may run past count: a fifth item in a column of four goes to slot 4, above the stored
    // positions.
    item->gameObject().SetPosition(SlotPosition(k++));
  }
  OnResetDraggingChildren();
}

void MG04_DropZone::RebuildLayout() {
  if (ListChildren.empty()) return;
  OnResetDraggingChildren();
  const int top = static_cast<int>(ListChildren.size()) - 1;
  // The stored list has one entry per slot, so the place of an item above them is computed.
  const engine::Vec3 slot = top < static_cast<int>(ListInitPosition.size()) ? ListInitPosition[top]
                                                                           : SlotPosition(top);
  if (MG04_DraggeableItem* item = ListChildren.back().get()) item->MoveToRightPosition(slot);
}

// Locking the whole list before unlocking its last entry takes the permission away from an item
// that has just been covered.
void MG04_DropZone::OnResetDraggingChildren() {
  ShowComplete();
  if (ListChildren.empty()) return;
  for (const auto& item : ListChildren)
    if (item) item->canDrag = false;
  if (MG04_DraggeableItem* top = ListChildren.back().get()) top->canDrag = true;
}

bool MG04_DropZone::IsMaxPosition() const {
  // Measured against the stored positions, not count, so these must be filled first; while they
  // are missing the column reads as full.
  return ListChildren.size() >= ListInitPosition.size();
}

bool MG04_DropZone::IsFullType() const {
  if (ListChildren.empty() || !ListChildren.front()) return true;
  // The bottom item sets the kind: types 2, 2, 2 pass and 2, 2, 1 fail.
  const int kind = ListChildren.front()->type;
  for (const auto& item : ListChildren)
    if (item && item->type != kind) return false;
  return true;
}

bool MG04_DropZone::IsComplete() const {
  // The empty test matters when count is 0, where the size test and IsFullType would both pass. An
  // overfull column of one kind is complete as well.
  return !ListChildren.empty() && static_cast<int>(ListChildren.size()) >= count && IsFullType();
}

void MG04_DropZone::ShowComplete() {
  engine::Image* image = completeImage.get();
  if (!image) return;
  // The rest color is taken once, before the first tint; read later, it could be completeColor
  // itself.
  if (!restColorTaken_) {
    restColor_ = image->color;
    restColorTaken_ = true;
  }
  image->color = IsComplete() ? completeColor : restColor_;
}

void MG04_DropZone::SaveChildren() {
  ListChildren.clear();
  for (MG04_DraggeableItem* item : ChildItems()) ListChildren.emplace_back(item);
}

void MG04_DropZone::ResetCollider() {
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  const std::vector<MG04_DraggeableItem*> items = ChildItems();
  auto* first = items.empty() ? nullptr : items.front()->gameObject().GetComponent<engine::RectTransform>();
  if (!box || !first) {
    engine::Log::Error("MG04_DropZone on " + engine::World::PathOf(gameObject()) +
                       ": needs a BoxCollider2D and a first item with a RectTransform to "
                       "size its collider");
    return;
  }
  // The first item's height stands for them all: spaceY 1, height 2 and count 4 give 9.
  box->size.y = spaceY + first->rect().h * static_cast<float>(count);
}

}  // namespace piecewise
