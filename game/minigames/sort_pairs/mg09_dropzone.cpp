/*
 * Keeps the slots of one zone and tells whether the items in them match. AddChild links both
 * sides, the slot to the item and the item to its zone and resting point, while RemoveChild and
 * Clear undo only the slot's side. IsPair drives both the tray's tint and the sound on release;
 * IsDone is a looser test that also accepts an empty zone.
 */
#include "game/minigames/sort_pairs/mg09_dropzone.h"

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/audio/sound_manager.h"
#include "game/minigames/sort_pairs/mg09_dragable_item.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG09_Dropzone)

namespace {
constexpr engine::Color kPairTint{0.78f, 1.0f, 0.8f, 1.0f};
constexpr engine::Color kPlainTint{1, 1, 1, 1};
}  // namespace

void MG09_Dropzone::LateUpdate() {
  const bool pair = IsPair();
  // The renderer is touched only when the state changes, not on every frame.
  if (pair == tinted_) return;
  tinted_ = pair;
  if (auto* tray = gameObject().GetComponent<engine::SpriteRenderer>())
    tray->color = pair ? kPairTint : kPlainTint;
}

engine::Vec2 MG09_Dropzone::PointOf(const MG09_Slot& slot) {
  const engine::GameObject* point = slot.point.get();
  // A slot without a point gives the world origin.
  return point ? point->position().xy() : engine::Vec2{};
}

MG09_Slot* MG09_Dropzone::GetEmptySlot() {
  for (MG09_Slot& slot : listSlots)
    if (!slot.child) return &slot;
  return nullptr;
}

bool MG09_Dropzone::IsFullSlot() const {
  for (const MG09_Slot& slot : listSlots)
    if (!slot.child) return false;
  return true;
}

bool MG09_Dropzone::AddChild(MG09_DragableItem& child, bool setPos) {
  MG09_Slot* slot = GetEmptySlot();
  // Fails before anything is written, so an item refused by a full zone keeps its old zone and
  // resting point.
  if (!slot) return false;
  child.dropzoneParent = this;
  child.rightPos = PointOf(*slot);
  slot->child = &child;
  if (setPos) child.gameObject().SetPosition({child.rightPos.x, child.rightPos.y, 0});
  return true;
}

void MG09_Dropzone::RemoveChild(const MG09_DragableItem& child) {
  for (MG09_Slot& slot : listSlots)
    if (slot.child.get() == &child) {
      // The item keeps its dropzoneParent and rightPos until another AddChild overwrites them.
      slot.child = nullptr;
      return;
    }
}

void MG09_Dropzone::Clear() {
  for (MG09_Slot& slot : listSlots) slot.child = nullptr;
}

bool MG09_Dropzone::IsPair() const {
  // The first slot must exist and be filled, because its item sets the type the others have to
  // match.
  if (listSlots.empty() || !listSlots.front().child) return false;
  const int kind = listSlots.front().child->type;
  for (const MG09_Slot& slot : listSlots)
    if (!slot.child || slot.child->type != kind) return false;
  return true;
}

bool MG09_Dropzone::CheckPair() const {
  if (!IsPair()) return false;
  engine::Log::Info("Paired");
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(SoundName::CORRECT);
  return true;
}

bool MG09_Dropzone::IsDone() const {
  bool any = false;
  for (const MG09_Slot& slot : listSlots) any = any || static_cast<bool>(slot.child);
  // An empty zone has nothing left to sort, and fewer than two slots leave nothing to compare. A
  // partly filled zone of two or more slots fails in the loop.
  if (!any || listSlots.size() < 2) return true;
  for (std::size_t k = 0; k < listSlots.size(); ++k) {
    const MG09_DragableItem* item = listSlots[k].child.get();
    if (!item) return false;
    // The slot before is known to be filled, since the loop returns at the first empty one.
    // Comparing neighbours is enough: types 3, 3, 5 fail at k = 2.
    if (k > 0 && item->type != listSlots[k - 1].child->type) return false;
  }
  return true;
}

std::vector<MG09_DragableItem*> MG09_Dropzone::Items() const {
  std::vector<MG09_DragableItem*> out;
  for (const MG09_Slot& slot : listSlots)
    if (MG09_DragableItem* item = slot.child.get()) out.push_back(item);
  return out;
}

bool MG09_Dropzone::Holds(const MG09_DragableItem& item) const {
  for (const MG09_Slot& slot : listSlots)
    if (slot.child.get() == &item) return true;
  return false;
}

}  // namespace piecewise
