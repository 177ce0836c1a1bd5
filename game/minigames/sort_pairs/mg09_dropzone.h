#pragma once
// A zone of the pair-sorting puzzle: a tray with a fixed row of slots (two make a pair) and
// a 2D trigger collider over it. Items taken in fill the first free slot; a zone whose
// slots all hold one kind is a pair.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "game/minigames/sort_pairs/mg09_slot.h"

namespace piecewise {

class MG09_DragableItem;

class MG09_Dropzone : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("listSlots", &Self::listSlots);
  }

  // The tray shows a finished pair in a soft green.
  void LateUpdate() override;

  std::vector<MG09_Slot>& ListSlot() { return listSlots; }
  const std::vector<MG09_Slot>& ListSlot() const { return listSlots; }

  // The first slot in order that is free; none when every slot is taken.
  MG09_Slot* GetEmptySlot();
  // No slot is free (a zone without slots counts as full).
  bool IsFullSlot() const;
  // The item takes the first free slot (nothing happens when there is none): its zone and
  // right position become this zone's and that slot point's; with `setPos` it is put there
  // at once. Starts no tween. False when the zone was full.
  bool AddChild(MG09_DragableItem& child, bool setPos = false);
  // Frees the first slot that holds the item; its own fields are not changed.
  void RemoveChild(const MG09_DragableItem& child);
  // Frees every slot.
  void Clear();
  // Every slot holds an item of the first slot's kind: "Paired" and the success sound.
  bool CheckPair() const;
  // Empty, or under two slots, or every slot filled with one kind.
  bool IsDone() const;
  // The items of the zone, in slot order (free slots left out).
  std::vector<MG09_DragableItem*> Items() const;
  // Whether the item lies in one of the slots.
  bool Holds(const MG09_DragableItem& item) const;
  // The slot point's world position, as an item rests on it.
  static engine::Vec2 PointOf(const MG09_Slot& slot);

  std::vector<MG09_Slot> listSlots;

 private:
  bool IsPair() const;
  bool tinted_ = false;
};

}  // namespace piecewise
