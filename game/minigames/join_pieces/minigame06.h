#pragma once
// The piece-joining puzzle: each stage is a picture cut into numbered pieces, scattered
// over the play area. The player drags a piece (with everything already joined to it) onto
// a piece of the same picture numbered one more or one less; laid close enough to where it
// belongs, the dragged group joins and glides into place. The level is won when every
// picture is whole. A hint joins the lowest pair of neighbours not yet joined.
//
// Level scene layout (what the level tool writes; the boot scene's camera has
// orthographicSize 9.6, one world unit is 100 reference pixels):
//   "Minigame06"  Canvas {renderMode WorldSpace}, RectTransform, Minigame06 {ClampMin,
//                 ClampMax: the play area's corners}
//     one child per picture "Stage_<n>": RectTransform, MG06_Stage {NumberPiece}
//       one holder per piece "Holder_<k>": RectTransform, scattered; the holders of a
//                 whole picture share one origin
//         "Piece_<k>": RectTransform {sizeDelta}, Image {sprite}, tag "DropZone",
//                 BoxCollider2D {isTrigger, the rectangle grown by TouchMargin},
//                 Rigidbody2D {Kinematic}, MG06_DraggeableItem {Type, Index, DistanceCheck}
//                 at its place in the picture relative to the holder's origin

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/join_pieces/mg06_draggeable_item.h"
#include "game/minigames/join_pieces/mg06_stage.h"

namespace piecewise {

class Minigame06 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("ListMG06_Stage", &Self::ListMG06_Stage)
        .Add("ClampMin", &Self::ClampMin)
        .Add("ClampMax", &Self::ClampMax);
  }

  void Start() override;

  // Every stage complete (no stage at all counts as won).
  bool IsWin() const;
  void CheckWin() override;
  // The shared win steps, the jingle once more, then no piece takes touches.
  void OnWin() override;
  // Counts the hint, then joins the lowest pair of neighbours not yet joined.
  void OnHint() override;

  // Where a group may be: its pieces wholly inside this rectangle.
  engine::Rect PlayArea() const;
  bool declaredWin() const { return isWin; }

  std::vector<engine::Ref<MG06_Stage>> ListMG06_Stage;
  engine::Vec2 ClampMin{-5.0f, -6.6f};
  engine::Vec2 ClampMax{5.0f, 7.4f};

 private:
  std::string Where() const;
  bool isWin = false;
};

}  // namespace piecewise
