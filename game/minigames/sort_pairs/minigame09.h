#pragma once
// The pair-sorting puzzle. Zones (trays of two slots) hold items of several kinds, one item
// a slot, mixed up, with one zone left empty. The player drags an item onto another zone:
// with a free slot there it flies into the first one, otherwise back to the slot it came
// from. A zone whose slots hold one kind is a pair (a short success sound at the release).
// The level is won when every zone is empty or a pair, at the end of the last flight.
//
// A hint repairs the first zone, in scene order, that calls for it: a full mixed zone sends
// its second item to the first zone with room and, once it has landed, takes the partner of
// its first item into the freed slot; a half-filled zone takes the partner of its first
// item. While a hint flies an item, that item takes no input, and the second step of a
// full zone looks at the board again when the first has landed: a player who has moved or
// filled things meanwhile is never overruled into a broken arrangement.
//
// Level scene layout (what the level tool writes; the boot scene's camera has
// orthographicSize 9.6, one world unit is 100 reference pixels):
//   "Minigame09"  Minigame09 {dropzones, dragableItems: collected again at start}
//   one object per zone "Zone_<n>", in scene order (the order hints visit them):
//     SpriteRenderer {the tray, sortingOrder 0}, BoxCollider2D {isTrigger, the tray},
//     MG09_Dropzone {listSlots: [{point: {"ref": "Zone_<n>/Slot_<k>"}, child: <item>}]}
//     children "Slot_1", "Slot_2": empty objects at the slot points
//   one object per item "Item_<n>", at its slot point, z 0:
//     SpriteRenderer {its card, sortingOrder MG09_DragableItem::kRestingOrder},
//     BoxCollider2D {isTrigger, the card}, Rigidbody2D {Kinematic},
//     MG09_DragableItem {type, moveSpeed, dropzoneParent, rightPos}
//   "Tutorial" (first level only)  Minigame09Tutorial {emptyDropzone, startItem} with a
//     child "Hand" (the pointing hand's sprite, no collider)
// Build it by laying out the zones with their slots and the items, then run ConfuseLevel
// (seeded) until the arrangement is not won and can be sorted, and save the scene.

#include <string>
#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/sort_pairs/mg09_dragable_item.h"
#include "game/minigames/sort_pairs/mg09_dropzone.h"

namespace piecewise {

class Minigame09 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("dropzones", &Self::dropzones).Add("dragableItems", &Self::dragableItems);
  }

  // Collects every zone and item of the scene and reports a stored arrangement that
  // breaks the rules (an item in no slot, or in two).
  void Start() override;

  // Every zone empty or a pair: the shared win steps.
  void CheckWin() override;
  bool IsWin() const;
  // Counts the hint, then repairs one zone.
  void OnHint() override;

  // Level building: deals every item at random (engine::Random) into the slots of every
  // zone but the first, which stays empty. False, changing nothing, when the items cannot
  // fill those slots.
  bool ConfuseLevel();

  // Moves the item's place from its zone to the first free slot of `zone`, in one step:
  // false, changing nothing, when `zone` has no free slot.
  bool MoveInto(MG09_DragableItem& item, MG09_Dropzone& zone);

  // Every zone / item of the scene, in scene order.
  std::vector<MG09_Dropzone*> SceneZones() const;
  std::vector<MG09_DragableItem*> SceneItems() const;

  std::vector<engine::Ref<MG09_Dropzone>> dropzones;
  std::vector<engine::Ref<MG09_DragableItem>> dragableItems;

 private:
  std::string Where() const;
  void TakeStock();
  // The first item of the list, in order, with the kind of `of` that is not `of` and does
  // not lie in `besides`.
  MG09_DragableItem* PartnerOf(const MG09_DragableItem& of, const MG09_Dropzone* besides) const;
  // A hint's flight: the item takes no input until it lands.
  engine::Tween HintFly(MG09_DragableItem& item);
  // A full mixed zone: the second step, when its second item has landed elsewhere.
  void FillFreedSlot(const engine::Ref<MG09_Dropzone>& left);
};

}  // namespace piecewise
