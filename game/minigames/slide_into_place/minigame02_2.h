#pragma once
// The slide puzzle: the pieces of a picture lie pushed aside, and each slides only
// sideways. A piece let go over a target zone and close enough to its right place glides
// there and stays. The level is won when every piece is in place. A hint glides the first
// loose piece to its place.
//
// Level scene layout (what the level tool writes; one world unit is 100 reference pixels):
//   "Minigame02_2"  Canvas {renderMode WorldSpace}, RectTransform, Minigame02_2,
//                   MG02_DropZone2 {hold: the zone template} (level building only)
//     "Board"   RectTransform, Image: the card the picture lies on; catches no touch
//     "Zones"   the target zones: "HoldZone" (the template, inactive) and one copy a piece,
//               "HoldZone" RectTransform, BoxCollider2D {isTrigger}, Image (its slot)
//     "Pieces"  one child a piece: RectTransform {sizeDelta}, Image {sprite},
//               BoxCollider2D, Rigidbody2D {Kinematic}, MG02_Draggeable2 {rightPos,
//               checkRange, minigame02}
// The pieces' order is the order in which hints place them.

#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/slide_into_place/mg02_draggeable2.h"

namespace piecewise {

class Minigame02_2 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("listDraggeable", &Self::listDraggeable);
  }

  void Awake() override;

  // Counts the hint, then glides the first loose piece home.
  void OnHint() override;
  void OnWin() override;
  void CheckWin() override;
  // Every piece in place (true for a level without pieces).
  bool IsWin() const;

  std::vector<engine::Ref<MG02_Draggeable2>> listDraggeable;
};

}  // namespace piecewise
