#pragma once
// The row-order puzzle: a row of pictures must be put into the right order. The player
// drags any picture out of the row; while it is held, an invisible placeholder keeps a gap
// in the row at the slot the picture would drop into, and the other pictures glide aside to
// follow the gap; on release the picture drops into the gap. The level is won when the
// order of the row matches the solution, either picture by picture (ChildIndex: a picture
// cut into strips) or kind by kind (Type: pictures in a rule order, with one alternative
// order accepted, such as large to small beside small to large). A hint moves the first
// misplaced picture to its place; the others shift by one.
//
// Level scene layout (what the level tool writes; one world unit is 100 reference pixels):
//   "Minigame02"  Canvas {renderMode WorldSpace}, RectTransform, Minigame02 {CheckType,
//                 ListSiblingIndexPrimitive / ListSiblingIndexType / ListSiblingIndexType2,
//                 MG02_DropZone: the row}
//     "Slots"     the slot cards drawn under the row, one Image each, raycastTarget off
//     "Row"       RectTransform, MG02_DropZone {ListChildrents: the pictures in solved
//                 order, ListInitPos: the slot of each child index}
//       one child per picture, in the order the level starts in, pictures only:
//         RectTransform {sizeDelta: the sprite's size}, MG02_Draggeable {type}
//         child "Shadow" (inactive): RectTransform, Image {a soft shadow}, raycastTarget
//         off; shown while the picture is held
//         child "Image": RectTransform, Image {sprite} (the press lands here and reaches
//         the picture)
//     optionally "Tutorial", the hand that shows the first move.
// Authoring, on the row laid out in its solved order: MG02_Draggeable::Resize() on each
// picture, then Minigame02::SaveDataWin() (which records the row for ChildIndex; for Type
// the row's SaveInitPos() runs first). Then the row is shuffled into its starting order.

#include <string>
#include <vector>

#include "engine/render/named_enum_codec.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/row_order/mg02_draggeable.h"
#include "game/minigames/row_order/mg02_drop_zone.h"

namespace piecewise {

enum class CheckWinType { ChildIndex = 0, Type = 1, Space = 2 };

}  // namespace piecewise

namespace engine {
template <>
struct EnumNames<piecewise::CheckWinType> {
  static constexpr std::array<std::pair<piecewise::CheckWinType, const char*>, 3> kTable{
      {{piecewise::CheckWinType::ChildIndex, "ChildIndex"},
       {piecewise::CheckWinType::Type, "Type"},
       {piecewise::CheckWinType::Space, "Space"}}};
};
template <>
struct FieldCodec<piecewise::CheckWinType> : NamedEnumCodec<piecewise::CheckWinType> {};
}  // namespace engine

namespace piecewise {

class Minigame02 : public Minigame {
 public:
  // The win test waits this long after the last request (real time).
  static constexpr float kWinTestDelay = 0.1f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("ListSiblingIndexPrimitive", &Self::ListSiblingIndexPrimitive)
        .Add("ListSiblingIndexType", &Self::ListSiblingIndexType)
        .Add("ListSiblingIndexType2", &Self::ListSiblingIndexType2)
        .Add("CheckType", &Self::CheckType)
        .Add("MG02_DropZone", &Self::MG02_DropZone);
  }

  // Finds the row when the level left it empty, and tells the designer about pictures whose
  // identity cannot match the recorded solution.
  void Start() override;

  void OnHint() override;
  // The shared win steps, then no picture reacts to drags any more.
  void OnWin() override;
  // Debounced: the test runs kWinTestDelay after the last request.
  void CheckWin() override;

  // Whether the row's order is the solution (or, for Type, the alternative).
  bool IsWin() const;
  void DisableInteract();
  // A control bound in the level may ask for a hint this way.
  void CallHint() { OnHint(); }

  // Level building, on the row in its solved order.
  void SaveDataWin();

  std::vector<int> ListSiblingIndexPrimitive;
  std::vector<int> ListSiblingIndexType;
  std::vector<int> ListSiblingIndexType2;
  CheckWinType CheckType = CheckWinType::ChildIndex;
  engine::Ref<piecewise::MG02_DropZone> MG02_DropZone;
  engine::Tween TWCheckWin;

 private:
  std::string Where() const;
  void WarnAboutIdentities() const;
};

}  // namespace piecewise
